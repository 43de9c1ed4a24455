// What every document shares: its file, whether it changed since it was saved, the question
// before changes are lost, and the window title that shows both.
#pragma once

#include <QObject>
#include <QString>

class QWidget;

namespace vialtra {

class Services;

class Document : public QObject {
  Q_OBJECT

 public:
  Document(Services& services, QObject* parent);

  /// The file the document was opened from or saved to; empty for a new document.
  const QString& file_path() const { return file_path_; }
  /// Changed since it was opened, saved or begun.
  bool is_modified() const { return modified_; }
  /// What the title and the questions call it: the file's name, or a name of its own without one.
  virtual QString display_name() const = 0;

  /// @brief Before changes would be lost: asks whether to save them (when there are none, no
  /// question). True when the caller may go on: the changes were saved or the user let them go;
  /// false after "Annulla", or when the save did not happen.
  bool may_discard_changes(QWidget* parent);

  /// Writes the document to its file, asking for one when it has none; false when nothing was
  /// written (the user cancelled, or an error was shown).
  virtual bool save(QWidget* parent) = 0;

 signals:
  /// The file, the modified state or the name changed: the window's title follows.
  void state_changed();

 protected:
  Services& services() const { return services_; }
  void set_file_path(const QString& path);
  void set_modified(bool modified);

 private:
  Services& services_;
  QString file_path_;
  bool modified_ = false;
};

/// @brief Shows the document in its window's title: "FILE[*] – TITLE", or "TITLE[*]" for a document
/// without a file; the marker "*" shows while the document is modified.
void show_document_title(QWidget& window, const Document& document, const QString& title);

}  // namespace vialtra
