// Not a test: each calculator's plot for a few telling inputs, written as PNG at 1× and 2× and as SVG into a
// folder, to look at them. Usage: vialtra_plot_shots FOLDER
#include <QDir>
#include <QGuiApplication>

#include <cstdio>
#include <exception>
#include <string>
#include <utility>
#include <vector>

#include "calculators.hpp"
#include "intersection_file.hpp"
#include "plot_drawing.hpp"
#include "signalized.hpp"
#include "silent_feedback.hpp"
#include "text_file.hpp"

namespace {

using namespace vialtra;

// One picture to draw: the command that find_calculator looks up, the base name of the files
// written, and control texts that replace the calculator's defaults before it runs. Empty settings
// keep every default.
struct Shot {
  const char* command;
  const char* name;
  std::vector<std::pair<const char*, const char*>> settings;
};

// Each command here must name a calculator that exists, since main dereferences the lookup without
// a check. Each name becomes the file names in the folder, so two shots with one name would write
// the same paths.
const std::vector<Shot> kShots = {
    {"autostrada", "autostrada_default", {}},
    // clang-format off
    {"autostrada", "autostrada_over_capacity", {{"VolumeOraPunta_TXT", "4800"}}},
    {"autostrada", "autostrada_zero_lanes", {{"corsie_TXT", "0"}}},
    {"strada", "strada_default", {}},
    {"strada", "strada_busy", {{"VHP_TXT", "1900"}, {"DistrTraff_TXT", "80/20"}, {"SorpImp_TXT", "60"}}},
    {"strada", "strada_refused", {{"AndTerreno_TXT", "montuoso"}}},
    {"rampa", "rampa_default", {}},
    {"rampa", "rampa_three_lanes",
     {{"corsie_TXT", "3"}, {"VFL_TXT", "110"}, {"portata_monte_TXT", "3000"}, {"Rampa_E_portata_TXT", "600"},
      {"Rampa_E_lunghezza_TXT", "250"}, {"Rampa_E_velocita_TXT", "60"}}},
    {"rampa", "rampa_exit",
     {{"corsie_TXT", "2"}, {"VFL_TXT", "100"}, {"portata_monte_TXT", "2800"}, {"Rampa_E_portata_TXT", "700"},
      {"Rampa_E_lunghezza_TXT", "200"}, {"Rampa_E_velocita_TXT", "50"}, {"Rampa_E_GRP", "Rampa_E_uscita"}}},
    {"rampa", "rampa_not_a_number", {{"corsie_TXT", "4"}, {"Rampa_E_lunghezza_TXT", "200"}}},
    {"scambio", "scambio_default", {}},
    {"scambio", "scambio_unconstrained",
     {{"corsie_TXT", "4"}, {"VFL_TXT", "110"}, {"lunghezza_TXT", "300"}, {"Q_AC_TXT", "2000"}, {"Q_AD_TXT", "400"},
      {"Q_BC_TXT", "300"}, {"Q_BD_TXT", "100"}}},
    {"scambio", "scambio_constrained_multilane",
     {{"corsie_TXT", "4"}, {"VFL_TXT", "110"}, {"lunghezza_TXT", "200"}, {"Q_AC_TXT", "2000"}, {"Q_AD_TXT", "1200"},
      {"Q_BC_TXT", "900"}, {"Q_BD_TXT", "100"}, {"strada_GRP", "Strada"}}},
    {"intersezione", "intersezione_default", {}},
    {"intersezione", "intersezione_busy", {{"Q_2_TXT", "600"}, {"Q_5_TXT", "650"}, {"Q_7_TXT", "120"}}},
    {"intersezione", "intersezione_no_period", {{"T_TXT", "0"}}},
    {"rotatoria", "rotatoria_default", {}},
    {"rotatoria", "rotatoria_light",
     {{"Q12_TXT", "100"}, {"Q13_TXT", "150"}, {"Q14_TXT", "120"}, {"Q21_TXT", "90"}, {"Q23_TXT", "140"},
      {"Q24_TXT", "110"}, {"Q31_TXT", "80"}, {"Q32_TXT", "130"}, {"Q34_TXT", "100"}, {"ENT_4_TXT", "0"}}},
    {"rotatoria", "rotatoria_diverging",
     {{"ENT_1_TXT", "6"}, {"ENT_2_TXT", "6"}, {"ENT_3_TXT", "6"}, {"ENT_4_TXT", "6"}}},
    // clang-format on
};

// Builds the texts from the calculator's own controls, applies the shot's settings in list order,
// then calculates with a report and feedback that are thrown away. A std::exception is printed to
// stderr with the shot's name and becomes empty results, so the refused case is still drawn;
// anything else thrown is not caught here.
KeyResults run(const Calculator& calculator, const Shot& shot) {
  TextTable texts(calculator.controls);
  for (const auto& [name, text] : shot.settings) texts.set_text(name, text);
  MemoryReport report;
  testing::SilentFeedback feedback;
  try {
    return calculator.calculate(texts, report, feedback);
  } catch (const std::exception& error) {
    std::fprintf(stderr, "%s: %s\n", shot.name, error.what());
    return {};
  }
}

void write_all(const plot::Plot& plot, const QDir& folder, const QString& name) {
  const QSize size = plot_size(plot);
  write_plot(plot, folder.filePath(name + QStringLiteral(".png")), size, 1);
  write_plot(plot, folder.filePath(name + QStringLiteral("@2x.png")), size, 2);
  write_plot(plot, folder.filePath(name + QStringLiteral(".svg")), size);
}

}  // namespace

int main(int argc, char** argv) {
  // The program takes the folder alone, or the folder and a .sem file; any other argument count
  // exits with 2 before Qt starts.
  if (argc != 2 && argc != 3) {
    std::fprintf(stderr, "Usage: vialtra_plot_shots FOLDER [INTERSECTION.sem]\n");
    return 2;
  }
  QGuiApplication application(argc, argv);
  const QDir folder(QString::fromLocal8Bit(argv[1]));
  // mkpath also creates missing parents and succeeds when the folder already exists.
  QDir().mkpath(folder.path());
  for (const Shot& shot : kShots) {
    const Calculator& calculator = *find_calculator(shot.command);
    // Calculators without a plot function are skipped and write nothing.
    if (calculator.plot == nullptr) continue;
    write_all(calculator.plot(run(calculator, shot)), folder, QString::fromLatin1(shot.name));
  }
  // The signalized plot runs only with the second argument. The file is read into a model whose
  // rows were numbered first, phased directly, and drawn twice: once from its results and once
  // from empty results as semaforo_refused. Nothing here catches exceptions, so a failure while
  // reading or phasing ends the program.
  if (argc == 3 && signalized::kCalculator.plot != nullptr) {
    signal::MemoryIntersection model;
    signal::number_rows(model);
    signal::read_intersection(read_text_file(argv[2]), model);
    MemoryReport report;
    testing::SilentFeedback feedback;
    const KeyResults results = signalized::phasing_command(model, report, feedback);
    write_all(signalized::kCalculator.plot(results), folder, QStringLiteral("semaforo"));
    write_all(signalized::kCalculator.plot({}), folder, QStringLiteral("semaforo_refused"));
  }
  return 0;
}
