// Services that answer every tone, message and dialog at once, in silence: for benchmarks and tools.
#pragma once

#include "services.hpp"
#include "silent_feedback.hpp"

namespace vialtra::testing {

// Every override does nothing and returns an empty value, except the unsaved-changes question,
// which always answers Discard.
class SilentServices final : public SilentFeedbackOf<Services> {
 public:
  void error_box(const QString&) override {}
  // The file dialogs return an empty name, so no file is ever chosen.
  QString open_file_name(QWidget*, const FileFilter&) override { return {}; }
  QString save_file_name(QWidget*, const FileFilter&, const QString&) override { return {}; }
  void open_url(const QUrl&) override {}
  void print(QWidget*, const QString&, const std::function<void(QPagedPaintDevice&)>&) override {}
  void copy_to_clipboard(const QString&, const QString&) override {}
  // Discard lets a close or a new analysis go on without saving and without waiting.
  UnsavedChoice ask_unsaved_changes(QWidget*, const QString&) override { return UnsavedChoice::Discard; }
  // Both questions answer with an empty optional, so no text or item is ever supplied.
  std::optional<QString> ask_text(QWidget*, const QString&, const QString&, const QString&) override { return {}; }
  std::optional<QString> ask_item(QWidget*, const QString&, const QString&, const QStringList&, bool) override {
    return {};
  }
};

}  // namespace vialtra::testing
