// One analysis as the documents show it: who and what, the inputs, the report, the key results, the drawings.
#include "analysis_document.hpp"

#include <algorithm>
#include <charconv>
#include <map>
#include <set>

#include "calculators.hpp"
#include "intersection.hpp"

#ifndef VIALTRA_VERSION
#error "the build gives the program's version as VIALTRA_VERSION"
#endif

namespace vialtra::reports {
namespace {

// Strips spaces only, not tabs or other whitespace, from both ends; "  a b " gives "a b", and an
// empty or all-space text gives an empty string because find_first_not_of returns npos.
std::string trimmed(std::string_view text) {
  const auto first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  return std::string(text.substr(first, text.find_last_not_of(' ') - first + 1));
}

// "[veicoli/h]" and "veicoli/h" alike give "veicoli/h"; "[]" gives nothing.
std::string unit_text(std::string_view unit) {
  std::string text = trimmed(unit);
  // Brackets are removed only as a matching pair around the whole text, so a lone "[" or "x]"
  // stays as it is.
  if (text.size() >= 2 && text.front() == '[' && text.back() == ']') text = text.substr(1, text.size() - 2);
  return text;
}

// The caption of a control: its label, or its name made readable ("corsie_ovest" gives "Corsie ovest").
std::string caption_of(const ControlSpec& declared) {
  std::string caption = trimmed(declared.label);
  if (!caption.empty()) return caption;
  std::string_view name = declared.name;
  // Both suffixes are checked in turn, so "corsie_ovest_TXT" loses "_TXT" and becomes
  // "corsie_ovest" before the underscores are replaced.
  for (const std::string_view suffix : {"_TXT", "_GRP"}) {
    if (name.ends_with(suffix)) name.remove_suffix(suffix.size());
  }
  caption = name;
  std::replace(caption.begin(), caption.end(), '_', ' ');
  // Only an ASCII lowercase first letter is raised; an accented or already capital first letter is
  // left unchanged.
  if (!caption.empty() && caption.front() >= 'a' && caption.front() <= 'z') caption.front() -= 'a' - 'A';
  return caption;
}

// A radio group's button without the prefix, up to an underscore, that every button's name starts with.
std::string value_text(const ControlSpec& declared, const std::string& text) {
  // Any other kind of control, or a radio group with no declared items, shows its text unchanged.
  if (declared.kind != ControlKind::RadioGroup || declared.items.empty()) return text;
  const auto shared_by_all = [&](std::string_view prefix) {
    return std::all_of(declared.items.begin(), declared.items.end(),
                       [&](std::string_view item) { return item.starts_with(prefix); });
  };
  std::string_view prefix = declared.items.front();
  // When there is no underscore, rfind gives npos and npos + 1 wraps to 0, so the prefix starts
  // empty and the loop is skipped.
  prefix = prefix.substr(0, prefix.rfind('_') + 1);  // nothing when there is no underscore
  // Each pass drops the trailing underscore and cuts back to the previous one, so the prefix
  // always ends at an underscore. With items "a_b_X" and "a_c_Y", "a_b_" is not shared, "a_b" cuts
  // back to "a_", and "a_" is shared.
  while (!prefix.empty() && !shared_by_all(prefix)) {
    prefix.remove_suffix(1);
    prefix = prefix.substr(0, prefix.rfind('_') + 1);
  }
  // A text that does not start with the shared prefix, such as a value outside the items, is
  // returned whole.
  if (prefix.empty() || !text.starts_with(prefix)) return text;
  return text.substr(prefix.size());
}

// The declared control of the document's calculator; null when there is none.
const ControlSpec* spec_of(const AnalysisDocument& document, std::string_view name) {
  const Calculator* calculator = calculator_with_key(document.calculator_key);
  return calculator != nullptr ? find_control(calculator->controls, name) : nullptr;
}

// The caption and the shown value of a radio group, "Rampa a monte (M): ingresso".
std::string choice_caption(const AnalysisDocument& document, std::string_view group) {
  // Without a declaration there is no caption, so only the raw text is returned.
  const ControlSpec* declared = spec_of(document, group);
  const std::string text = control_text(document, group);
  return declared != nullptr ? caption_of(*declared) + ": " + value_text(*declared, text) : text;
}

// The controls of the document, each with its declaration, in declared order.
struct Input {
  const ControlSpec* declared;
  std::string text;
};

// Each Input points at an element of the registered calculator's controls, so the inputs are valid
// only while that calculator is. An unregistered key gives no inputs and so no tables.
std::vector<Input> inputs_of(const AnalysisDocument& document) {
  std::vector<Input> inputs;
  const Calculator* calculator = calculator_with_key(document.calculator_key);
  if (calculator == nullptr) return inputs;
  for (const ControlSpec& declared : calculator->controls) {
    // A control the document leaves out keeps its initial text, as in a study file.
    const auto given =
        std::find_if(document.controls.begin(), document.controls.end(),
                     [&](const documents::ControlText& control) { return control.name == declared.name; });
    inputs.push_back({&declared, given != document.controls.end() ? given->text : std::string(declared.default_text)});
  }
  return inputs;
}

// Builds the tables: the special grids take their controls; the rest fill the general table.
class TableBuilder {
 public:
  // Grids call take() to claim their controls, and tables() then leaves those out of the general
  // table. For that reason every grid must be added before tables() is called.
  explicit TableBuilder(std::vector<Input> inputs) : inputs_(std::move(inputs)) {}

