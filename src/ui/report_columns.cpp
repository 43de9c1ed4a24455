// Tab stops that keep a report's columns apart, measured from the text the report holds.
#include "report_columns.hpp"

#include <QFontMetricsF>
#include <QPlainTextEdit>
#include <QTextDocument>
#include <QTextOption>
#include <QTimer>

#include <algorithm>

namespace vialtra {
namespace {

// Refits the stops after the text changed: several changes in one pass of the event loop (a
// report written block by block) measure the text once.
class ColumnFitter final : public QObject {
 public:
  ColumnFitter(QPlainTextEdit& area, qreal gap) : QObject(&area), area_(area), gap_(gap) {
    pending_.setSingleShot(true);
    pending_.setInterval(0);
    connect(&pending_, &QTimer::timeout, this, &ColumnFitter::fit);
    connect(&area, &QPlainTextEdit::textChanged, &pending_, qOverload<>(&QTimer::start));
  }

  void fit() {
    QTextDocument& document = *area_.document();
    const QStringList lines = document.toPlainText().split(QLatin1Char('\n'));
    QList<QTextOption::Tab> tabs;
    for (qreal stop : column_tab_stops(lines, QFontMetricsF(document.defaultFont()), gap_)) {
      tabs.append(QTextOption::Tab(stop, QTextOption::LeftTab));
    }
    QTextOption option = document.defaultTextOption();
    if (option.tabs() == tabs) return;  // a new option lays the whole text out again
    option.setTabs(tabs);
    document.setDefaultTextOption(option);
  }

 private:
  QPlainTextEdit& area_;
  qreal gap_;
  QTimer pending_;
};

}  // namespace

QList<qreal> column_tab_stops(const QStringList& lines, const QFontMetricsF& metrics, qreal gap) {
  QList<qreal> widest;  // of each column, over the entries that another entry follows
  for (const QString& line : lines) {
    const QStringList entries = line.split(QLatin1Char('\t'));
    if (widest.size() < entries.size() - 1) widest.resize(entries.size() - 1, 0);
    for (qsizetype column = 0; column + 1 < entries.size(); ++column) {
      widest[column] = std::max(widest[column], metrics.horizontalAdvance(entries[column]));
    }
  }
  QList<qreal> stops;
  qreal start = 0;
  for (qreal width : widest) {
    start += width + gap;
    stops.append(start);
  }
  return stops;
}

void keep_columns_apart(QPlainTextEdit& area, qreal gap) {
  auto* fitter = new ColumnFitter(area, gap);
  fitter->fit();
}

}  // namespace vialtra
