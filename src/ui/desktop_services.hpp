// The services of a real desktop: ALSA tones, Qt message boxes, file dialogs, printing and the clipboard.
#pragma once

#include <memory>

#include "services.hpp"

namespace vialtra {

// TonePlayer is only forward-declared here, so the std::unique_ptr member needs the destructor
// defined where the type is complete.
class TonePlayer;

// This class implements Services with Qt dialogs, the clipboard, the system URL handler and a tone
// player.
class DesktopServices final : public Services {
 public:
  DesktopServices();
  // The destructor is declared here and defaulted in the source file, where TonePlayer is
  // complete, so that std::unique_ptr can delete it.
  ~DesktopServices() override;

  void play(std::span<const Tone> tones) override;
  void message_box(const std::string& text) override;
  void error_box(const QString& text) override;
  QString open_file_name(QWidget* parent, const FileFilter& filter) override;
  QString save_file_name(QWidget* parent, const FileFilter& filter, const QString& proposed_name) override;
  void open_url(const QUrl& address) override;
  void print(QWidget* parent, const QString& title, const std::function<void(QPagedPaintDevice&)>& paint) override;
  void copy_to_clipboard(const QString& html, const QString& text) override;
  UnsavedChoice ask_unsaved_changes(QWidget* parent, const QString& document) override;
  std::optional<QString> ask_text(QWidget* parent, const QString& title, const QString& label,
                                  const QString& proposed) override;
  std::optional<QString> ask_item(QWidget* parent, const QString& title, const QString& label, const QStringList& items,
                                  bool editable) override;

 private:
  // This member is the sole owner of the tone player, which is made in the constructor.
  std::unique_ptr<TonePlayer> tones_;
};

}  // namespace vialtra
