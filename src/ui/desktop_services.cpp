// The services of a real desktop: ALSA tones, Qt message boxes, file dialogs, printing and the clipboard.
#include "desktop_services.hpp"

#include <QApplication>
#include <QClipboard>
#include <QDesktopServices>
#include <QFileDialog>
#include <QInputDialog>
#include <QMessageBox>
#include <QMimeData>
#include <QPrintPreviewDialog>
#include <QPrinter>

#include <exception>

#include "tone_player.hpp"

namespace vialtra {
namespace {

// Builds the "description (pattern)" form that QFileDialog parses as one filter; for example,
// "Progetti" with "*.xyz" gives "Progetti (*.xyz)".
QString dialog_filter(const FileFilter& filter) {
  return filter.description + QStringLiteral(" (") + filter.pattern + QStringLiteral(")");
}

}  // namespace

// A single tone player is made with the services and lives exactly as long as they do; play only
// forwards to it.
DesktopServices::DesktopServices() : tones_(std::make_unique<TonePlayer>()) {}
DesktopServices::~DesktopServices() = default;

void DesktopServices::play(std::span<const Tone> tones) { tones_->play(tones); }

void DesktopServices::message_box(const std::string& text) {
  // The box belongs to the active window, if any, and exec keeps it modal until Ok.
  QMessageBox box(QMessageBox::NoIcon, QApplication::applicationName(), QString::fromStdString(text), QMessageBox::Ok,
                  QApplication::activeWindow());
  box.exec();
}

void DesktopServices::error_box(const QString& text) {
  QMessageBox box(QMessageBox::Critical, QApplication::applicationName(), text, QMessageBox::Ok,
                  QApplication::activeWindow());
  box.exec();
}

QString DesktopServices::open_file_name(QWidget* parent, const FileFilter& filter) {
  // QFileDialog returns an empty string when the user cancels, and the caller receives that as is.
  return QFileDialog::getOpenFileName(parent, QString(), QString(), dialog_filter(filter));
}

QString DesktopServices::save_file_name(QWidget* parent, const FileFilter& filter, const QString& proposed_name) {
  QFileDialog dialog(parent, filter.title, proposed_name, dialog_filter(filter));
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  dialog.setDefaultSuffix(filter.default_suffix);
  // With the option cleared, the dialog asks before overwriting an existing file. The default
  // suffix is added when the typed name has none.
  dialog.setOption(QFileDialog::DontConfirmOverwrite, false);
  // A cancelled dialog, or one with no selection, returns an empty string.
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
  return dialog.selectedFiles().constFirst();
}

void DesktopServices::open_url(const QUrl& address) { QDesktopServices::openUrl(address); }

void DesktopServices::print(QWidget* parent, const QString& title,
                            const std::function<void(QPagedPaintDevice&)>& paint) {
  QPrinter printer(QPrinter::HighResolution);
  printer.setDocName(title);
  QPrintPreviewDialog preview(&printer, parent);
  preview.setWindowTitle(title);
  QString failure;
  // The preview may ask for painting several times. Each exception is caught inside the slot, so
  // none crosses Qt's event loop, and the message of the latest failure is kept for after the
  // dialog closes.
  QObject::connect(&preview, &QPrintPreviewDialog::paintRequested, &preview, [&](QPrinter* target) {
    try {
      paint(*target);
    } catch (const std::exception& error) {
      failure = QString::fromUtf8(error.what());
    }
  });
  preview.exec();
  // The error is shown once, only after the preview has closed.
  if (!failure.isEmpty()) error_box(failure);
}

void DesktopServices::copy_to_clipboard(const QString& html, const QString& text) {
  auto* data = new QMimeData;
  data->setHtml(html);
  data->setText(text);
  QGuiApplication::clipboard()->setMimeData(data);  // the clipboard takes the data over
}

UnsavedChoice DesktopServices::ask_unsaved_changes(QWidget* parent, const QString& document) {
  QMessageBox box(QMessageBox::Warning, QApplication::applicationName(),
                  QStringLiteral("Le modifiche a «%1» non sono salvate.").arg(document),
                  QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel, parent);
  box.setInformativeText(QStringLiteral("Salvarle prima di continuare?"));
  box.setDefaultButton(QMessageBox::Save);
  // Closing the box or pressing Escape lands in the default branch and counts as Cancel.
  switch (box.exec()) {
    case QMessageBox::Save: return UnsavedChoice::Save;
    case QMessageBox::Discard: return UnsavedChoice::Discard;
    default: return UnsavedChoice::Cancel;
  }
}

std::optional<QString> DesktopServices::ask_text(QWidget* parent, const QString& title, const QString& label,
                                                 const QString& proposed) {
  bool accepted = false;
  const QString text = QInputDialog::getText(parent, title, label, QLineEdit::Normal, proposed, &accepted);
  // std::nullopt tells a cancel apart from an accepted empty text.
  if (!accepted) return std::nullopt;
  return text;
}

std::optional<QString> DesktopServices::ask_item(QWidget* parent, const QString& title, const QString& label,
                                                 const QStringList& items, bool editable) {
  bool accepted = false;
  // The first item starts selected; with editable true the user may also type an item not in the
  // list.
  const QString item = QInputDialog::getItem(parent, title, label, items, 0, editable, &accepted);
  if (!accepted) return std::nullopt;
  return item;
}

}  // namespace vialtra
