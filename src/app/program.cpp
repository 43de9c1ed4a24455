// The program's windows, created once in their fixed order and kept until the end.
#include "program.hpp"

#include "Autostrade_Extraurbane.hpp"
#include "Informazion.hpp"
#include "Intersezione_NonSemaforizzata.hpp"
#include "MenuGE.hpp"
#include "Rotatori.hpp"

namespace vialtra {

// Members are destroyed in reverse order, so the menu goes last.
struct Program::Owned {
  Owned(Services& services, Windows& windows)
      : menu(services, windows),
        about(),
        motorway(services),
        unsignalized_intersection(services),
        roundabout(services) {
    windows.menu = &menu;
    windows.about = &about;
    windows.motorway = &motorway;
    windows.unsignalized_intersection = &unsignalized_intersection;
    windows.roundabout = &roundabout;
  }
  TMenuGEN menu;
  TInformazioni about;
  TAutostradeExtraurbane motorway;
  TIntersezioneNonSemaforizzata unsignalized_intersection;
  TRotatorie roundabout;
};

Program::Program(Services& services) : owned_(std::make_unique<Owned>(services, windows_)) {}
Program::~Program() = default;

}  // namespace vialtra
