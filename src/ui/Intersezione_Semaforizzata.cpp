// The signalized-intersection editor: movements, phases, timing, lane configurations and the file commands.
#include "Intersezione_Semaforizzata.hpp"

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QScrollArea>
#include <QTableWidget>
#include <QVBoxLayout>

#include "deferred_controls.hpp"
#include "edit_table.hpp"
#include "gold_glow.hpp"
#include "handler_guard.hpp"
#include "intersection_file.hpp"
#include "named_combo_box.hpp"
#include "picture_button.hpp"
#include "qt_text.hpp"
#include "signal_editor_hints.hpp"
#include "text_file.hpp"
#include "window_keys.hpp"
#include "window_menu_bar.hpp"
#include "window_style.hpp"

// The pictures live in the program's resources; a static library must register them itself.
static void register_signal_pictures() { Q_INIT_RESOURCE(signal); }

namespace vialtra {
namespace {

using signal::Approach;

constexpr QSize kClientSize{994, 575};
constexpr int kPictureSize = 480;
constexpr QPoint kPictureOrigin{6, 6};
constexpr QRect kMovementTable{492, 6, 497, 309};
constexpr QRect kPhaseTable{492, 321, 353, 121};
constexpr int kStripHeight = 70;
constexpr int kRowHeight = 23;
constexpr int kFieldHeight = 22;
constexpr int kFieldWidth = 50;
constexpr int kFontPixels = 12;
const QColor kStripColour{0x26, 0x26, 0x26};
const QColor kReadOnlyCell{0xE4, 0xE4, 0xE4};

constexpr const char* kVideoGuideAddress = "https://www.youtube.com/results?search_query=fasatura+semaforica+progetto";

// One dashed lane line on the picture, in picture coordinates.
struct LaneLineSpec {
  Approach approach;
  int number;  // 1: between left turn and through; 2: between through and right turn
  bool vertical;
  int position;  // y of a horizontal line, x of a vertical one
  int from;
  int to;
};

constexpr LaneLineSpec kLaneLines[] = {
    // clang-format off
    // approach        line  vertical  at    from  to
    {Approach::West,   1,    false,    268,  0,    156},
    {Approach::West,   2,    false,    296,  0,    156},
    {Approach::East,   1,    false,    212,  324,  480},
    {Approach::East,   2,    false,    184,  324,  480},
    {Approach::North,  1,    true,     212,  0,    156},
    {Approach::North,  2,    true,     184,  0,    156},
    {Approach::South,  1,    true,     268,  328,  480},
    {Approach::South,  2,    true,     296,  328,  480},
    // clang-format on
};

// Lane-configuration combo boxes on the picture, 90 x 22.
constexpr struct {
  Approach approach;
  QPoint position;
} kLaneBoxes[] = {
    {Approach::North, {60, 10}},
    {Approach::East, {380, 130}},
    {Approach::West, {12, 330}},
    {Approach::South, {332, 450}},
};

// The bottom strip's picture buttons, left to right.
struct ButtonSpec {
  const char* name;
  const char* svg;
  const char* caption;
  void (TIntersezioneSemaforizzata::*handler)();
};

constexpr ButtonSpec kButtons[] = {
    {"NuovaRete_IMG", "nuova_rete", "Nuova rete", &TIntersezioneSemaforizzata::NuovaRete_IMGClick},
    {"ApriRete_IMG", "apri_rete", "Apri rete", &TIntersezioneSemaforizzata::ApriRete_IMGClick},
    {"SalvaRete_IMG", "salva_rete", "Salva rete", &TIntersezioneSemaforizzata::SalvaRete_IMGClick},
    {"Esempi_Fasi_IMG", "esempi_fasi", "Esempi di fasi", &TIntersezioneSemaforizzata::Esempi_Fasi_IMGClick},
    {"FasaSemaforo_IMG", "fasa_semaforo", "Fasa Semaforo", &TIntersezioneSemaforizzata::FasaSemaforo_IMGClick},
    {"VideoGuide_IMG", "video_guide", "Video Guide", &TIntersezioneSemaforizzata::VideoGuide_IMGClick},
};
constexpr int kButtonSize = 42;
constexpr int kButtonCell = 110;

// A white dashed line, 3 thick, across its widget.
class LaneLine final : public QWidget {
 public:
  LaneLine(const LaneLineSpec& declared, QWidget& picture) : QWidget(&picture), vertical_(declared.vertical) {
    setObjectName(
        QStringLiteral("%1_%2_LIN").arg(qt_text(signal::approach_spec(declared.approach).word)).arg(declared.number));
    const int length = declared.to - declared.from;
    setGeometry(vertical_ ? QRect(declared.position - 1, declared.from, 3, length)
                          : QRect(declared.from, declared.position - 1, length, 3));
    setAttribute(Qt::WA_TransparentForMouseEvents);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    QPen pen(Qt::white, 3, Qt::CustomDashLine, Qt::FlatCap);
    pen.setDashPattern({4, 3});
    painter.setPen(pen);
    if (vertical_) {
      painter.drawLine(QPointF(1.5, 0), QPointF(1.5, height()));
    } else {
      painter.drawLine(QPointF(0, 1.5), QPointF(width(), 1.5));
    }
  }

