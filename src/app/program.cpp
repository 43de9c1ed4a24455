// The program's windows, created once in their fixed order and kept until the end.
#include "program.hpp"

#include "Autostrade_Extraurbane.hpp"
#include "Informazion.hpp"
#include "MenuGE.hpp"
#include "Ramp.hpp"
#include "Strade_ExtraurbaneSecondarie.hpp"
#include "ZoneDiScambi.hpp"

namespace vialtra {

// Members are destroyed in reverse order, so the menu goes last.
struct Program::Owned {
  Owned(Services& services, Windows& windows)
      : menu(services, windows),
        about(),
        motorway(services),
        two_lane_road(services),
        ramps(services),
        weaving(services) {
    windows.menu = &menu;
    windows.about = &about;
    windows.motorway = &motorway;
    windows.two_lane_road = &two_lane_road;
    windows.ramps = &ramps;
    windows.weaving = &weaving;
  }
  TMenuGEN menu;
  TInformazioni about;
  TAutostradeExtraurbane motorway;
  TStradeExtraurbaneSecondarie two_lane_road;
  TRampe ramps;
  TZoneDiScambio weaving;
};

Program::Program(Services& services) : owned_(std::make_unique<Owned>(services, windows_)) {}
Program::~Program() = default;

}  // namespace vialtra
