// The files opened and saved last, kept between runs, for the "File recenti" menus.
#include "recent_files.hpp"

#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QMenu>
#include <QSettings>

namespace vialtra {
namespace {

const QString kSettingsKey = QStringLiteral("recentFiles");

QString absolute(const QString& path) { return QFileInfo(path).absoluteFilePath(); }

}  // namespace

QStringList RecentFiles::files() {
  load();
  return files_;
}

// The path is made absolute first, so that different spellings of one file make one entry. E.g.
// list [a, b, c] and add b: removeAll gives [a, c], prepend gives [b, a, c], then the list is
// trimmed to kMaxFiles and stored.
void RecentFiles::add(const QString& path) {
  load();
  const QString file = absolute(path);
  files_.removeAll(file);
  files_.prepend(file);
  while (files_.size() > kMaxFiles) files_.removeLast();
  store();
}

void RecentFiles::remove(const QString& path) {
  load();
  // The settings are written only when an entry was actually dropped.
  if (files_.removeAll(absolute(path)) > 0) store();
}

void RecentFiles::follow_in(QMenu& menu, std::function<void(const QString&)> open) {
  // The menu is rebuilt every time it is about to show, so it reflects any add or remove made
  // since it last opened.
  connect(&menu, &QMenu::aboutToShow, this, [this, &menu, open] {
    menu.clear();
    const QStringList list = files();
    if (list.isEmpty()) menu.addAction(QStringLiteral("(nessuno)"))->setEnabled(false);
    for (qsizetype index = 0; index < list.size(); ++index) {
      const QString path = list[index];
      // "&1 studio.vialtra  (/home/anna/studi)": the number is the entry's key.
      QAction* entry = menu.addAction(
          QStringLiteral("&%1 %2  (%3)")
              .arg(index + 1)
              .arg(QFileInfo(path).fileName(), QDir::toNativeSeparators(QFileInfo(path).absolutePath())));
      entry->setObjectName(QStringLiteral("recente_%1").arg(index + 1));
      entry->setData(path);
      // Each entry's handler holds its own copy of the path, independent of the list read for this
      // showing.
      connect(entry, &QAction::triggered, this, [open, path] { open(path); });
    }
  });
}

void RecentFiles::load() {
  // Settings are read only once per object. After that, files_ is the list, and store writes it
  // back whole.
  if (loaded_) return;
  loaded_ = true;
  // A stored list longer than kMaxFiles is trimmed to its newest entries.
  files_ = QSettings().value(kSettingsKey).toStringList();
  while (files_.size() > kMaxFiles) files_.removeLast();
}

void RecentFiles::store() { QSettings().setValue(kSettingsKey, files_); }

}  // namespace vialtra
