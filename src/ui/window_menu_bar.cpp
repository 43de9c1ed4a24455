// The menu bar of a window: its named menus, in a fixed order, which each feature extends.
#include "window_menu_bar.hpp"

#include <QAction>
#include <QBoxLayout>
#include <QMenu>
#include <QPalette>

#include "window_style.hpp"

namespace vialtra {
namespace {

struct MenuSpec {
  const char* name;   // object name, for tests and tools
  const char* title;  // with its Alt key
};

constexpr MenuSpec kMenus[] = {
    {"menu_File", "&File"},
    {"menu_Modifica", "&Modifica"},
    {"menu_Analisi", "&Analisi"},
    {"menu_Studio", "&Studio"},
};

constexpr int kMenuFontPixels = 12;

std::size_t index_of(WindowMenu which) { return static_cast<std::size_t>(which); }

}  // namespace

WindowMenuBar::WindowMenuBar(QWidget* window) : QMenuBar(window) {
  setObjectName(QStringLiteral("barra_menu"));
  setAccessibleName(QStringLiteral("Barra dei menu"));
  // The windows' own font, already loaded: the desktop's menu font would be looked up and loaded
  // for the bar alone.
  setFont(pixel_font(kMenuFontPixels));
  // The bar's titles are drawn in the button text colour, dark for the windows' light buttons: on the
  // windows' dark background they take the window text's.
  QPalette titles = palette();
  titles.setColor(QPalette::ButtonText, titles.color(QPalette::WindowText));
  setPalette(titles);
}

QMenu* WindowMenuBar::menu(WindowMenu which) {
  const std::size_t index = index_of(which);
  if (menus_[index] != nullptr) return menus_[index];
  auto* created = new QMenu(QString::fromUtf8(kMenus[index].title), this);
  created->setFont(font());
  created->setObjectName(QString::fromLatin1(kMenus[index].name));
  // Before the first menu to its right that exists already.
  QAction* before = nullptr;
  for (std::size_t later = index + 1; later < menus_.size() && before == nullptr; ++later) {
    if (menus_[later] != nullptr) before = menus_[later]->menuAction();
  }
  insertMenu(before, created);
  menus_[index] = created;
  if (which == WindowMenu::File) {
    // Separators between empty groups collapse, so the groups cost nothing until they are filled.
    for (QAction*& end : group_ends_) end = created->addSeparator();
  }
  return created;
}

QAction* WindowMenuBar::add_to_file(FileGroup group, QAction* action) {
  QMenu* file = menu(WindowMenu::File);
  file->insertAction(group_ends_[static_cast<std::size_t>(group)], action);
  return action;
}

QMenu* WindowMenuBar::add_submenu_to_file(FileGroup group, const QString& title) {
  auto* submenu = new QMenu(title, menu(WindowMenu::File));
  add_to_file(group, submenu->menuAction());
  return submenu;
}

int WindowMenuBar::height_in_window() const { return isNativeMenuBar() ? 0 : sizeHint().height(); }

WindowMenuBar* install_menu_bar(QWidget& window, QBoxLayout& layout) {
  auto* bar = new WindowMenuBar(&window);
  layout.setMenuBar(bar);
  return bar;
}

WindowMenuBar* menu_bar_of(const QWidget& window) {
  return window.findChild<WindowMenuBar*>(QString(), Qt::FindDirectChildrenOnly);
}

}  // namespace vialtra
