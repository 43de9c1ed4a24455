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

  void fit() { fit_columns(area_, gap_); }

 private:
  QPlainTextEdit& area_;
  qreal gap_;
  QTimer pending_;
};

}  // namespace

QList<qreal> column_tab_stops(const QStringList& lines, const QFontMetricsF& metrics, qreal gap, qreal narrowest) {
  const auto tabbed = [&lines](qsizetype line) {
    return line >= 0 && line < lines.size() && lines[line].contains(QLatin1Char('\t'));
  };
  QList<qreal> widest;  // of each column, over the entries that another entry follows
  for (qsizetype line = 0; line < lines.size(); ++line) {
    if (!tabbed(line - 1) && !tabbed(line + 1)) continue;  // no table: a heading, or a grade under its banner
    const QStringList entries = lines[line].split(QLatin1Char('\t'));
    if (widest.size() < entries.size() - 1) widest.resize(entries.size() - 1, 0);
    for (qsizetype column = 0; column + 1 < entries.size(); ++column) {
      widest[column] = std::max(widest[column], metrics.horizontalAdvance(entries[column]));
    }
  }
  QList<qreal> stops;
  qreal start = 0;
  for (qreal width : widest) {
    start += std::max(width + gap, narrowest);
    stops.append(start);
  }
  return stops;
}

void fit_columns(QPlainTextEdit& area, qreal gap, qreal narrowest) {
  QTextDocument& document = *area.document();
  const QStringList lines = document.toPlainText().split(QLatin1Char('\n'));
  QList<QTextOption::Tab> tabs;
  for (qreal stop : column_tab_stops(lines, QFontMetricsF(document.defaultFont()), gap, narrowest)) {
    tabs.append(QTextOption::Tab(stop, QTextOption::LeftTab));
  }
  QTextOption option = document.defaultTextOption();
  if (option.tabs() == tabs) return;  // a new option lays the whole text out again
  option.setTabs(tabs);
  document.setDefaultTextOption(option);
}

void keep_columns_apart(QPlainTextEdit& area, qreal gap) {
  auto* fitter = new ColumnFitter(area, gap);
  fitter->fit();
}

}  // namespace vialtra
