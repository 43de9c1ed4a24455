// The one frame of every calculator window: built from its declared layout, it runs its calculator.
#include "calculator_window.hpp"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QShowEvent>
#include <QStyle>
#include <QVBoxLayout>

#include <exception>
#include <stdexcept>

#include "field_reads.hpp"
#include "handler_guard.hpp"
#include "qt_text.hpp"
#include "report_area.hpp"
#include "report_columns.hpp"
#include "window_keys.hpp"
#include "window_menu_bar.hpp"
#include "window_parts.hpp"
#include "window_style.hpp"

namespace vialtra {
namespace {

// Room between the widest entry of a report's column and the next column.
constexpr qreal kColumnGap = 8;

// The client area: never smaller than its declared size; when larger, the parts anchored to its
// right or bottom edge keep their distance to that edge, so they take the extra room.
class ClientArea final : public QWidget {
 public:
  explicit ClientArea(QSize declared) : declared_(declared) {
    setObjectName(QStringLiteral("client_area"));
    setMinimumSize(declared);
    setGeometry(QRect(QPoint(0, 0), declared));
  }

  void anchor(QWidget& part, const QRect& box, bool right, bool bottom) {
    anchored_.push_back({&part, box, right, bottom});
  }

  // Also called once the parts are made, without an event.
  void resizeEvent(QResizeEvent*) override {
    const QSize extra = (size() - declared_).expandedTo(QSize(0, 0));
    for (const Anchored& part : anchored_) {
      part.widget->setGeometry(QRect(part.box.topLeft(), part.box.size() + QSize(part.right ? extra.width() : 0,
                                                                                 part.bottom ? extra.height() : 0)));
    }
  }

 private:
  struct Anchored {
    QWidget* widget;
    QRect box;
    bool right;
    bool bottom;
  };
  QSize declared_;
  std::vector<Anchored> anchored_;
};

void anchor_to_edges(QWidget& client, QWidget& part, const QRect& box, bool right, bool bottom) {
  static_cast<ClientArea&>(client).anchor(part, box, right, bottom);
}

// The declared fields a row list names.
std::vector<ControlSpec> listed_fields(const FieldRows& rows, std::span<const ControlSpec> controls) {
  std::vector<ControlSpec> listed;
  for (std::string_view name : rows.controls) listed.push_back(control_named(controls, name));
  return listed;
}

}  // namespace

CalculatorWindow::CalculatorWindow(const WindowLayout& layout, Services& services, QWidget* parent)
    : QWidget(parent, Qt::Window), layout_(layout), calculator_(layout.calculator), services_(services) {
  setObjectName(qt_text(layout.class_name));
  setWindowTitle(qt_text(calculator_.title));
  setWindowModality(Qt::ApplicationModal);

  client_ = new ClientArea(layout.client_size);
  // The window's layout: a menu bar set on it stands above the client area.
  auto* top = new QVBoxLayout(this);
  top->setContentsMargins(0, 0, 0, 0);
  top->setSpacing(0);
  top->addWidget(client_);
  menu_bar_ = install_menu_bar(*this, *top);
  menu_bar_->menu(WindowMenu::File);  // the first menu, whatever a window adds to the others

  // Keys no control takes: Enter calculates (a disabled button, while a run iterates, does not),
  // Escape closes the window as its close button does.
  run_on_enter(*this, [this] { calculate_button()->click(); });
  close_on_escape(*this);
  place_resizable_window(*this, natural_size());
  // Fields, captions and tables laid out in their fonts are most of a window's cost: a window nobody
  // opens need not pay it at the program's start.
  new DeferredControls(*this, [this] { build_parts(); });
}

void CalculatorWindow::build_parts() {
  for (const WindowPart& part : layout_.parts) std::visit([this](const auto& declared) { build(declared); }, part);
  static_cast<ClientArea*>(client_)->resizeEvent(nullptr);  // a window grown before its parts were made
  connect_guarded(calculate_, &QPushButton::clicked, this, services_, [this] { CalcolaClick(); });
  controls_built();
}

void CalculatorWindow::prepare_for_the_screen() {
  // On a screen with less room than the client area, the window opens smaller and scrolls.
  auto* room = new QScrollArea(this);
  room->setObjectName(QStringLiteral("client_scroll"));
  room->setFrameShape(QFrame::NoFrame);
  room->setFocusPolicy(Qt::NoFocus);
  room->setWidgetResizable(true);
  delete layout()->replaceWidget(client_, room);
  room->setWidget(client_);
  room->viewport()->setAutoFillBackground(false);
  client_->setAutoFillBackground(false);

  set_tab_order();
  enter_radio_groups_at_their_choice();
  // A control that takes the focus, by Tab, the arrows or an error, comes into view whole (a scrolling
  // area of Qt's own brings a field's text cursor into view, not the field).
  connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
    if (now != nullptr && client_->isAncestorOf(now)) scroll_into_view(*now, now->rect());
  });
  describe_for_screen_readers();
}

