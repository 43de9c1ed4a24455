// Services for benchmarks: every tone, message and dialog answered at once, in silence.
#pragma once

#include "services.hpp"

namespace vialtra {

class SilentServices final : public Services {
 public:
  void play(std::span<const Tone>) override {}
  void message_box(const std::string&) override {}
  void error_box(const QString&) override {}
  QString open_file_name(QWidget*, const FileFilter&) override { return {}; }
  QString save_file_name(QWidget*, const FileFilter&, const QString&) override { return {}; }
  void open_url(const QUrl&) override {}
};

}  // namespace vialtra