  // The text of a control that a grid takes; empty for one the calculator does not declare.
  std::string take(std::string_view name) {
    for (Input& input : inputs_) {
      // Only a declared name is marked as taken, so asking for an undeclared one leaves nothing
      // behind and gives an empty cell.
      if (input.declared->name != name) continue;
      taken_.insert(std::string(name));
      return value_text(*input.declared, input.text);
    }
    return {};
  }
  const ControlSpec* declaration(std::string_view name) const {
    for (const Input& input : inputs_) {
      if (input.declared->name == name) return input.declared;
    }
    return nullptr;
  }
  const std::vector<Input>& inputs() const { return inputs_; }

  void add(InputTable table) {
    // A grid with no rows is dropped, so a calculator that declares none of a grid's controls gets
    // no empty table.
    if (!table.rows.empty()) grids_.push_back(std::move(table));
  }

  // The general table first, then the grids in the order they were added.
  std::vector<InputTable> tables() const {
    InputTable general{"", {"Dato", "Valore", "Unità"}, {}};
    for (const Input& input : inputs_) {
      if (taken_.contains(std::string(input.declared->name))) continue;
      general.rows.push_back(
          {caption_of(*input.declared), value_text(*input.declared, input.text), unit_text(input.declared->unit)});
    }
    std::vector<InputTable> tables;
    // When grids have taken every control, the general table is left out rather than shown empty.
    if (!general.rows.empty()) tables.push_back(std::move(general));
    tables.insert(tables.end(), grids_.begin(), grids_.end());
    return tables;
  }

 private:
  std::vector<Input> inputs_;
  std::set<std::string> taken_;
  std::vector<InputTable> grids_;
};

// Controls named PREFIX_N_TXT for two or more prefixes: one row per N, one column per prefix
// (the stop-controlled movements' Q, Phv, i; a roundabout's SEP and ENT per arm).
void add_numbered_grid(TableBuilder& builder, std::string row_heading, std::string title) {
  std::vector<std::string> prefixes;
  std::map<int, std::string> row_captions;
  for (const Input& input : builder.inputs()) {
    std::string_view name = input.declared->name;
    // For "Q_3_TXT", removing "_TXT" gives "Q_3". The last underscore then splits it into prefix
    // "Q" and number 3.
    if (!name.ends_with("_TXT")) continue;
    name.remove_suffix(4);
    const auto underscore = name.rfind('_');
    // A name with no underscore, or with an empty prefix, is not a grid cell.
    if (underscore == std::string_view::npos || underscore == 0) continue;
    int number = 0;
    const std::string_view digits = name.substr(underscore + 1);
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), number);
    // from_chars must consume every character after the underscore, so "Q_3a_TXT" and "Q__TXT" are
    // skipped.
    if (error != std::errc() || end != digits.data() + digits.size()) continue;
    const std::string prefix(name.substr(0, underscore));
    if (std::find(prefixes.begin(), prefixes.end(), prefix) == prefixes.end()) prefixes.push_back(prefix);
    // A row's caption comes from the first control met with that number: its label, or the number
    // itself when the label is blank.
    if (!row_captions.contains(number)) {
      const std::string label = trimmed(input.declared->label);
      row_captions[number] = label.empty() ? std::to_string(number) : label;
    }
  }
  // With fewer than two prefixes nothing is taken, so those controls stay in the general table.
  if (prefixes.size() < 2) return;
  InputTable grid{std::move(title), {std::move(row_heading)}, {}};
  for (const std::string& prefix : prefixes) {
    // The heading's unit comes from the prefix's control at the lowest number. row_captions is not
    // empty here, because any prefix found also recorded a number. If that control is missing for
    // this prefix, the heading has no unit.
    const ControlSpec* first = builder.declaration(prefix + "_" + std::to_string(row_captions.begin()->first) + "_TXT");
    const std::string unit = first != nullptr ? unit_text(first->unit) : std::string();
    grid.header.push_back(unit.empty() ? prefix : prefix + " [" + unit + "]");
  }
  // Rows follow ascending number because of the map's order. A prefix with no control for a number
  // gets an empty cell from take().
  for (const auto& [number, caption] : row_captions) {
    Row row{caption};
    for (const std::string& prefix : prefixes) {
      row.push_back(builder.take(prefix + "_" + std::to_string(number) + "_TXT"));
    }
    grid.rows.push_back(std::move(row));
  }
  builder.add(std::move(grid));
}

