// Everything a window says to the user through the operating system, behind one interface.
#pragma once

#include <QString>
#include <QStringList>
#include <QUrl>

#include <functional>
#include <optional>

#include "feedback.hpp"

class QPagedPaintDevice;
class QWidget;

namespace vialtra {

/// What a file dialog offers: its description, pattern and default extension.
struct FileFilter {
  QString description;     ///< e.g. "Impianto semaforico"
  QString pattern;         ///< e.g. "*.sem"
  QString default_suffix;  ///< e.g. "sem"
  QString title = {};      ///< the dialog's title; empty for the platform's own
};

/// What the user answers when changes that are not saved would be lost.
enum class UnsavedChoice { Save, Discard, Cancel };

/// Windows receive this interface; the program passes the desktop implementation,
/// tests a fake that records every call and answers from a script.
class Services : public Feedback {
 public:
  /// Shows the message of an error that ended a handler, with an error sign.
  virtual void error_box(const QString& text) = 0;
  /// Asks for an existing file; an empty text when the user cancels.
  virtual QString open_file_name(QWidget* parent, const FileFilter& filter) = 0;
  /// Asks for a file to write, proposing a name and asking before overwriting;
  /// an empty text when the user cancels.
  virtual QString save_file_name(QWidget* parent, const FileFilter& filter, const QString& proposed_name) = 0;
  /// Opens a web address in the default browser.
  virtual void open_url(const QUrl& address) = 0;
  /// Prints a document after the print dialog with its preview; `paint` draws every page on the
  /// printer, for the preview and for the print alike. Nothing is printed when the user cancels.
  virtual void print(QWidget* parent, const QString& title, const std::function<void(QPagedPaintDevice&)>& paint) = 0;
  /// Puts a report on the clipboard as rich text (an HTML table) and as plain text (tab-separated).
  virtual void copy_to_clipboard(const QString& html, const QString& text) = 0;
  /// Asks whether to save the changes of `document` (a file or window name) before they are lost.
  virtual UnsavedChoice ask_unsaved_changes(QWidget* parent, const QString& document) = 0;
  /// Asks for a line of text, proposing `proposed`; none when the user cancels.
  virtual std::optional<QString> ask_text(QWidget* parent, const QString& title, const QString& label,
                                          const QString& proposed) = 0;
  /// Asks to choose one of `items` (the first proposed), or to type another when `editable`; none when the
  /// user cancels.
  virtual std::optional<QString> ask_item(QWidget* parent, const QString& title, const QString& label,
                                          const QStringList& items, bool editable) = 0;
};

}  // namespace vialtra
