// Start-up as the program does it, ending after the main menu's first paint: the run whose
// instructions callgrind counts (README: measuring start-up).
#include <QApplication>
#include <QEvent>
#include <QTimer>

#include "MenuGE.hpp"
#include "program.hpp"
#include "silent_services.hpp"
#include "window_style.hpp"

namespace {

// Ends the event loop once the watched widget has been painted.
class QuitAfterPaint final : public QObject {
 public:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Paint) QTimer::singleShot(0, qApp, &QCoreApplication::quit);
    return false;
  }
};

}  // namespace

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  vialtra::apply_application_style(application);
  vialtra::testing::SilentServices services;
  vialtra::Program program(services);
  QuitAfterPaint quit;
  QWidget* menu = program.windows().menu;
  menu->installEventFilter(&quit);
  menu->show();
  return QApplication::exec();
}
