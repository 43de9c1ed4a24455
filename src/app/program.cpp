// The program's windows, created once in their fixed order and kept until the end.
#include "program.hpp"

#include "Autostrade_Extraurbane.hpp"
#include "Informazion.hpp"
#include "MenuGE.hpp"

namespace vialtra {

// Members are destroyed in reverse order, so the menu goes last.
struct Program::Owned {
  Owned(Services& services, Windows& windows)
      : menu(services, windows), about(), motorway(services) {
    windows.menu = &menu;
    windows.about = &about;
    windows.motorway = &motorway;
  }
  TMenuGEN menu;
  TInformazioni about;
  TAutostradeExtraurbane motorway;
};

Program::Program(Services& services) : owned_(std::make_unique<Owned>(services, windows_)) {}
Program::~Program() = default;

}  // namespace vialtra
