// The service volumes of a calculator window: the largest demand that keeps each grade, as a table.
#include "service_volume_dialog.hpp"

#include <QHeaderView>
#include <QLabel>
#include <QTableWidget>
#include <QVBoxLayout>

#include "calculator_window.hpp"
#include "service_volumes.hpp"
#include "value_range.hpp"
#include "window_keys.hpp"
#include "window_style.hpp"
#include "window_texts.hpp"

namespace vialtra {
namespace {

// Every string passes through fromStdString, which reads it as UTF-8.
QString text_of(const std::string& text) { return QString::fromStdString(text); }

// The labels wrap and let the mouse select their text, so a status can be copied.
QLabel* caption(QWidget& parent, const char* name) {
  auto* label = new QLabel(&parent);
  label->setObjectName(QString::fromLatin1(name));
  label->setWordWrap(true);
  label->setTextInteractionFlags(Qt::TextSelectableByMouse);
  return label;
}

}  // namespace

// This is the same test refresh() applies before building the table.
bool has_service_volumes(const CalculatorWindow& window) { return whatif::demand_of(window.calculator()) != nullptr; }

// The table stays empty until refresh() fills it from the window's current texts.
ServiceVolumeDialog::ServiceVolumeDialog(CalculatorWindow& window)
    : QWidget(&window, Qt::Dialog),
      window_(window),
      demand_(caption(*this, "Domanda")),
      status_(caption(*this, "Domanda_attuale")),
      table_(new QTableWidget(this)) {
  setObjectName(QStringLiteral("Volumi_di_servizio"));
  setWindowTitle(QStringLiteral("Volumi di servizio - ") + window.windowTitle());
  setAccessibleName(QStringLiteral("Volumi di servizio"));
  demand_->setAccessibleName(QStringLiteral("Domanda"));
  status_->setAccessibleName(QStringLiteral("Domanda attuale"));
  table_->setObjectName(QStringLiteral("Tabella_Volumi"));
  table_->setAccessibleName(QStringLiteral("Volumi di servizio per livello"));
  table_->setAccessibleDescription(
      QStringLiteral("Per ogni livello, la domanda più alta che lo mantiene (o ne mantiene uno migliore), "
                     "con gli altri dati della finestra invariati."));
  table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  table_->setTabKeyNavigation(false);  // Tab leaves the table, the arrows move within it
  table_->verticalHeader()->hide();
  table_->verticalHeader()->setDefaultSectionSize(table_->fontMetrics().height() + 8);
  table_->horizontalHeader()->setStretchLastSection(true);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(12, 12, 12, 12);
  layout->addWidget(demand_);
  layout->addWidget(status_);
  layout->addWidget(table_, 1);
  close_on_escape(*this);
  resize(640, 260);
}

// Each call empties the table, including its headers and its row and column counts, before
// rebuilding. With no demand field, or when a RangeError is thrown, the table stays empty and only
// the status explains why.
void ServiceVolumeDialog::refresh() {
  const Calculator& calculator = window_.calculator();
  const whatif::Demand* demand = whatif::demand_of(calculator);
  table_->clear();
  table_->setRowCount(0);
  table_->setColumnCount(0);
  if (demand == nullptr) {
    demand_->clear();
    status_->setText(QStringLiteral("Questo calcolatore non ha un campo di domanda."));
    return;
  }
  demand_->setText(QStringLiteral("Domanda: ") + text_of(whatif::demand_caption(calculator, *demand)));
  // The texts are read from the window now, so a later edit in the window needs another refresh().
  const TextTable texts = window_texts(window_);
  whatif::ServiceVolumes volumes;
  try {
    volumes = whatif::service_volumes(calculator, *demand, texts);
  } catch (const whatif::RangeError& error) {
    status_->setText(QStringLiteral("Volumi di servizio non calcolati: ") + text_of(error.what()));
    return;
  }
  // A demand spread over more than one field is reported as a total, marked " in tutto". A current
  // grade that is empty reads "nessuno".
  const bool scaled = demand->fields.size() > 1;
  status_->setText(QStringLiteral("Domanda attuale: ") + text_of(volumes.current_demand) + QLatin1Char(' ') +
                   text_of(std::string(demand->unit)) + (scaled ? QStringLiteral(" in tutto") : QString()) +
                   QStringLiteral(", ") + text_of(volumes.grade_caption) + QLatin1Char(' ') +
                   (volumes.current_grade.empty() ? QStringLiteral("nessuno") : text_of(volumes.current_grade)));
  const whatif::ServiceVolumeTable table = whatif::service_volume_table(volumes);
  table_->setColumnCount(static_cast<int>(table.header.size()));
  table_->setRowCount(static_cast<int>(table.rows.size()));
  QStringList header;
  for (const std::string& cell : table.header) header.append(text_of(cell));
  table_->setHorizontalHeaderLabels(header);
  for (std::size_t row = 0; row < table.rows.size(); ++row) {
    for (std::size_t column = 0; column < table.rows[row].size(); ++column) {
      auto* item = new QTableWidgetItem(text_of(table.rows[row][column]));
      // The first column and the columns headed "Oltre" or "Nota" align left; every other column
      // holds numbers and aligns right.
      const bool number = column > 0 && table.header[column] != "Oltre" && table.header[column] != "Nota";
      item->setTextAlignment(Qt::AlignVCenter | (number ? Qt::AlignRight : Qt::AlignLeft));
      table_->setItem(static_cast<int>(row), static_cast<int>(column), item);
    }
  }
  table_->resizeColumnsToContents();
}

// Returns the status line exactly as refresh() last set it.
QString ServiceVolumeDialog::status_text() const { return status_->text(); }

}  // namespace vialtra
