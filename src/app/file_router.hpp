// Where a file opens: an intersection file in the editor, a study file's one analysis in its
// calculator's window, a study of several in the study window.
#pragma once

#include <QString>

#include <functional>

#include "study_model.hpp"
#include "windows.hpp"

class QWidget;

namespace vialtra {

class RecentFiles;
class Services;
class StudyDocument;
class StudyWindow;

class FileRouter {
 public:
  FileRouter(const Windows& windows, Services& services, RecentFiles& recent, StudyDocument& study,
             std::function<StudyWindow&()> study_window);

  /// @brief Opens the file where it belongs, asked for from the window `from` (none: the command line).
  /// A file that cannot be read is refused with the reason in the error box, and nothing changes.
  void open(const QString& path, QWidget* from);
  /// Opens the study's analysis in its calculator's window, which from then on sends its changes back.
  void open_study_analysis(AnalysisId id);

  /// The calculator window of a registry key; null for an unknown key.
  QWidget* window_of(std::string_view key) const;
  /// Shows a calculator window as the main menu opens it, without its chime.
  void show_calculator(QWidget& window) const;
  /// Shows the study window.
  void show_study() const;

 private:
  const Windows& windows_;
  Services& services_;
  RecentFiles& recent_;
  StudyDocument& study_;
  std::function<StudyWindow&()> study_window_;
};

}  // namespace vialtra
