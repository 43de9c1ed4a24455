// Services that answer every tone, message and dialog at once, in silence: for benchmarks and tools.
#pragma once

#include "services.hpp"
#include "silent_feedback.hpp"

namespace vialtra::testing {

class SilentServices final : public SilentFeedbackOf<Services> {
 public:
  void error_box(const QString&) override {}
  QString open_file_name(QWidget*, const FileFilter&) override { return {}; }
  QString save_file_name(QWidget*, const FileFilter&, const QString&) override { return {}; }
  void open_url(const QUrl&) override {}
  void print(QWidget*, const QString&, const std::function<void(QPagedPaintDevice&)>&) override {}
  void copy_to_clipboard(const QString&, const QString&) override {}
};

}  // namespace vialtra::testing