// The roundabout's flows Qod_TXT as an origin-destination matrix.
void add_origin_destination(TableBuilder& builder) {
  // The matrix always has four arms. The diagonal is shown as a dash, and the other cells are
  // named from origin and destination: origin 2 to destination 3 reads "Q23_TXT".
  constexpr int kArms = 4;
  InputTable matrix{"Flussi origine/destinazione [veq/h]", {"O/D"}, {}};
  for (int destination = 1; destination <= kArms; ++destination) matrix.header.push_back(std::to_string(destination));
  for (int origin = 1; origin <= kArms; ++origin) {
    Row row{std::to_string(origin)};
    for (int destination = 1; destination <= kArms; ++destination) {
      row.push_back(origin == destination
                        ? "–"
                        : builder.take("Q" + std::to_string(origin) + std::to_string(destination) + "_TXT"));
    }
    matrix.rows.push_back(std::move(row));
  }
  builder.add(std::move(matrix));
}

// The three ramp positions side by side: kind, flow, and the ramp in question's length and speed.
void add_ramp_positions(TableBuilder& builder) {
  static constexpr std::string_view kPositions = "MEV";
  static constexpr std::string_view kQuantities[] = {"portata", "lunghezza", "velocita"};
  InputTable table{"Rampe", {"Dato"}, {}};
  // The positions are the characters M, E and V. Each column is headed by its group's caption, or
  // by the bare letter when the group is not declared.
  for (const char position : kPositions) {
    const ControlSpec* group = builder.declaration(std::string("Rampa_") + position + "_GRP");
    table.header.push_back(group != nullptr ? caption_of(*group) : std::string(1, position));
  }
  Row kinds{"Tipo di rampa"};
  for (const char position : kPositions) kinds.push_back(builder.take(std::string("Rampa_") + position + "_GRP"));
  table.rows.push_back(std::move(kinds));
  for (const std::string_view quantity : kQuantities) {
    Row row{""};  // the caption, from the first position that has the quantity
    for (const char position : kPositions) {
      const std::string name = std::string("Rampa_") + position + "_" + std::string(quantity) + "_TXT";
      const ControlSpec* declared = builder.declaration(name);
      // The caption is set once, from the first position that declares the quantity, with its unit
      // in brackets.
      if (declared != nullptr && row.front().empty()) {
        const std::string unit = unit_text(declared->unit);
        row.front() = caption_of(*declared) + (unit.empty() ? "" : " [" + unit + "]");
      }
      // A position without this quantity shows a dash instead of a value.
      row.push_back(declared != nullptr ? builder.take(name) : "–");
    }
    // A quantity that no position declares leaves the caption empty, and its row is dropped.
    if (!row.front().empty()) table.rows.push_back(std::move(row));
  }
  builder.add(std::move(table));
}

// cell_name("Tabella_Dati", 2, 3) gives "Tabella_Dati[2][3]", the name of a table cell's control.
std::string cell_name(std::string_view table, int row, int column) {
  return std::string(table) + "[" + std::to_string(row) + "][" + std::to_string(column) + "]";
}

// The signalized intersection's lane configurations, movement table and phase table.
void add_signal_tables(TableBuilder& builder) {
  InputTable lanes{"Configurazione delle corsie", {"Accesso", "Configurazione"}, {}};
  for (const signal::ApproachSpec& approach : signal::kApproaches) {
    lanes.rows.push_back({std::string(approach.word), builder.take(approach.combo_box)});
  }
  builder.add(std::move(lanes));

  InputTable movements{"Manovre", {}, {}};
  for (const signal::TableColumn& column : signal::kMovementTableColumns) movements.header.emplace_back(column.header);
  for (int row = 1; row <= signal::kMovementRows; ++row) {
    Row cells{std::to_string(row)};
    // Columns run from 1 to one before kMovementColumns, because the row number fills the first
    // cell.
    for (int column = 1; column < signal::kMovementColumns; ++column) {
      cells.push_back(builder.take(cell_name("Tabella_Dati", row, column)));
    }
    movements.rows.push_back(std::move(cells));
  }
  builder.add(std::move(movements));

  InputTable phases{"Fasi (manovre di ogni fase)", {"Fase"}, {}};
  for (int column = 1; column < signal::kPhaseColumns; ++column) phases.header.push_back(std::to_string(column));
  for (int row = 1; row <= signal::kPhaseRows; ++row) {
    Row cells{std::to_string(row)};
    bool any = false;
    for (int column = 1; column < signal::kPhaseColumns; ++column) {
      cells.push_back(builder.take(cell_name("Tabella_Fasi", row, column)));
      any = any || !cells.back().empty();
    }
    // A phase row whose cells are all empty is dropped, but its controls have still been taken, so
    // they do not reach the general table.
    if (any) phases.rows.push_back(std::move(cells));
  }
  builder.add(std::move(phases));
}

}  // namespace