QSize CalculatorWindow::natural_size() const {
  QSize size = layout_.client_size;
  if (const QWidget* bar = layout()->menuBar()) size.rheight() += bar->sizeHint().height();
  return size;
}

void CalculatorWindow::setVisible(bool visible) {
  if (visible && !prepared_) {
    // What serves a window on the screen is set as it first shows, so it costs the program's start nothing.
    build_deferred_controls(*this);
    prepare_for_the_screen();
    place_resizable_window(*this, natural_size());  // a bar added since stands above the client area
    prepared_ = true;
  }
  QWidget::setVisible(visible);
}

void CalculatorWindow::showEvent(QShowEvent* event) {
  // Each opening, not a window brought back from the taskbar.
  if (!event->spontaneous()) {
    fit_on_screen(*this, natural_size());
    focus_first_field();
  }
  QWidget::showEvent(event);
}

void CalculatorWindow::build(const ScrollPanel& declared) {
  QWidget* panel = add_scroll_panel(*client_, declared.name, declared.box);
  // A panel that reaches the bottom edge grows with the window, showing more of what it holds.
  auto* scroll = client_->findChild<QScrollArea*>(QString::fromLatin1(declared.name), Qt::FindDirectChildrenOnly);
  anchor_to_edges(*client_, *scroll, declared.box, false, declared.box.bottom() + 1 == layout_.client_size.height());
  int bottom = 0;
  for (const PanelPart& part : declared.parts) bottom = build(*panel, part, bottom);
  switch (declared.size) {
    case PanelSize::Box: break;
    case PanelSize::Content:
      panel->setFixedSize(declared.content_width > 0 ? declared.content_width : declared.box.width(), bottom);
      break;
    case PanelSize::ContentBesideScrollBar:
      panel->setFixedSize(declared.box.width() - style()->pixelMetric(QStyle::PM_ScrollBarExtent), bottom);
      break;
  }
}

int CalculatorWindow::build(QWidget& panel, const PanelPart& part, int top) {
  if (const auto* rows = std::get_if<FieldRows>(&part)) {
    if (rows->controls.empty()) return add_control_rows(panel, calculator_.controls, rows->geometry);
    return add_control_rows(panel, listed_fields(*rows, calculator_.controls), rows->geometry);
  }
  if (const auto* combos = std::get_if<ComboRows>(&part)) {
    for (const ControlSpec& declared : calculator_.controls) {
      if (declared.kind == ControlKind::ComboBox) top = add_combo_row(panel, declared, top, combos->combo_width);
    }
    return top;
  }
  if (const auto* button = std::get_if<CalculateButtonBelow>(&part)) {
    const QRect box(button->side, top + button->above, panel.width() - 2 * button->side, button->height);
    place_calculate_button(panel, box);
    return box.y() + box.height() + button->below;
  }
  if (const auto* button = std::get_if<CalculateButtonAt>(&part)) {
    place_calculate_button(panel, button->box);
    return top;
  }
  return std::get<Special>(part).build(panel, top);
}

void CalculatorWindow::build(const ResultsArea& declared) {
  results_ = make_results_area(*client_, declared.name, declared.tab_stop);
  results_->setGeometry(declared.box);
  anchor_to_edges(*client_, *results_, declared.box, true, true);  // it takes the extra room
  narrowest_column_ = declared.tab_stop;                           // a report that fitted its tab stops keeps them
}

void CalculatorWindow::build(const CalculateButtonAt& declared) {
  place_calculate_button(*client_, declared.box);
  // It heads the column of the results area, and spans it as that grows.
  anchor_to_edges(*client_, *calculate_, declared.box, true, false);
}

void CalculatorWindow::build(const Special& declared) { declared.build(*client_, 0); }

void CalculatorWindow::place_calculate_button(QWidget& parent, const QRect& box) {
  calculate_ = add_calculate_button(parent, box);
}

QLineEdit* CalculatorWindow::field(const char* name) const {
  return client_area()->findChild<QLineEdit*>(QString::fromLatin1(name));
}

void CalculatorWindow::on_text_change(QLineEdit* changed, const std::function<void()>& handler) {
  connect_guarded(changed, &QLineEdit::textChanged, this, services_, handler);
}

std::unique_ptr<IterationControl> CalculatorWindow::hold_on_iterations() { return nullptr; }

