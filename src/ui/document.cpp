// What every document shares: its file, whether it changed since it was saved, the question
// before changes are lost, and the window title that shows both.
#include "document.hpp"

#include <QFileInfo>
#include <QWidget>

#include "services.hpp"

namespace vialtra {

Document::Document(Services& services, QObject* parent) : QObject(parent), services_(services) {}

bool Document::may_discard_changes(QWidget* parent) {
  if (!modified_) return true;
  switch (services_.ask_unsaved_changes(parent, display_name())) {
    case UnsavedChoice::Save: return save(parent);
    case UnsavedChoice::Discard: return true;
    case UnsavedChoice::Cancel: return false;
  }
  return false;
}

void Document::set_file_path(const QString& path) {
  if (path == file_path_) return;
  file_path_ = path;
  emit state_changed();
}

void Document::set_modified(bool modified) {
  if (modified == modified_) return;
  modified_ = modified;
  emit state_changed();
}

void show_document_title(QWidget& window, const Document& document, const QString& title) {
  // A "[*]" of the file's own name would be taken for the marker.
  const QString file =
      QFileInfo(document.file_path()).fileName().replace(QStringLiteral("[*]"), QStringLiteral("[ * ]"));
  window.setWindowTitle(document.file_path().isEmpty() ? title + QStringLiteral("[*]")
                                                       : file + QStringLiteral("[*] – ") + title);
  window.setWindowModified(document.is_modified());
}

}  // namespace vialtra
