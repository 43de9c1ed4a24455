// Start-up work: every window created and the main menu shown, against a bare Qt window
// of the same size holding eight plain labels.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QLabel>
#include <QWidget>

#include "MenuGE.hpp"
#include "program.hpp"
#include "silent_services.hpp"

namespace vialtra {
namespace {

using testing::SilentServices;

void BM_StartUpProgram(benchmark::State& state) {
  SilentServices services;
  for (auto _ : state) {
    Program program(services);
    program.windows().menu->show();
    QCoreApplication::processEvents();  // the first paint of the menu
  }
}

void BM_StartUpBareWindow(benchmark::State& state) {
  for (auto _ : state) {
    QWidget window;
    window.resize(800, 400);
    for (int i = 0; i < 8; ++i) {
      auto* label = new QLabel(QStringLiteral("Etichetta %1").arg(i), &window);
      label->setGeometry((i % 4) * 200, (i / 4) * 200, 200, 200);
    }
    window.show();
    QCoreApplication::processEvents();
  }
}

BENCHMARK(BM_StartUpProgram)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_StartUpBareWindow)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace vialtra
