// "Analisi di sensitività": one field of a calculator window over a range, its rows and a plot of one figure.
#include "sensitivity_dialog.hpp"

#include <QAbstractTableModel>
#include <QApplication>
#include <QComboBox>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSplitter>
#include <QTableView>

#include <charconv>
#include <cmath>
#include <optional>
#include <string>

#include "calculator_window.hpp"
#include "number_input.hpp"
#include "number_text.hpp"
#include "plot_view.hpp"
#include "window_keys.hpp"
#include "window_texts.hpp"

namespace vialtra {

// The number a whole cell writes, as the CSV writes it ("." as the decimal separator); none for a text.
std::optional<double> number_in(const std::string& cell) {
  // Uses std::from_chars, which ignores the locale and reads no leading whitespace or '+'. The
  // whole cell must be consumed: "12.5" gives 12.5, while "12.5 veic" or "1,5" stop early and stay
  // text. The empty check comes after the call, but an empty cell still counts as text.
  double value = 0;
  const char* end = cell.data() + cell.size();
  const auto [stop, error] = std::from_chars(cell.data(), end, value);
  if (cell.empty() || error != std::errc() || stop != end) return std::nullopt;
  return value;
}

/// The rows of a run as a read-only table.
class SensitivityModel final : public QAbstractTableModel {
 public:
  using QAbstractTableModel::QAbstractTableModel;

  // The model keeps only a pointer to a table the dialog owns. Callers pass nullptr before
  // replacing that table, so the view never reads a table while it is being reassigned.
  void set_rows(const whatif::SensitivityTable* table) {
    beginResetModel();
    table_ = table;
    endResetModel();
  }
  // The table is flat: a valid parent has no children, and no table means no rows.
  int rowCount(const QModelIndex& parent) const override {
    return parent.isValid() || table_ == nullptr ? 0 : static_cast<int>(table_->rows.size());
  }
  // The header sets the column count. A row shorter than the header leaves its missing cells empty
  // in data().
  int columnCount(const QModelIndex& parent) const override {
    return parent.isValid() || table_ == nullptr ? 0 : static_cast<int>(table_->header.size());
  }
  QVariant data(const QModelIndex& index, int role) const override {
    if (table_ == nullptr) return {};
    // at() checks the row index against the rows the table holds.
    const std::vector<std::string>& row = table_->rows.at(static_cast<std::size_t>(index.row()));
    const auto column = static_cast<std::size_t>(index.column());
    if (column >= row.size()) return {};
    const std::string& cell = row[column];
    // Whether the cell parses as a number decides its text, its tooltip and its alignment.
    const std::optional<double> number = number_in(cell);
    switch (role) {
      // On screen a number reads as the reports write it, to the ten-thousandth; the cell's tooltip, and
      // the CSV of the runner, keep every digit.
      case Qt::DisplayRole: return QString::fromStdString(number ? currency_text(*number) : cell);
      // Only numbers get a tooltip, holding the cell's full text with every digit.
      case Qt::ToolTipRole: return number ? QVariant(QString::fromStdString(cell)) : QVariant();
      case Qt::TextAlignmentRole:
        return number ? QVariant(Qt::AlignRight | Qt::AlignVCenter) : QVariant(Qt::AlignLeft | Qt::AlignVCenter);
      default: return {};
    }
  }
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override {
    if (table_ == nullptr || role != Qt::DisplayRole) return {};
    // Rows are numbered from 1 in the vertical header.
    if (orientation == Qt::Vertical) return section + 1;
    return QString::fromStdString(table_->header.at(static_cast<std::size_t>(section)));
  }

