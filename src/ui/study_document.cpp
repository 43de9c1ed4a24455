// The study open in the program: its table, its file, and the commands that open and save it.
#include "study_document.hpp"

#include <QFile>
#include <QFileInfo>

#include "error_text.hpp"
#include "qt_text.hpp"
#include "recent_files.hpp"
#include "services.hpp"
#include "study_file.hpp"

namespace vialtra {

// No title is given, so the file dialogs use the platform's own.
FileFilter study_file_filter() {
  return {qt_text(documents::kStudyFileDescription), QStringLiteral("*.") + qt_text(documents::kStudyFileExtension),
          qt_text(documents::kStudyFileExtension)};
}

// encodeName gives the file name in the file system's local encoding, so names with accented
// letters reach the standard file functions as the right bytes.
std::string local_path(const QString& file_name) { return QFile::encodeName(file_name).toStdString(); }

namespace {

// A new study has the default name, one first scenario and no analyses.
documents::Study empty_study() {
  return {std::string(documents::kNewStudyName), {std::string(documents::kFirstScenario)}, {}};
}

}  // namespace

StudyDocument::StudyDocument(Services& services, RecentFiles& recent, QObject* parent)
    : Document(services, parent), recent_(recent), model_(this) {
  model_.set_study(empty_study());
  // Any edit marks the study modified and announces it, because the title and display name both
  // come from the study's name.
  connect(&model_, &StudyModel::edited, this, [this] {
    set_modified(true);
    emit state_changed();  // the name may have changed
  });
}

QString StudyDocument::display_name() const {
  // A study never saved is shown by its own name; a saved one by its file name, without the
  // folder.
  return file_path().isEmpty() ? QString::fromStdString(model_.study().name) : QFileInfo(file_path()).fileName();
}

QString StudyDocument::title() const {
  return QStringLiteral("Studio «%1»").arg(QString::fromStdString(model_.study().name));
}

void StudyDocument::new_study(QWidget* parent) {
  if (!may_discard_changes(parent)) return;
  model_.set_study(empty_study());
  set_file_path({});
  set_modified(false);
  emit state_changed();
}

void StudyDocument::open(QWidget* parent) {
  const QString path = services().open_file_name(parent, study_file_filter());
  if (!path.isEmpty()) open_file(path, parent);
}

// On a read error the error box shows it and false is returned. The file is dropped from the
// recent list only when it no longer exists; other failures keep it.
bool StudyDocument::open_file(const QString& path, QWidget* parent) {
  documents::Study study;
  try {
    study = documents::open_study(local_path(path));
  } catch (const documents::DocumentError& error) {
    services().error_box(QString::fromStdString(error_box_text(error.what())));
    if (!QFileInfo::exists(path)) recent_.remove(path);
    return false;
  }
  // The user is asked about unsaved changes only after the file has been read, so a file that
  // cannot be opened never prompts.
  return take(path, std::move(study), parent);
}

bool StudyDocument::take(const QString& path, documents::Study study, QWidget* parent) {
  if (!may_discard_changes(parent)) return false;
  model_.set_study(std::move(study));
  set_file_path(path);
  set_modified(false);
  recent_.add(path);
  emit state_changed();
  return true;
}

bool StudyDocument::save(QWidget* parent) {
  if (file_path().isEmpty()) return save_as(parent);
  return write_to(file_path(), parent);
}

bool StudyDocument::save_as(QWidget* parent) {
  // A study never saved proposes its display name; a saved one proposes its full path.
  const QString proposed = file_path().isEmpty() ? display_name() : file_path();
  const QString path = services().save_file_name(parent, study_file_filter(), proposed);
  if (path.isEmpty()) return false;
  return write_to(path, parent);
}

// On failure the path and modified flag are left as they were, so the study still counts as
// unsaved.
bool StudyDocument::write_to(const QString& path, QWidget*) {
  try {
    documents::save_study(local_path(path), model_.study());
  } catch (const documents::DocumentError& error) {
    services().error_box(QString::fromStdString(error_box_text(error.what())));
    return false;
  }
  set_file_path(path);
  set_modified(false);
  recent_.add(path);
  return true;
}

}  // namespace vialtra
