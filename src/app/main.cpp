// Start-up: create every window once, in order, show the main menu and run the event loop.
#include <QApplication>

#include "MenuGE.hpp"
#include "desktop_services.hpp"
#include "program.hpp"
#include "qt_translations.hpp"
#include "window_style.hpp"

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  QApplication::setApplicationName(QStringLiteral("Vialtra"));
  QApplication::setApplicationVersion(QStringLiteral("1.0.0"));
  vialtra::apply_application_style(application);
  vialtra::install_qt_translations(application);

  vialtra::DesktopServices services;
  vialtra::Program program(services);
  program.windows().menu->show();
  return QApplication::exec();
}