 private:
  const whatif::SensitivityTable* table_ = nullptr;
};

namespace {

// Passes the size explicitly, so the view need not end in a null character.
QString text_of(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

QString trimmed(std::string_view text) { return text_of(text).trimmed(); }

// "Volume ora di punta [veicoli/h]": the caption a person reads, with its unit.
QString caption_of(const ControlSpec& declared) {
  // Prefers the meaning, then the label, then the control name. The unit loses its brackets and
  // gets them back, unless the caption already has a '['. A label "Volume ora di punta" with unit
  // "[veicoli/h]" gives "Volume ora di punta [veicoli/h]".
  QString caption = trimmed(declared.meaning.empty() ? declared.label : declared.meaning);
  if (caption.isEmpty()) caption = text_of(declared.name);
  QString unit = trimmed(declared.unit);
  if (unit.startsWith(QLatin1Char('[')) && unit.endsWith(QLatin1Char(']'))) unit = unit.mid(1, unit.size() - 2);
  if (!unit.isEmpty() && !caption.contains(QLatin1Char('['))) {
    caption += QStringLiteral(" [") + unit + QLatin1Char(']');
  }
  return caption;
}

// The label's '&' mnemonic moves focus to its buddy.
QLabel* buddy_label(const QString& text, QWidget* buddy, QWidget& parent) {
  auto* label = new QLabel(text, &parent);
  label->setBuddy(buddy);
  return label;
}

QLineEdit* range_edit(const char* name, const QString& accessible, QWidget& parent) {
  auto* edit = new QLineEdit(&parent);
  edit->setObjectName(QString::fromLatin1(name));
  edit->setAccessibleName(accessible);
  edit->setToolTip(QStringLiteral("Un numero con il punto decimale, senza esponente"));
  edit->setMaximumWidth(110);
  return edit;
}

}  // namespace

// The Qt::Dialog flag makes this child a separate window over the calculator window. Every widget
// is parented to the dialog, which deletes them with it.
SensitivityDialog::SensitivityDialog(CalculatorWindow& window, Services& services)
    : QWidget(&window, Qt::Dialog),
      window_(window),
      field_(new QComboBox(this)),
      from_(range_edit("Da", QStringLiteral("Da (primo valore)"), *this)),
      to_(range_edit("A", QStringLiteral("A (ultimo valore)"), *this)),
      step_(range_edit("Passo", QStringLiteral("Passo"), *this)),
      run_(new QPushButton(QStringLiteral("&Calcola"), this)),
      figure_(new QComboBox(this)),
      message_(new QLabel(this)),
      plot_(new PlotView(services, this)),
      view_(new QTableView(this)),
      model_(new SensitivityModel(this)) {
  setObjectName(QStringLiteral("Analisi_di_sensitivita"));
  setWindowTitle(QStringLiteral("Analisi di sensitività - ") + window.windowTitle());
  setAccessibleName(QStringLiteral("Analisi di sensitività"));

  const Calculator& calculator = window.calculator();
  field_->setObjectName(QStringLiteral("Campo_da_variare"));
  field_->setAccessibleName(QStringLiteral("Campo da variare"));
  // Only controls of kind Field are listed. Each item's data holds the control name, which
  // findData, currentData and find_control use.
  for (const ControlSpec& declared : calculator.controls) {
    if (declared.kind != ControlKind::Field) continue;
    field_->addItem(caption_of(declared) + QStringLiteral(" (") + text_of(declared.name) + QLatin1Char(')'),
                    text_of(declared.name));
  }
  run_->setObjectName(QStringLiteral("Calcola_Sensitivita"));
  run_->setAccessibleName(QStringLiteral("Calcola la sensitività"));
  run_->setToolTip(QStringLiteral("Calcola una riga per ogni valore dell'intervallo. Anche con Invio."));
  figure_->setObjectName(QStringLiteral("Grandezza_del_grafico"));
  figure_->setAccessibleName(QStringLiteral("Grandezza nel grafico"));
  // Without a result layout no figures are listed, and draw_plot then draws nothing.
  if (const whatif::ResultLayout* layout = whatif::result_layout(calculator))
    figures_ = whatif::plotted_figures(*layout);
  for (const whatif::PlottedFigure& figure : figures_) figure_->addItem(QString::fromStdString(figure.caption));
  message_->setObjectName(QStringLiteral("Messaggio"));
  message_->setAccessibleName(QStringLiteral("Messaggio"));
  message_->setWordWrap(true);
  message_->setStyleSheet(QStringLiteral("color: #ffb4a8;"));
  plot_->setMinimumSize(480, 300);
  view_->setObjectName(QStringLiteral("Righe_Sensitivita"));
  view_->setAccessibleName(QStringLiteral("Righe della sensitività"));
  view_->setModel(model_);
  view_->setTabKeyNavigation(false);  // Tab leaves the table, the arrows move within it
  view_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  view_->setWordWrap(false);
  // Columns are sized from their first 64 rows, not from every row.
  view_->horizontalHeader()->setResizeContentsPrecision(64);  // a long run is measured by its first rows
  view_->verticalHeader()->setDefaultSectionSize(view_->fontMetrics().height() + 6);

  auto* grid = new QGridLayout(this);
  grid->setContentsMargins(12, 12, 12, 12);
  grid->addWidget(buddy_label(QStringLiteral("Ca&mpo da variare"), field_, *this), 0, 0);
  grid->addWidget(field_, 0, 1, 1, 7);
  grid->addWidget(buddy_label(QStringLiteral("&Da"), from_, *this), 1, 0);
  grid->addWidget(from_, 1, 1);
  grid->addWidget(buddy_label(QStringLiteral("&A"), to_, *this), 1, 2, Qt::AlignRight);
  grid->addWidget(to_, 1, 3);
  grid->addWidget(buddy_label(QStringLiteral("&Passo"), step_, *this), 1, 4, Qt::AlignRight);
  grid->addWidget(step_, 1, 5);
  grid->addWidget(run_, 1, 6);
  grid->setColumnStretch(7, 1);
  grid->addWidget(buddy_label(QStringLiteral("&Grandezza nel grafico"), figure_, *this), 2, 0);
  grid->addWidget(figure_, 2, 1, 1, 7);
  grid->addWidget(message_, 3, 0, 1, 8);
  auto* split = new QSplitter(Qt::Vertical, this);
  split->setChildrenCollapsible(false);
  split->addWidget(plot_);
  split->addWidget(view_);
  split->setSizes({420, 240});
  grid->addWidget(split, 4, 0, 1, 8);
  grid->setRowStretch(4, 1);
  setTabOrder(field_, from_);
  setTabOrder(from_, to_);
  setTabOrder(to_, step_);
  setTabOrder(step_, run_);
  setTabOrder(run_, figure_);
  setTabOrder(figure_, plot_);
  setTabOrder(plot_, view_);

  // These connections come after the items were added, so filling the combos fired nothing. The
  // setCurrentIndex calls below fire these handlers only when the index actually changes. The
  // explicit calls at the end cover a choice that leaves the index where it was.
  connect(field_, &QComboBox::currentIndexChanged, this, [this] { propose_range(); });
  connect(figure_, &QComboBox::currentIndexChanged, this, [this] { draw_plot(); });
  connect(run_, &QPushButton::clicked, this, [this] { run(); });
  run_on_enter(*this, [this] { run(); });
  close_on_escape(*this);

  // The figure that grades the facility first: the one engineers ask about.
  for (std::size_t i = 0; i < figures_.size(); ++i) {
    // An empty results set asks whether the figure is graded on its own. The first figure that is
    // becomes the initial choice.
    if (whatif::figure_grades(calculator, figures_[i].key, {})) {
      figure_->setCurrentIndex(static_cast<int>(i));
      break;
    }
  }
  // The demand first, where there is one.
  const int demand = field_->findData(QStringLiteral("VolumeOraPunta_TXT"));
  // If neither demand field exists, findData gives -1, which clears the selection. The next line
  // then falls back to the first field.
  field_->setCurrentIndex(demand >= 0 ? demand : field_->findData(QStringLiteral("VHP_TXT")));
  if (field_->currentIndex() < 0) field_->setCurrentIndex(0);
  propose_range();
  draw_plot();
  resize(900, 720);
}

SensitivityDialog::~SensitivityDialog() {
  model_->set_rows(nullptr);  // the rows go before the table's view, which Qt deletes later
}

// An unknown name keeps the current field, but a range is still proposed for it.
void SensitivityDialog::choose_field(const QString& name) {
  const int index = field_->findData(name);
  if (index >= 0) field_->setCurrentIndex(index);
  propose_range();
}

void SensitivityDialog::set_range(const QString& from, const QString& to, const QString& step) {
  from_->setText(from);
  to_->setText(to);
  step_->setText(step);
}

// findText matches the whole caption exactly and is case-sensitive.
bool SensitivityDialog::choose_figure(const QString& caption) {
  const int index = figure_->findText(caption);
  if (index < 0) return false;
  figure_->setCurrentIndex(index);
  return true;
}

QString SensitivityDialog::message() const { return message_->text(); }

QString SensitivityDialog::field_caption() const {
  const ControlSpec* declared =
      find_control(window_.calculator().controls, field_->currentData().toString().toStdString());
  return declared != nullptr ? caption_of(*declared) : QString();
}

void SensitivityDialog::propose_range() {
  // From half to twice the window's value, in about twenty round steps; a whole field steps by units.
  const ControlSpec* declared =
      find_control(window_.calculator().controls, field_->currentData().toString().toStdString());
  if (declared == nullptr) return;
  double value = 0;
  // Text that does not parse falls back to 0, which proposes 0 to 10.
  try {
    value = float_input(window_texts(window_).text(declared->name));
  } catch (const std::exception&) {
    value = 0;
  }
  double low = value / 2;
  double high = value * 2;
  if (value == 0 || !std::isfinite(value)) {
    low = 0;
    high = 10;
  }
  // A negative value turns the order around: -100 gives -50 and -200, swapped to -200..-50.
  if (value < 0) std::swap(low, high);
  const plot::Axis axis = plot::round_axis("", low, high, 20);
  // With fewer than two ticks the step is 1.
  double step = axis.ticks.size() > 1 ? axis.ticks[1].value - axis.ticks[0].value : 1;
  if (declared->rule == ReadingRule::Integer) step = std::max(1.0, std::round(step));
  const double first = std::floor(axis.range.low / step) * step;
  const double last = std::ceil(axis.range.high / step) * step;
  set_range(QString::fromStdString(plot::tick_text(first, step)), QString::fromStdString(plot::tick_text(last, step)),
            QString::fromStdString(plot::tick_text(step, step)));
}

// Only whatif::RangeError is caught here: its message goes under the fields, and the previous rows
// and plot stay. The wait cursor is restored by the guard's destructor on every exit from the try
// block, including a throw. The model is detached before the new table is moved in and reattached
// after. run_field_ records the field's caption, so the plot keeps naming the varied field even if
// the combo changes later.
bool SensitivityDialog::run() {
  const Calculator& calculator = window_.calculator();
  const ControlSpec* declared = find_control(calculator.controls, field_->currentData().toString().toStdString());
  if (declared == nullptr) return false;
  try {
    const whatif::ValueRange range =
        whatif::parse_range(*declared, from_->text().trimmed().toStdString(), to_->text().trimmed().toStdString(),
                            step_->text().trimmed().toStdString());
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const struct RestoreCursor {
      ~RestoreCursor() { QApplication::restoreOverrideCursor(); }
    } restore;
    whatif::SensitivityTable table = whatif::sensitivity_table(calculator, window_texts(window_), range);
    model_->set_rows(nullptr);
    table_ = std::move(table);
    run_field_ = field_caption();
  } catch (const whatif::RangeError& error) {
    message_->setText(QStringLiteral("Intervallo non valido: ") + QString::fromUtf8(error.what()));
    return false;
  }
  model_->set_rows(&table_);
  // Widths follow the first 64 rows, as set in the constructor.
  view_->resizeColumnsToContents();
  message_->clear();
  draw_plot();
  return true;
}

// With no figure chosen nothing is drawn. Without rows, the plot shows a prompt to choose a range
// and press Calcola.
void SensitivityDialog::draw_plot() {
  const int index = figure_->currentIndex();
  if (index < 0 || static_cast<std::size_t>(index) >= figures_.size()) return;
  const whatif::PlottedFigure& figure = figures_[static_cast<std::size_t>(index)];
  if (table_.rows.empty()) {
    plot_->set_plot(plot::message_plot(figure.caption + " al variare di " + field_caption().toStdString(),
                                       "Scegliere l'intervallo e premere Calcola."));
    return;
  }
  // The limits of a figure graded by the input (the weaving zone's road) come with a row's results.
  KeyResults sample;
  // The first row whose results hold elements supplies the sample. If no row has any, the sample
  // stays default-constructed.
  for (const KeyResults& results : table_.results) {
    if (!results.elements.empty()) {
      sample = results;
      break;
    }
  }
  plot_->set_plot(whatif::sensitivity_plot(whatif::sensitivity_series(table_, figure, run_field_.toStdString()),
                                           whatif::figure_grades(window_.calculator(), figure.key, sample)));
}

}  // namespace vialtra
