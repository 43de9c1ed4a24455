// The program's windows, created once in their fixed order and kept until the end.
#pragma once

#include <QString>

#include <memory>

#include "services.hpp"
#include "windows.hpp"

class QApplication;
class QWidget;

namespace vialtra {

class FileRouter;
class RecentFiles;
class StudyDocument;
class StudyWindow;

/// The application's name, version and look, set before any window exists.
void prepare_application(QApplication& application);

class Program {
 public:
  /// Creates every window: the main menu first (it forces the number settings), then the rest; each
  /// calculator window gets its analysis document and the menu its bar.
  explicit Program(Services& services);
  ~Program();
  Program(const Program&) = delete;
  Program& operator=(const Program&) = delete;

  const Windows& windows() const { return windows_; }

  /// The study open in the program.
  StudyDocument& study();
  /// The study window, created the first time it is needed.
  StudyWindow& study_window();
  RecentFiles& recent_files();
  /// Where files open: the command line's, the menus', the recent ones.
  FileRouter& files();
  /// @brief Opens a file given on the command line: an intersection file in the editor, a study file
  /// holding one analysis in its calculator's window, any other study in the study window.
  void open_file(const QString& path);
  /// Before the program ends: every window's changes that are not saved are asked about; false to go on.
  bool may_quit();

 private:
  Windows windows_;
  struct Owned;
  std::unique_ptr<Owned> owned_;
};

}  // namespace vialtra
