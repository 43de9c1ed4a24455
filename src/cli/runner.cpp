// The headless runner: one calculate handler over NAME=TEXT settings, report on stdout.
#include "runner.hpp"

#include <algorithm>
#include <exception>
#include <string>

#include "calculators.hpp"
#include "error_text.hpp"
#include "signal_runner.hpp"

namespace vialtra {
namespace {

void print_calculators(std::ostream& out) {
  out << "Uso: vialtra-cli CALCOLATORE [NOME=TESTO ...]\n"
         "     vialtra-cli CALCOLATORE --help\n\n"
         "Calcolatori:\n";
  for (const Calculator* calculator : all_calculators()) {
    out << "  " << calculator->command << "\t" << calculator->title << '\n';
  }
  out << "\n  semaforo\tintersezione semaforizzata (vialtra-cli semaforo --help)\n";
}

void print_controls(const Calculator& calculator, std::ostream& out) {
  out << calculator.title << "\n\nControlli (NOME\tetichetta\tunità\tvalore iniziale):\n";
  for (const ControlSpec& spec : calculator.controls) {
    out << "  " << spec.name << '\t' << spec.label << '\t' << spec.unit << "\t\"" << spec.default_text << "\"\n";
    if (!spec.items.empty()) {
      out << "    voci:";
      for (std::string_view item : spec.items) out << " \"" << item << '"';
      out << '\n';
    }
  }
}

const ControlSpec* find_control(const Calculator& calculator, std::string_view name) {
  const auto found = std::find_if(calculator.controls.begin(), calculator.controls.end(),
                                  [&](const ControlSpec& spec) { return spec.name == name; });
  return found == calculator.controls.end() ? nullptr : &*found;
}

bool is_item(const ControlSpec& spec, std::string_view text) {
  return spec.items.empty() || std::find(spec.items.begin(), spec.items.end(), text) != spec.items.end();
}

// Applies one NAME=TEXT setting; returns an empty text or the usage error.
std::string apply_setting(const Calculator& calculator, std::string_view setting, TextTable& texts) {
  const auto equals = setting.find('=');
  if (equals == std::string_view::npos) return "argomento non valido (atteso NOME=TESTO): " + std::string(setting);
  const std::string_view name = setting.substr(0, equals);
  const std::string_view text = setting.substr(equals + 1);
  const ControlSpec* spec = find_control(calculator, name);
  if (spec == nullptr) {
    return "controllo sconosciuto per " + std::string(calculator.command) + ": " + std::string(name);
  }
  if (!is_item(*spec, text)) return "\"" + std::string(text) + "\" non è una voce di " + std::string(name);
  texts.set_text(name, text);
  return {};
}

}  // namespace

int run_cli(std::span<const std::string_view> args, std::ostream& out, std::ostream& err) {
  if (args.empty()) {
    print_calculators(err);
    return kRunnerUsageError;
  }
  if (args[0] == "--help" || args[0] == "-h") {
    print_calculators(out);
    return kRunnerOk;
  }
  if (args[0] == "semaforo") return run_signal(args.subspan(1), out, err);
  const Calculator* calculator = find_calculator(args[0]);
  if (calculator == nullptr) {
    err << "vialtra-cli: calcolatore sconosciuto: " << args[0] << "\n\n";
    print_calculators(err);
    return kRunnerUsageError;
  }
  const auto settings = args.subspan(1);
  if (std::find(settings.begin(), settings.end(), "--help") != settings.end()) {
    print_controls(*calculator, out);
    return kRunnerOk;
  }
  TextTable texts(calculator->controls);
  for (std::string_view setting : settings) {
    const std::string problem = apply_setting(*calculator, setting, texts);
    if (!problem.empty()) {
      err << "vialtra-cli: " << problem << "\n(vialtra-cli " << calculator->command << " --help elenca i controlli)\n";
      return kRunnerUsageError;
    }
  }
  MemoryReport report;
  StderrFeedback feedback(err);
  int status = kRunnerOk;
  try {
    calculator->calculate(texts, report, feedback);
  } catch (const std::exception& error) {
    err << "errore: " << error_box_text(error.what()) << '\n';
    status = kRunnerHandlerError;
  }
  for (const std::string& line : report.lines()) out << line << '\n';
  return status;
}

}  // namespace vialtra
