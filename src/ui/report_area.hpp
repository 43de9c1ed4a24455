// A window's results area: the report's lines in a plain-text editor the user can also edit.
#pragma once

#include <QtGlobal>

#include "report.hpp"

class QPlainTextEdit;
class QWidget;

namespace vialtra {

/// Writes a report into a QPlainTextEdit. The first block appended in a display frame
/// (about 16 ms) shows at once; blocks appended later in the same frame wait and show
/// together, in one edit, at the next frame, so that a handler that appends block after
/// block and lets events through in between repaints the area at most once per frame.
/// Everything appended shows at the latest when the ReportArea goes out of scope.
class ReportArea final : public ResultReport {
 public:
  explicit ReportArea(QPlainTextEdit& editor) : editor_(editor) {}
  ~ReportArea() override;
  ReportArea(const ReportArea&) = delete;
  ReportArea& operator=(const ReportArea&) = delete;

  void clear() override;
  void append(std::span<const std::string> lines) override;

 private:
  QPlainTextEdit& editor_;
};

/// How much of a long run a results area keeps: its first lines and its latest ones.
struct AreaBound {
  int first_lines;
  int last_lines;
};

/// @brief Bounds the area, so that a run of any length holds a fixed amount of text: once it
/// holds more than first + 1 + last lines, those between its first `first_lines` and its last
/// `last_lines` give way to one line "[... N righe omesse ...]", N counting every line left out
/// since the area was last cleared. The cut moves to the nearest boundaries of appended blocks
/// within those kept, so that the blocks on either side stay whole. A bounded area keeps no undo
/// history, which would hold every line.
void bound_results_area(QPlainTextEdit& editor, AreaBound bound);

/// Creates the read-write results area with the report's font and tab stops (pixels).
QPlainTextEdit* make_results_area(QWidget& parent, const char* object_name, qreal tab_stop = 44);

/// The lines the results area holds, blocks still waiting for their frame included
/// (an empty area holds none).
ReportLines report_lines(const QPlainTextEdit& editor);

}  // namespace vialtra
