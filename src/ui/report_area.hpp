// A window's results area: the report's lines in a plain-text editor the user can also edit.
#pragma once

#include "report.hpp"

class QPlainTextEdit;
class QWidget;

namespace vialtra {

/// Writes a report into a QPlainTextEdit: one edit per appended block of lines.
class ReportArea final : public ResultReport {
 public:
  explicit ReportArea(QPlainTextEdit& editor) : editor_(editor) {}
  void clear() override;
  void append(std::span<const std::string> lines) override;

 private:
  QPlainTextEdit& editor_;
};

/// Creates the read-write results area with the report's font and tab stops.
QPlainTextEdit* make_results_area(QWidget& parent, const char* object_name);

/// The lines the results area holds now (an empty area holds none).
ReportLines report_lines(const QPlainTextEdit& editor);

}  // namespace vialtra
