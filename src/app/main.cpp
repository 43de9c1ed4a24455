// Start-up: create every window once, in order, show the main menu and run the event loop.
#include <QApplication>

#include "MenuGE.hpp"
#include "desktop_services.hpp"
#include "program.hpp"

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  vialtra::prepare_application(application);
  vialtra::DesktopServices services;
  vialtra::Program program(services);
  program.windows().menu->show();
  return QApplication::exec();
}
