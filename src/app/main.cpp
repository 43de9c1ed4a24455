// Start-up: create every window once, in order, show the main menu, open the file given on the
// command line (vialtra FILE), and run the event loop.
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
  // The file the desktop opens with the program, or the first one named (Qt's own options are gone).
  const QStringList arguments = QApplication::arguments();
  if (arguments.size() > 1) program.open_file(arguments.at(1));
  return QApplication::exec();
}