void CalculatorWindow::set_tab_order() {
  QWidget* previous = nullptr;
  for (std::string_view name : layout_.tab_order) {
    auto* control = client_->findChild<QWidget*>(qt_text(name));
    if (control == nullptr) throw std::logic_error("no control named " + std::string(name) + " to order");
    // A radio group stands for its buttons, in their order.
    QList<QWidget*> stops{control};
    if (control->focusPolicy() == Qt::NoFocus) {
      stops.clear();
      for (QRadioButton* button : control->findChildren<QRadioButton*>(Qt::FindDirectChildrenOnly)) {
        stops.append(button);
      }
    }
    for (QWidget* stop : stops) {
      if (previous != nullptr) QWidget::setTabOrder(previous, stop);
      previous = stop;
    }
  }
}

void CalculatorWindow::enter_radio_groups_at_their_choice() {
  // As Qt does once a group's button has had the focus: Tab enters at the choice, the arrows move
  // it; a choice made otherwise (a click, a study file) moves the entry too.
  for (const ControlSpec& declared : calculator_.controls) {
    if (declared.kind != ControlKind::RadioGroup) continue;
    QWidget* group = client_->findChild<QWidget*>(qt_text(declared.name));
    const QList<QRadioButton*> buttons = group->findChildren<QRadioButton*>(Qt::FindDirectChildrenOnly);
    const auto tab_to_choice = [buttons] {
      for (QRadioButton* button : buttons) {
        button->setFocusPolicy(button->isChecked() ? Qt::StrongFocus : Qt::ClickFocus);
      }
    };
    tab_to_choice();
    for (QRadioButton* button : buttons) connect(button, &QRadioButton::toggled, group, tab_to_choice);
  }
}

void CalculatorWindow::focus_first_field() {
  for (QWidget* next = nextInFocusChain(); next != this; next = next->nextInFocusChain()) {
    if (qobject_cast<QLineEdit*>(next) != nullptr && next->isVisibleTo(this) && next->isEnabled()) {
      next->setFocus(Qt::OtherFocusReason);
      return;
    }
  }
}

void CalculatorWindow::describe_for_screen_readers() {
  describe_controls(*client_, calculator_.controls);
  results_->setAccessibleName(QStringLiteral("Risultati"));
  results_->setAccessibleDescription(QStringLiteral(
      "Il rapporto del calcolo. Ctrl+A seleziona tutto, Ctrl+C copia; Tab passa al controllo seguente."));
  const QString calculate_tip =
      QStringLiteral("Calcola il livello di servizio e scrive il rapporto nei risultati. Anche con Invio da un campo.");
  calculate_->setToolTip(calculate_tip);
  calculate_->setAccessibleDescription(calculate_tip);
  for (const WidgetHint& hint : layout_.hints) {
    auto* widget = client_->findChild<QWidget*>(QString::fromLatin1(hint.widget));
    if (widget == nullptr) continue;
    if (hint.name != nullptr) widget->setAccessibleName(QString::fromUtf8(hint.name));
    if (hint.tip == nullptr) continue;
    // A declared control's hint adds to what its declaration says, on its captions too.
    const bool declared = find_control(calculator_.controls, hint.widget) != nullptr;
    const QString tip = (declared ? widget->toolTip() + QLatin1Char(' ') : QString()) + QString::fromUtf8(hint.tip);
    widget->setToolTip(tip);
    widget->setAccessibleDescription(tip);
    if (!declared) continue;
    for (CaptionRole role : {CaptionRole::Label, CaptionRole::Unit}) {
      if (auto* caption = client_->findChild<QLabel*>(caption_name(hint.widget, role))) caption->setToolTip(tip);
    }
  }
}

void CalculatorWindow::CalcolaClick() {
  build_deferred_controls(*this);
  // Whatever ends the handler, what follows a calculation (a plot, a document) learns of it.
  const struct Calculated {
    CalculatorWindow* window;
    ~Calculated() {
      window->calculation_ended_ = std::uncaught_exceptions() == 0;
      emit window->calculated();
    }
  } calculated_at_the_end{this};
  // Written or not, the report's columns fit what it holds when the handler ends.
  const struct FitColumns {
    QPlainTextEdit* results;
    qreal narrowest;
    ~FitColumns() { fit_columns(*results, kColumnGap, narrowest); }
  } fit_columns_after{results_, narrowest_column_};
  // An error leaves the last results of the last calculation that ended.
  if (calculator_.calculate_iterated == nullptr) {
    key_results_ = run_calculator(calculator_, *client_, *results_, services_);
    return;
  }
  // A second press while the iterations let events through would start a nested run.
  calculate_->setEnabled(false);
  const struct EnableAgain {
    QPushButton* button;
    ~EnableAgain() { button->setEnabled(true); }
  } enable_again{calculate_};
  const std::unique_ptr<IterationControl> iterations = hold_on_iterations();
  key_results_ = run_calculator(calculator_, *client_, *results_, services_, iterations.get());
}

}  // namespace vialtra
