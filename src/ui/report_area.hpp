// A window's results area: the report's lines in a plain-text editor the user can also edit.
#pragma once

#include <QElapsedTimer>
#include <QtGlobal>

#include "report.hpp"

class QPlainTextEdit;
class QWidget;

namespace vialtra {

/// Writes a report into a QPlainTextEdit: one edit per appended block of lines.
/// While a handler appends block after block and lets events through in between, the
/// area repaints at most once per display frame; it shows its last state at the latest
/// when the ReportArea goes out of scope.
class ReportArea final : public ResultReport {
 public:
  explicit ReportArea(QPlainTextEdit& editor) : editor_(editor) {}
  ~ReportArea() override;
  ReportArea(const ReportArea&) = delete;
  ReportArea& operator=(const ReportArea&) = delete;

  void clear() override;
  void append(std::span<const std::string> lines) override;

 private:
  void pace_repaints();
  void set_holding(bool holding);

  QPlainTextEdit& editor_;
  QElapsedTimer since_shown_;
  bool holding_ = false;
};

/// Creates the read-write results area with the report's font and tab stops (pixels).
QPlainTextEdit* make_results_area(QWidget& parent, const char* object_name, qreal tab_stop = 44);

/// The lines the results area holds now (an empty area holds none).
ReportLines report_lines(const QPlainTextEdit& editor);

}  // namespace vialtra
