// Renders the analysis commands' windows to PNG to look at them: a calculator window with its plot panel,
// the sensitivity dialog with its plot, the service-volume table. vialtra_analysis_shots FOLDER
// (offscreen platform; QT_SCALE_FACTOR=2 for a 2× screen).
#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QMenu>
#include <QPixmap>

#include "Autostrade_Extraurbane.hpp"
#include "Rotatori.hpp"
#include "analysis_commands.hpp"
#include "plot_panel.hpp"
#include "program.hpp"
#include "sensitivity_dialog.hpp"
#include "service_volume_dialog.hpp"
#include "silent_services.hpp"
#include "window_style.hpp"

namespace {

// Five rounds of event processing let layouts, pending paints and posted events from the last
// action take effect before a grab; it is a fixed count, not a wait for idle.
void settle() {
  for (int i = 0; i < 5; ++i) QApplication::processEvents();
}

void save(QWidget& widget, const QDir& folder, const QString& name) {
  settle();
  const QPixmap shot = widget.grab();
  // The suffix records the pixmap's device pixel ratio, so a run with QT_SCALE_FACTOR=2 saves
  // autostrada_2x.png and a plain run saves autostrada_1x.png.
  const QString suffix = QStringLiteral("_%1x.png").arg(shot.devicePixelRatio());
  shot.save(folder.filePath(name + suffix));
}

}  // namespace

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  // A flash time of 0 stops the text cursor blinking, so a grab does not depend on when it falls
  // in the blink cycle.
  QApplication::setCursorFlashTime(0);
  vialtra::apply_application_style(application);
  // The style is applied first; without a folder argument the program ends with status 2 and saves
  // nothing.
  if (argc < 2) return 2;
  const QDir folder(QString::fromLocal8Bit(argv[1]));
  vialtra::testing::SilentServices services;
  vialtra::Program program(services);
  QMenu file;
  QMenu edit;
  QMenu analysis;

  vialtra::CalculatorWindow& motorway = *program.windows().motorway;
  // The menus are never shown: they only hold the actions, which the code triggers directly.
  vialtra::AnalysisCommands& commands = vialtra::add_analysis_commands(file, edit, analysis, motorway, services);
  motorway.show();
  motorway.findChild<QLineEdit*>(QStringLiteral("VolumeOraPunta_TXT"))->setText(QStringLiteral("4100"));
  // The volume is typed and the calculation run before the plot action, so every later shot
  // reflects that input.
  motorway.CalcolaClick();
  commands.plot_action()->trigger();
  save(motorway, folder, QStringLiteral("autostrada"));
  save(*commands.plot_panel(), folder, QStringLiteral("autostrada_grafico"));
  commands.service_volumes_action()->trigger();
  save(*commands.service_volume_dialog(), folder, QStringLiteral("autostrada_volumi"));
  commands.sensitivity_action()->trigger();
  commands.sensitivity_dialog()->run();
  save(*commands.sensitivity_dialog(), folder, QStringLiteral("autostrada_sensitivita"));
  motorway.close();

  vialtra::CalculatorWindow& roundabout = *program.windows().roundabout;
  // A second set of commands goes into the same menus, this time bound to the roundabout window.
  vialtra::AnalysisCommands& arms = vialtra::add_analysis_commands(file, edit, analysis, roundabout, services);
  roundabout.show();
  arms.service_volumes_action()->trigger();
  save(*arms.service_volume_dialog(), folder, QStringLiteral("rotatoria_volumi"));
  arms.sensitivity_action()->trigger();
  vialtra::SensitivityDialog& dialog = *arms.sensitivity_dialog();
  dialog.choose_field(QStringLiteral("Q12_TXT"));
  dialog.set_range(QStringLiteral("0"), QStringLiteral("1200"), QStringLiteral("50"));
  dialog.choose_figure(QStringLiteral("Braccio 1: Capacità residua [%]"));
  dialog.run();
  save(dialog, folder, QStringLiteral("rotatoria_sensitivita"));
  // The same range with a step of 0 is run again to capture what the dialog shows for that
  // setting, saved as the error shot.
  dialog.set_range(QStringLiteral("0"), QStringLiteral("1200"), QStringLiteral("0"));
  dialog.run();
  save(dialog, folder, QStringLiteral("rotatoria_sensitivita_errore"));
  return 0;
}
