// Where a file opens: an intersection file in the editor, a study file's one analysis in its
// calculator's window, a study of several in the study window.
#include "file_router.hpp"

#include <QFileInfo>

#include "Autostrade_Extraurbane.hpp"
#include "Intersezione_NonSemaforizzata.hpp"
#include "Intersezione_Semaforizzata.hpp"
#include "Ramp.hpp"
#include "Rotatori.hpp"
#include "Strade_ExtraurbaneSecondarie.hpp"
#include "ZoneDiScambi.hpp"
#include "window_document.hpp"
#include "error_text.hpp"
#include "recent_files.hpp"
#include "study_document.hpp"
#include "study_file.hpp"
#include "study_window.hpp"

namespace vialtra {

FileRouter::FileRouter(const Windows& windows, Services& services, RecentFiles& recent, StudyDocument& study,
                       std::function<StudyWindow&()> study_window)
    : windows_(windows), services_(services), recent_(recent), study_(study), study_window_(std::move(study_window)) {}

QWidget* FileRouter::window_of(std::string_view key) const {
  const struct {
    std::string_view key;
    QWidget* window;
  } kWindows[] = {
      // clang-format off
      {"motorway", windows_.motorway},        {"two_lane_road", windows_.two_lane_road},
      {"ramps", windows_.ramps},              {"weaving", windows_.weaving},
      {"stop_controlled", windows_.stop_controlled}, {"roundabout", windows_.roundabout},
      {"signalized", windows_.signalized},
      // clang-format on
  };
  for (const auto& entry : kWindows) {
    if (entry.key == key) return entry.window;
  }
  return nullptr;
}

void FileRouter::show_calculator(QWidget& window) const {
  // The editor is only ever seen with its rows numbered, as the main menu opens it.
  if (&window == windows_.signalized) signal::number_rows(windows_.signalized->model());
  window.show();
  window.raise();
  window.activateWindow();
}

void FileRouter::show_study() const {
  StudyWindow& window = study_window_();
  window.show();
  window.raise();
  window.activateWindow();
}

void FileRouter::open(const QString& path, QWidget* from) {
  QWidget& editor = *windows_.signalized;
  AnalysisDocument& editor_document = *analysis_document_of(editor);
  if (editor_document.controls().is_own_file(path)) {
    if (editor_document.open_own_file(path)) show_calculator(editor);
    return;
  }
  documents::Study study;
  try {
    study = documents::open_study(local_path(path));
  } catch (const documents::DocumentError& error) {
    services_.error_box(QString::fromStdString(error_box_text(error.what())));
    if (!QFileInfo::exists(path)) recent_.remove(path);
    return;
  }
  if (study.analyses.size() == 1) {
    QWidget* window = window_of(study.analyses.front().calculator);
    if (window != nullptr && analysis_document_of(*window)->take_file(path, study)) show_calculator(*window);
    return;
  }
  if (!study_.take(path, std::move(study), from)) return;
  // A calculator window is modal: it gives way to the study it opened.
  if (from != nullptr && analysis_document_of(*from) != nullptr) from->close();
  show_study();
}

void FileRouter::open_study_analysis(AnalysisId id) {
  const documents::Analysis* analysis = study_.model().analysis(id);
  if (analysis == nullptr) return;
  QWidget* window = window_of(analysis->calculator);
  if (window != nullptr && analysis_document_of(*window)->hold_study_analysis(id)) show_calculator(*window);
}

}  // namespace vialtra