// The #error above makes the build fail unless VIALTRA_VERSION is defined, so this always has a
// value.
std::string_view program_version() { return VIALTRA_VERSION; }

AnalysisDocument analysis_document(const Calculator& calculator, std::string facility, std::string scenario,
                                   const ControlTexts& texts, ReportLines lines, KeyResults results, std::string date) {
  // The key and the control texts are copied from the analysis make_analysis builds, not from the
  // arguments. The error, the phase diagram and the service volumes are left empty for the caller.
  const documents::Analysis analysis = documents::make_analysis(calculator, facility, scenario, texts);
  AnalysisDocument document;
  document.facility = std::move(facility);
  document.scenario = std::move(scenario);
  document.date = std::move(date);
  document.calculator_key = analysis.calculator;
  document.calculator_title = std::string(calculator.title);
  document.controls = analysis.controls;
  document.lines = std::move(lines);
  document.results = std::move(results);
  return document;
}

std::string control_text(const AnalysisDocument& document, std::string_view name) {
  for (const documents::ControlText& control : document.controls) {
    // The first control with the name wins; a missing control and an empty text both give an empty
    // string.
    if (control.name == name) return control.text;
  }
  return {};
}

std::vector<InputTable> input_tables(const AnalysisDocument& document) {
  TableBuilder builder(inputs_of(document));
  const std::string& key = document.calculator_key;
  // The key picks which grids take their controls first. A key with no grid gets only the general
  // table.
  if (key == "stop_controlled") add_numbered_grid(builder, "Manovra", "Flussi per manovra");
  if (key == "roundabout") {
    add_numbered_grid(builder, "Braccio", "Geometria dei bracci");
    add_origin_destination(builder);
  }
  if (key == "ramps") add_ramp_positions(builder);
  if (key == "signalized") add_signal_tables(builder);
  return builder.tables();
}

std::vector<WindowPicture> window_pictures(const AnalysisDocument& document) {
  const std::string& key = document.calculator_key;
  if (key == "motorway") return {{":/pictures/autostrade.svg", "Segmento autostradale"}};
  if (key == "two_lane_road") return {{":/pictures/strade_secondarie.svg", "Strada extraurbana secondaria"}};
  if (key == "stop_controlled") return {{":/intersections/movimenti.svg", "Numerazione delle manovre"}};
  if (key == "roundabout") {
    return {{":/intersections/rotatoria.svg", "Bracci 1-4, entrate (ENT), isole spartitraffico (SEP) e anello (ANN)"}};
  }
  if (key == "signalized") return {{":/signal/intersezione.svg", "Numerazione delle manovre"}};
  if (key == "weaving") {
    // The picture's path uses the chosen button's full name, while its caption shows the name
    // without the shared prefix.
    return {{":/ui_pictures/" + control_text(document, "tipi_GRP") + ".svg", choice_caption(document, "tipi_GRP")}};
  }
  if (key == "ramps") {
    std::vector<WindowPicture> pictures;
    for (const char position : std::string_view("MEV")) {
      const std::string group = std::string("Rampa_") + position + "_GRP";
      const std::string chosen = control_text(document, group);
      // When the text has no underscore, rfind gives npos and npos + 1 is 0, so the whole text is
      // used.
      const std::string kind = chosen.substr(chosen.rfind('_') + 1);  // ingresso, uscita, nessuna
      pictures.push_back({":/ui_pictures/rampa_" + kind + ".svg", choice_caption(document, group)});
    }
    return pictures;
  }
  return {};
}

std::string grade_statement(const AnalysisDocument& document) {
  // An error comes before any grade, even when the handler had already returned results.
  if (!document.error.empty()) return "errore";
  return document.results.grade.empty() ? "nessun risultato" : document.results.grade;
}

}  // namespace vialtra::reports
