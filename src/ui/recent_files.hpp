// The files opened and saved last, kept between runs, for the "File recenti" menus.
#pragma once

#include <QObject>
#include <QStringList>

#include <functional>

class QMenu;

namespace vialtra {

/// One list for the whole program, newest first, kept in the user's settings (QSettings, key
/// "recentFiles") and read the first time it is needed, so that starting costs nothing.
class RecentFiles final : public QObject {
  Q_OBJECT

 public:
  static constexpr int kMaxFiles = 8;

  /// The files, newest first, as absolute paths.
  QStringList files();
  /// Puts the file first (once), dropping the oldest beyond kMaxFiles.
  void add(const QString& path);
  /// Drops the file, e.g. one that can no longer be opened.
  void remove(const QString& path);

  /// Fills a "File recenti" menu each time it is about to show: one entry per file, numbered for the
  /// keyboard, that calls `open` with the file's path; a disabled "(nessuno)" when the list is empty.
  void follow_in(QMenu& menu, std::function<void(const QString&)> open);

 private:
  void load();
  void store();

  bool loaded_ = false;
  QStringList files_;
};

}  // namespace vialtra
