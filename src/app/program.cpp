// The program's windows, created once in their fixed order and kept until the end.
#include "program.hpp"

#include <QApplication>

#include "Autostrade_Extraurbane.hpp"
#include "Esempi_Fasi.hpp"
#include "Fasatura.hpp"
#include "Intersezione_Semaforizzata.hpp"
#include "Informazion.hpp"
#include "Intersezione_NonSemaforizzata.hpp"
#include "MenuGE.hpp"
#include "Ramp.hpp"
#include "Rotatori.hpp"
#include "Strade_ExtraurbaneSecondarie.hpp"
#include "ZoneDiScambi.hpp"
#include "qt_translations.hpp"
#include "window_style.hpp"

namespace vialtra {

void prepare_application(QApplication& application) {
  QApplication::setApplicationName(QStringLiteral("Vialtra"));
  QApplication::setApplicationVersion(QStringLiteral("1.0.0"));
  apply_application_style(application);
  install_qt_translations(application);
}

// Members are destroyed in reverse order, so the menu goes last.
struct Program::Owned {
  Owned(Services& services, Windows& windows)
      : menu(services, windows),
        about(),
        motorway(services),
        two_lane_road(services),
        ramps(services),
        weaving(services),
        stop_controlled(services),
        roundabout(services),
        signalized(services),
        phase_examples(services, signalized.model(), &signalized),
        phasing(services, signalized.model(), &signalized) {
    windows.menu = &menu;
    windows.about = &about;
    windows.motorway = &motorway;
    windows.two_lane_road = &two_lane_road;
    windows.ramps = &ramps;
    windows.weaving = &weaving;
    windows.stop_controlled = &stop_controlled;
    windows.roundabout = &roundabout;
    windows.signalized = &signalized;
    windows.phase_examples = &phase_examples;
    signalized.set_phase_examples(&phase_examples);
    windows.phasing = &phasing;
    signalized.set_phasing_command([this] { phasing.run_phasing_command(); });
  }
  TMenuGEN menu;
  TInformazioni about;
  TAutostradeExtraurbane motorway;
  TStradeExtraurbaneSecondarie two_lane_road;
  TRampe ramps;
  TZoneDiScambio weaving;
  TIntersezioneNonSemaforizzata stop_controlled;
  TRotatorie roundabout;
  TIntersezioneSemaforizzata signalized;
  TEsempiFasi phase_examples;  // a window of the editor's: destroyed before it
  TFasaturaSemaforo phasing;   // the editor's too, created last of all
};

Program::Program(Services& services) : owned_(std::make_unique<Owned>(services, windows_)) {}
Program::~Program() = default;

}  // namespace vialtra