 private:
  bool vertical_;
};

QLabel* add_caption(QWidget& parent, const QString& name, std::string_view text, const QRect& box,
                    Qt::Alignment alignment = Qt::AlignLeft) {
  auto* caption = new QLabel(qt_text(text), &parent);
  caption->setObjectName(name);
  caption->setGeometry(box);
  caption->setAlignment(alignment | Qt::AlignVCenter);
  caption->setFont(pixel_font(kFontPixels));
  return caption;
}

QLineEdit* add_field(QWidget& parent, const ControlSpec& declared, const QRect& box) {
  auto* field = new QLineEdit(qt_text(declared.default_text), &parent);
  field->setObjectName(qt_text(declared.name));
  field->setGeometry(box);
  field->setAlignment(Qt::AlignCenter);
  field->setFont(pixel_font(kFontPixels));
  return field;
}

QTableWidget* add_table(QWidget& parent, const char* name, const QRect& box, int rows, const QStringList& headers) {
  auto* table = new EditTable(rows, static_cast<int>(headers.size()), &parent);
  table->setObjectName(QString::fromLatin1(name));
  table->setGeometry(box);
  table->setHorizontalHeaderLabels(headers);
  table->verticalHeader()->setVisible(false);
  table->verticalHeader()->setDefaultSectionSize(kRowHeight);
  table->horizontalHeader()->setFixedHeight(kRowHeight);
  table->horizontalHeader()->setFont(pixel_font(11));
  table->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  table->horizontalHeader()->setMinimumSectionSize(10);  // the phase table's columns are 20 wide
  table->setFont(pixel_font(kFontPixels));
  for (int row = 0; row < rows; ++row) {
    for (int column = 0; column < table->columnCount(); ++column) {
      auto* item = new QTableWidgetItem;
      item->setTextAlignment(Qt::AlignCenter);
      if (column == 0) {  // the row numbers are the program's, not the user's
        item->setFlags(item->flags() & ~Qt::ItemIsEditable);
        item->setBackground(kReadOnlyCell);
      }
      table->setItem(row, column, item);
    }
  }
  // Tab enters at the first cell the user fills; nothing looks selected until then.
  table->selectionModel()->setCurrentIndex(table->model()->index(0, 1), QItemSelectionModel::NoUpdate);
  return table;
}

// Tab goes through the data in the order of the work: movements and their lanes (west, east,
// south, north, as the movements are numbered), phases, timing, name, then the commands.
constexpr const char* kTabOrder[] = {
    // clang-format off
    "Tabella_Dati",   "corsie_ovest",    "corsie_est",     "corsie_sud",      "corsie_nord",
    "Tabella_Fasi",   "FSo_TXT",         "Xc_TXT",         "Giallo_TXT",      "TuttoRosso_TXT",
    "Perditempo_TXT", "VerdeMinimo_TXT", "d3_TXT",         "NomeRete_TXT",    "T_TXT",
    "NuovaRete_IMG",  "ApriRete_IMG",    "SalvaRete_IMG",  "Esempi_Fasi_IMG", "FasaSemaforo_IMG",
    // clang-format on
    "VideoGuide_IMG",
};

void set_tab_order(QWidget& window) {
  QWidget* previous = nullptr;
  for (const char* name : kTabOrder) {
    QWidget* control = window.findChild<QWidget*>(QString::fromLatin1(name));
    if (previous != nullptr && control != nullptr) QWidget::setTabOrder(previous, control);
    if (control != nullptr) previous = control;
  }
}

}  // namespace

TIntersezioneSemaforizzata::TIntersezioneSemaforizzata(Services& services, QWidget* parent)
    : QWidget(parent, Qt::Window),
      services_(services),
      model_([this]() -> const WidgetIntersection::Controls& { return controls(); }) {
  register_signal_pictures();
  setObjectName(QStringLiteral("TIntersezioneSemaforizzata"));
  setWindowTitle(QStringLiteral("Norvello Semaforo – progetto delle fasi"));
  setWindowModality(Qt::ApplicationModal);

  scroll_ = new QScrollArea(this);
  scroll_->setObjectName(QStringLiteral("contenitore_form"));
  scroll_->setGeometry(QRect(QPoint(0, 0), kClientSize));
  scroll_->setFrameShape(QFrame::NoFrame);
  scroll_->setFocusPolicy(Qt::NoFocus);  // the controls take the focus, and it scrolls them into view
  // On a screen with less room than the client area the window opens smaller and the panel scrolls.
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(scroll_);
  scroll_->viewport()->setAutoFillBackground(false);
  menu_bar_ = install_menu_bar(*this, *layout);
  menu_bar_->menu(WindowMenu::File);
  place_scrolling_window(*this, window_size());

  // Keys no control takes: Enter runs the phasing, Escape closes the editor as its close button does.
  run_on_enter(*this, [this] { run_guarded(services_, [this] { FasaSemaforo_IMGClick(); }); });
  close_on_escape(*this);
  // The tables, with their headers laid out in their fonts, are most of the editor's cost: an editor
  // nobody opens need not pay it at the program's start.
  new DeferredControls(*this, [this] { build_controls(); });
}

void TIntersezioneSemaforizzata::build_controls() {
  auto* content = new QWidget;
  content->setFixedSize(kClientSize);
  build_picture(*content);
  build_tables(*content);
  build_fields(*content);
  build_buttons(*content);
  scroll_->setWidget(content);
  content->setAutoFillBackground(false);

  controls_.movements = movements_;
  controls_.phases = phases_;
  for (std::size_t field = 0; field < signal::kTimingControls.size(); ++field) {
    controls_.timing[field] = findChild<QLineEdit*>(qt_text(signal::kTimingControls[field].name));
  }
  controls_.name = findChild<QLineEdit*>(qt_text(signal::kNameControl.name));
  for (const signal::ApproachSpec& declared : signal::kApproaches) {
    controls_.lanes[static_cast<std::size_t>(declared.approach)] = lane_box(declared.approach);
  }

  set_tab_order(*this);
  movements_->setCurrentCell(0, 1);  // the editor opens on the first flow
  movements_->setFocus();
}

const WidgetIntersection::Controls& TIntersezioneSemaforizzata::controls() {
  // Filled as the building ends; the model reads a cell at a time, and needs no search for it after.
  if (controls_.movements == nullptr) build_deferred_controls(*this);
  return controls_;
}

void TIntersezioneSemaforizzata::setVisible(bool visible) {
  if (visible) build_deferred_controls(*this);
  QWidget::setVisible(visible);
}

void TIntersezioneSemaforizzata::showEvent(QShowEvent* event) {
  // Tooltips and accessible names serve a window on the screen: set as it first shows, they cost
  // the program's start nothing.
  if (!described_) describe_editor_controls(*this);
  described_ = true;
  fit_on_screen(*this, window_size());
  QWidget::showEvent(event);
}

TIntersezioneSemaforizzata::~TIntersezioneSemaforizzata() = default;

QSize TIntersezioneSemaforizzata::window_size() const { return kClientSize + QSize(0, menu_bar_->height_in_window()); }

signal::Intersection& TIntersezioneSemaforizzata::model() { return model_; }

void TIntersezioneSemaforizzata::build_picture(QWidget& content) {
  auto* picture = new SvgPicture(QStringLiteral(":/signal/intersezione.svg"), &content);  // a picture, not a button
  picture->setObjectName(QStringLiteral("intersezione_IMG"));
  picture->setGeometry(QRect(kPictureOrigin, QSize(kPictureSize, kPictureSize)));
  picture_ = picture;
  for (const LaneLineSpec& declared : kLaneLines) new LaneLine(declared, *picture);

  QStringList items;
  for (const signal::LaneConfigurationSpec& declared : signal::kLaneConfigurationSpecs) items << qt_text(declared.text);
  using Handler = void (TIntersezioneSemaforizzata::*)();
  static constexpr Handler kHandlers[] = {
      &TIntersezioneSemaforizzata::corsie_ovestChange, &TIntersezioneSemaforizzata::corsie_estChange,
      &TIntersezioneSemaforizzata::corsie_nordChange, &TIntersezioneSemaforizzata::corsie_sudChange};
  for (const auto& box : kLaneBoxes) {
    auto* combo = new NamedComboBox(picture);  // named after its approach, for screen readers
    combo->setObjectName(qt_text(signal::approach_spec(box.approach).combo_box));
    combo->addItems(items);
    combo->setGeometry(QRect(box.position, QSize(90, 22)));
    combo->setFont(pixel_font(kFontPixels));
    // Runs on every change of the selection, the program's included (opening a file, resetting).
    connect(combo, &QComboBox::currentIndexChanged, this, kHandlers[static_cast<std::size_t>(box.approach)]);
  }
}

void TIntersezioneSemaforizzata::build_tables(QWidget& content) {
  QStringList movement_headers;
  for (const signal::TableColumn& column : signal::kMovementTableColumns) movement_headers << qt_text(column.header);
  movements_ = add_table(content, "Tabella_Dati", kMovementTable, signal::kMovementRows, movement_headers);
  for (int column = 0; column < signal::kMovementColumns; ++column) {
    const signal::TableColumn& declared = signal::kMovementTableColumns[static_cast<std::size_t>(column)];
    movements_->setColumnWidth(column, declared.width);
    movements_->horizontalHeaderItem(column)->setData(Qt::UserRole, qt_text(declared.name));
  }

  QStringList phase_headers{QStringLiteral("Fase/Manovra")};
  for (int movement = 1; movement < signal::kPhaseColumns; ++movement) phase_headers << QString::number(movement);
  phases_ = add_table(content, "Tabella_Fasi", kPhaseTable, signal::kPhaseRows, phase_headers);
  phases_->setColumnWidth(0, 90);
  for (int column = 1; column < signal::kPhaseColumns; ++column) phases_->setColumnWidth(column, 20);
}

void TIntersezioneSemaforizzata::build_fields(QWidget& content) {
  using signal::TimingField;
  // The column right of the phase table, top to bottom; the analysis period sits beside the name.
  static constexpr TimingField kColumn[] = {TimingField::BaseSaturationFlow,
                                            TimingField::TargetSaturation,
                                            TimingField::Yellow,
                                            TimingField::AllRed,
                                            TimingField::LostTime,
                                            TimingField::MinimumGreen,
                                            TimingField::InitialQueueDelay};
  constexpr int kLabelLeft = kPhaseTable.right() + 7;
  constexpr int kLabelWidth = 46;
  constexpr int kPitch = 25;
  int top = kPhaseTable.top();
  for (TimingField field : kColumn) {
    const ControlSpec& declared = signal::kTimingControls[static_cast<std::size_t>(field)];
    const QString name = qt_text(declared.name);
    add_caption(content, QString(name).replace(QStringLiteral("_TXT"), QStringLiteral("_LAB")), declared.label,
                QRect(kLabelLeft, top, kLabelWidth, kFieldHeight), Qt::AlignRight);
    add_field(content, declared, QRect(kLabelLeft + kLabelWidth + 4, top, kFieldWidth, kFieldHeight));
    add_caption(content, QString(name).replace(QStringLiteral("_TXT"), QStringLiteral("_UNT")), declared.unit,
                QRect(kLabelLeft + kLabelWidth + kFieldWidth + 8, top, 30, kFieldHeight));
    top += kPitch;
  }

  const int name_top = kPhaseTable.bottom() + 9;
  const ControlSpec& name = signal::kNameControl;
  add_caption(content, QStringLiteral("NomeRete_LAB"), name.label,
              QRect(kPhaseTable.left(), name_top, 62, kFieldHeight));
  add_field(content, name, QRect(kPhaseTable.left() + 64, name_top, 193, kFieldHeight));
  const ControlSpec& period = signal::kTimingControls[static_cast<std::size_t>(TimingField::AnalysisPeriod)];
  const int period_left = kPhaseTable.left() + 64 + 193 + 8;
  add_caption(content, QStringLiteral("T_LAB"), period.label, QRect(period_left, name_top, 14, kFieldHeight));
  add_field(content, period, QRect(period_left + 16, name_top, kFieldWidth, kFieldHeight));
}

void TIntersezioneSemaforizzata::build_buttons(QWidget& content) {
  auto* strip = new QWidget(&content);
  strip->setObjectName(QStringLiteral("Pulsanti_REC"));
  strip->setGeometry(0, kClientSize.height() - kStripHeight, kClientSize.width(), kStripHeight);
  QPalette palette = strip->palette();
  palette.setColor(QPalette::Window, kStripColour);
  strip->setPalette(palette);
  strip->setAutoFillBackground(true);

  // A command's caption is a label below it: a command taking the focus scrolls the strip's whole
  // height into view, and the command itself across.
  connect(qApp, &QApplication::focusChanged, strip, [strip](QWidget*, QWidget* now) {
    if (now == nullptr || !strip->isAncestorOf(now)) return;
    for (QWidget* ancestor = strip->parentWidget(); ancestor != nullptr; ancestor = ancestor->parentWidget()) {
      auto* panel = qobject_cast<QScrollArea*>(ancestor);
      if (panel == nullptr || panel->widget() == nullptr) continue;
      const QPoint command = now->mapTo(panel->widget(), now->rect().center());
      const QPoint strip_centre = strip->mapTo(panel->widget(), strip->rect().center());
      panel->ensureVisible(command.x(), strip_centre.y(), now->width() / 2 + kButtonSize, strip->height() / 2);
    }
  });
  int cell_left = 10;
  for (const ButtonSpec& declared : kButtons) {
    auto* button = new PictureButton(QStringLiteral(":/signal/%1.svg").arg(QLatin1String(declared.svg)), strip);
    button->setObjectName(QString::fromLatin1(declared.name));
    button->setAccessibleName(qt_text(declared.caption));  // the caption is a label of its own
    button->setGeometry(cell_left + (kButtonCell - kButtonSize) / 2, 6, kButtonSize, kButtonSize);
    add_gold_glow(*button);
    QLabel* caption =
        add_caption(*strip, QString::fromLatin1(declared.name).replace(QStringLiteral("_IMG"), QStringLiteral("_LAB")),
                    declared.caption, QRect(cell_left, 6 + kButtonSize + 2, kButtonCell, 16), Qt::AlignHCenter);
    caption->setFont(pixel_font(12));
    connect_guarded(button, &PictureButton::clicked, this, services_,
                    [this, handler = declared.handler] { (this->*handler)(); });
    cell_left += kButtonCell;
  }
}

QComboBox* TIntersezioneSemaforizzata::lane_box(Approach approach) const {
  return picture_->findChild<QComboBox*>(qt_text(signal::approach_spec(approach).combo_box));
}

void TIntersezioneSemaforizzata::show_lane_lines(Approach approach) {
  build_deferred_controls(*this);
  const int position = signal::lane_configuration_index(lane_box(approach)->currentText().toStdString());
  if (position < 0) return;
  const signal::LaneConfigurationSpec& declared = signal::kLaneConfigurationSpecs[static_cast<std::size_t>(position)];
  const QString word = qt_text(signal::approach_spec(approach).word);
  picture_->findChild<QWidget*>(word + QStringLiteral("_1_LIN"))->setVisible(declared.left_through_line);
  picture_->findChild<QWidget*>(word + QStringLiteral("_2_LIN"))->setVisible(declared.through_right_line);
}

void TIntersezioneSemaforizzata::corsie_ovestChange() { show_lane_lines(Approach::West); }
void TIntersezioneSemaforizzata::corsie_estChange() { show_lane_lines(Approach::East); }
void TIntersezioneSemaforizzata::corsie_nordChange() { show_lane_lines(Approach::North); }
void TIntersezioneSemaforizzata::corsie_sudChange() { show_lane_lines(Approach::South); }

namespace {

FileFilter intersection_filter() {
  return {qt_text(signal::kFileDescription), qt_text(signal::kFilePattern), qt_text(signal::kFileExtension)};
}

std::filesystem::path local_path(const QString& file_name) { return QFile::encodeName(file_name).toStdString(); }

}  // namespace

void TIntersezioneSemaforizzata::NuovaRete_IMGClick() { signal::reset_intersection(model_); }

void TIntersezioneSemaforizzata::ApriRete_IMGClick() {
  const QString file_name = services_.open_file_name(this, intersection_filter());
  if (file_name.isEmpty()) {
    services_.message_box("Devi selezionare un file");
    return;
  }
  signal::read_intersection(read_text_file(local_path(file_name)), model_);
  emit intersection_file_opened(file_name);
}

void TIntersezioneSemaforizzata::SalvaRete_IMGClick() {
  const QString file_name = services_.save_file_name(this, intersection_filter(), QString());
  if (file_name.isEmpty()) return;
  write_text_file(local_path(file_name), signal::intersection_lines(model_));
  emit intersection_file_saved(file_name);
}

void TIntersezioneSemaforizzata::Esempi_Fasi_IMGClick() {
  if (phase_examples_ == nullptr) return;
  phase_examples_->show();
  phase_examples_->raise();
  phase_examples_->activateWindow();
}

// The results window runs its three operations and shows itself; an error ends the command
// before the window is shown.
void TIntersezioneSemaforizzata::FasaSemaforo_IMGClick() {
  const struct Ran {
    TIntersezioneSemaforizzata* editor;
    ~Ran() { emit editor->phasing_ran(); }
  } ran{this};
  if (phasing_command_) phasing_command_();
}

void TIntersezioneSemaforizzata::VideoGuide_IMGClick() {
  services_.open_url(QUrl(QString::fromLatin1(kVideoGuideAddress)));
}

}  // namespace vialtra
