// The menu bar of a window: its named menus, in a fixed order, which each feature extends.
#pragma once

#include <QMenuBar>

#include <array>

class QAction;
class QBoxLayout;
class QMenu;

namespace vialtra {

/// The menus of a window's bar, left to right: "File", "Modifica", "Analisi", "Studio".
enum class WindowMenu { File, Edit, Analysis, Study };

/// The groups of the File menu, top to bottom, each closed by a separator line.
enum class FileGroup {
  Open,    ///< Nuova analisi, Apri..., File recenti
  Save,    ///< Salva, Salva con nome..., Aggiungi allo studio
  Output,  ///< what leaves the program: export, print
  Window,  ///< Chiudi, Esci
};

/// A window's menu bar. Each feature adds its actions to a named menu, or to a group of the File
/// menu, so every window shows its commands in the same places; a menu appears on the bar when it
/// is first asked for, in its place among the others.
class WindowMenuBar final : public QMenuBar {
  Q_OBJECT

 public:
  explicit WindowMenuBar(QWidget* window);

  /// The menu, created in its place on the bar the first time it is asked for.
  QMenu* menu(WindowMenu which);
  /// Adds the action at the end of a group of the File menu; returns it.
  QAction* add_to_file(FileGroup group, QAction* action);
  /// A submenu at the end of a group of the File menu.
  QMenu* add_submenu_to_file(FileGroup group, const QString& title);

  /// The height the bar takes in its window: none where the desktop shows menus in a bar of its own.
  int height_in_window() const;

 private:
  std::array<QMenu*, 4> menus_{};
  std::array<QAction*, 4> group_ends_{};  // the separator closing each group of the File menu
};

/// @brief Puts a new menu bar above what the layout holds: the window grows by the bar, and what
/// the layout holds keeps its place and size below it.
WindowMenuBar* install_menu_bar(QWidget& window, QBoxLayout& layout);

/// The window's menu bar; null for a window without one.
WindowMenuBar* menu_bar_of(const QWidget& window);

}  // namespace vialtra
