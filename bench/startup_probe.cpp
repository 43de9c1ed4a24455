// The program's start-up as its main() runs it, ended after the main menu's first paint;
// bench/startup.sh measures it beside bare_startup.cpp.
#include <QApplication>

#include "MenuGE.hpp"
#include "desktop_services.hpp"
#include "first_paint.hpp"
#include "program.hpp"

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  vialtra::prepare_application(application);
  vialtra::DesktopServices services;
  vialtra::Program program(services);
  new vialtra::EndAfterFirstPaint(*program.windows().menu);
  program.windows().menu->show();
  return QApplication::exec();
}
