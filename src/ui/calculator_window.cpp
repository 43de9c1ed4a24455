// The one frame of every calculator window: built from its declared layout, it runs its calculator.
#include "calculator_window.hpp"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

#include "handler_guard.hpp"
#include "qt_text.hpp"
#include "report_area.hpp"
#include "window_menu_bar.hpp"
#include "window_parts.hpp"
#include "window_style.hpp"

namespace vialtra {
namespace {

// The declared fields a row list names.
std::vector<ControlSpec> listed_fields(const FieldRows& rows, std::span<const ControlSpec> controls) {
  std::vector<ControlSpec> listed;
  for (std::string_view name : rows.controls) listed.push_back(control_named(controls, name));
  return listed;
}

}  // namespace

CalculatorWindow::CalculatorWindow(const WindowLayout& layout, Services& services, QWidget* parent)
    : QWidget(parent, Qt::Window), calculator_(layout.calculator), services_(services) {
  setObjectName(qt_text(layout.class_name));
  setWindowTitle(qt_text(calculator_.title));
  setWindowModality(Qt::ApplicationModal);

  client_ = new QWidget(this);
  client_->setObjectName(QStringLiteral("client_area"));
  client_->setFixedSize(layout.client_size);
  for (const WindowPart& part : layout.parts) std::visit([this](const auto& declared) { build(declared); }, part);
  // The menu bar stands above the client area, which keeps its size.
  auto* window_layout = new QVBoxLayout(this);
  window_layout->setContentsMargins(0, 0, 0, 0);
  window_layout->addWidget(client_);
  menu_bar_ = install_menu_bar(*this, *window_layout);
  menu_bar_->menu(WindowMenu::File);

  connect_guarded(calculate_, &QPushButton::clicked, this, services_, [this] { CalcolaClick(); });
  place_window(*this, layout.client_size + QSize(0, menu_bar_->height_in_window()));
}

void CalculatorWindow::build(const ScrollPanel& declared) {
  QWidget* panel = add_scroll_panel(*client_, declared.name, declared.box);
  int bottom = 0;
  for (const PanelPart& part : declared.parts) bottom = build(*panel, part, bottom);
  switch (declared.size) {
    case PanelSize::Box:
      break;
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
}

void CalculatorWindow::build(const CalculateButtonAt& declared) { place_calculate_button(*client_, declared.box); }

void CalculatorWindow::build(const Special& declared) { declared.build(*client_, 0); }

void CalculatorWindow::place_calculate_button(QWidget& parent, const QRect& box) {
  calculate_ = add_calculate_button(parent, box);
}

QLineEdit* CalculatorWindow::field(const char* name) const {
  return client_->findChild<QLineEdit*>(QString::fromLatin1(name));
}

void CalculatorWindow::on_text_change(QLineEdit* changed, const std::function<void()>& handler) {
  connect_guarded(changed, &QLineEdit::textChanged, this, services_, handler);
}

std::unique_ptr<IterationControl> CalculatorWindow::hold_on_iterations() { return nullptr; }

void CalculatorWindow::CalcolaClick() {
  const struct Calculated {
    CalculatorWindow* window;
    ~Calculated() { emit window->calculated(); }
  } calculated_at_the_end{this};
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
