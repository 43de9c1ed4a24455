// The program's windows, created once in their fixed order and kept until the end.
#include "program.hpp"

#include "Autostrade_Extraurbane.hpp"
#include "Esempi_Fasi.hpp"
#include "Intersezione_Semaforizzata.hpp"
#include "Informazion.hpp"
#include "MenuGE.hpp"

namespace vialtra {

// Members are destroyed in reverse order, so the menu goes last.
struct Program::Owned {
  Owned(Services& services, Windows& windows)
      : menu(services, windows), about(), motorway(services), signal_editor(services),
        phase_examples(services, signal_editor) {
    windows.menu = &menu;
    windows.about = &about;
    windows.motorway = &motorway;
    windows.signal_editor = &signal_editor;
    windows.phase_examples = &phase_examples;
    signal_editor.set_phase_examples(&phase_examples);
  }
  TMenuGEN menu;
  TInformazioni about;
  TAutostradeExtraurbane motorway;
  TIntersezioneSemaforizzata signal_editor;
  TEsempiFasi phase_examples;  // a window of the editor's: destroyed before it
};

Program::Program(Services& services) : owned_(std::make_unique<Owned>(services, windows_)) {}
Program::~Program() = default;

}  // namespace vialtra
