// The key results of one calculator as CSV columns in a fixed order, whatever a row gives.
#include "result_columns.hpp"

#include <array>

#include "calculators.hpp"
#include "csv_text.hpp"

namespace vialtra::whatif {
namespace {

// This is the caption of the grade column for every layout but the roundabout, which uses "classe
// di flusso".
constexpr std::string_view kLevel = "livello di servizio";

// Each entry's key is matched against a `KeyFigure::key`, and its label and unit make the header
// caption. The array order is the column order.
constexpr std::array<FigureColumn, 4> kMotorway = {{
    // clang-format off
    // key                label                        unit
    {"density",           "Densità",                   "autovetture/km/corsia"},
    {"flow_rate",         "Portata equivalente",       "autovetture/h/corsia"},
    {"free_flow_speed",   "Velocità di flusso libero", "km/h"},
    {"capacity",          "Capacità",                  "autovetture/h/corsia"},
    // clang-format on
}};

constexpr std::array<FigureColumn, 7> kTwoLaneRoad = {{
    // clang-format off
    {"average_speed",            "Velocità media di viaggio",      "km/h"},
    {"percent_following",        "Percentuale di tempo in coda",   "%"},
    {"free_flow_speed",          "Velocità di flusso libero",      "km/h"},
    {"flow_rate_speed",          "Portata equivalente Q Vs",       "autovetture/h"},
    {"flow_rate_following",      "Portata equivalente Q PTC",      "autovetture/h"},
    {"no_passing_percent",       "Sorpasso impedito",              "%"},
    {"major_direction_percent",  "Traffico nel senso prevalente",  "%"},
    // clang-format on
}};

// An empty unit makes a caption with no brackets, e.g. "Indice di velocità Ms".
constexpr std::array<FigureColumn, 9> kRamps = {{
    // clang-format off
    {"influence_density",   "Densità nell'area di influenza",           "autovetture/km/corsia"},
    {"influence_speed",     "Velocità nell'area di influenza",          "km/h"},
    {"mean_speed",          "Velocità media",                           "km/h"},
    {"flow_with_ramp",      "Portata nelle corsie 1 e 2 con la rampa",  "veicoli/h"},
    {"merge_speed_index",   "Indice di velocità Ms",                    ""},
    {"share_next_to_ramp",  "Quota Pf nelle corsie 1 e 2",              ""},
    {"ramp_flow",           "Portata della rampa",                      "veicoli/h"},
    {"upstream_flow",       "Portata a monte",                          "veicoli/h"},
    {"ramp_length",         "Lunghezza della rampa",                    "m"},
    // clang-format on
}};

constexpr std::array<FigureColumn, 6> kWeaving = {{
    // clang-format off
    {"density",            "Densità",                                 "autovetture/km/corsia"},
    {"mean_speed",         "Velocità media",                          "km/h"},
    {"weaving_speed",      "Velocità delle correnti in scambio",      "km/h"},
    {"non_weaving_speed",  "Velocità delle correnti non in scambio",  "km/h"},
    {"total_flow",         "Portata totale",                          "veicoli/h"},
    {"weaving_ratio",      "Rapporto di scambio",                     ""},
    // clang-format on
}};

// These columns repeat for each of the stop-controlled intersection's eight movements, each group
// after that movement's grade column.
constexpr std::array<FigureColumn, 8> kMovement = {{
    // clang-format off
    {"delay",               "Ritardo",                 "s/veicolo"},
    {"capacity",            "Capacità",                "veicoli/h"},
    {"queue_95",            "Coda al 95° percentile",  "veicoli"},
    {"flow",                "Flusso",                  "veicoli/h"},
    {"conflicting_flow",    "Flusso di conflitto",     "veicoli/h"},
    {"potential_capacity",  "Capacità potenziale",     "veicoli/h"},
    {"critical_headway",    "Intervallo critico",      "s"},
    {"follow_up_time",      "Intervallo di sequenza",  "s"},
    // clang-format on
}};

// These columns repeat for each of the roundabout's four arms, each group after that arm's grade
// column.
constexpr std::array<FigureColumn, 10> kArm = {{
    // clang-format off
    {"capacity",                "Capacità",                             "veq/h"},
    {"practical_capacity",      "Capacità pratica",                     "veq/h"},
    {"reserve_capacity",        "Capacità residua",                     "%"},
    {"entering_flow",           "Flusso entrante",                      "veq/h"},
    {"circulating_flow",        "Flusso circolante",                    "veq/h"},
    {"exiting_flow",            "Flusso uscente",                       "veq/h"},
    {"setra_capacity",          "Capacità SETRA",                       "veq/h"},
    {"setra_reserve_capacity",  "Capacità residua SETRA",               "%"},
    {"entry_width",             "Larghezza dell'entrata",               "m"},
    {"splitter_width",          "Larghezza dell'isola spartitraffico",  "m"},
    // clang-format on
}};

constexpr std::array<FigureColumn, 3> kRoundabout = {{
    // clang-format off
    {"total_capacity",   "Capacità totale",          "veq/h"},
    {"practical_total",  "Capacità pratica totale",  "veq/h"},
    {"ring_width",       "Larghezza dell'anello",    "m"},
    // clang-format on
}};

// Pairs the calculator key returned by `key_of` with the layout of its columns.
struct KeyedLayout {
  std::string_view key;
  ResultLayout layout;
};

// This is a function-local static, built on its first call and shared by every later lookup.
const std::array<KeyedLayout, 6>& layouts() {
  // The stop-controlled intersection grades its minor movements; the roundabout its four arms.
  static const std::array<KeyedLayout, 6> kLayouts = {{
      // clang-format off
      {"motorway",        {kLevel, kMotorway, {}, {}}},
      {"two_lane_road",   {kLevel, kTwoLaneRoad, {}, {}}},
      {"ramps",           {kLevel, kRamps, {}, {}}},
      {"weaving",         {kLevel, kWeaving, {}, {}}},
      {"stop_controlled", {kLevel, {}, {"Manovra 1", "Manovra 4", "Manovra 7", "Manovra 8", "Manovra 9",
                                        "Manovra 10", "Manovra 11", "Manovra 12"}, kMovement}},
      {"roundabout",      {"classe di flusso", kRoundabout,
                           {"Braccio 1", "Braccio 2", "Braccio 3", "Braccio 4"}, kArm}},
      // clang-format on
  }};
  return kLayouts;
}

// For example, {"density", "Densità", "autovetture/km/corsia"} gives "Densità
// [autovetture/km/corsia]".
std::string caption(const FigureColumn& figure) {
  return std::string(figure.label) + (figure.unit.empty() ? "" : " [" + std::string(figure.unit) + "]");
}

// The first element with that name wins; the result is nullptr when the results hold none, as
// after an error.
const KeyElement* element_named(const KeyResults& results, std::string_view name) {
  for (const KeyElement& element : results.elements) {
    if (element.name == name) return &element;
  }
  return nullptr;
}

// Writes exactly columns.size() cells from `cell` on and advances it, so later columns stay under
// their headers even when the element or a figure is missing. Each cell is cleared first because
// the vector is reused across rows. The first figure with a matching key fills it.
void put_figures(const KeyElement* element, std::span<const FigureColumn> columns, bool decimal_comma,
                 std::vector<std::string>& cells, std::size_t& cell) {
  for (const FigureColumn& column : columns) {
    std::string& text = cells[cell++];
    text.clear();
    if (element == nullptr) continue;
    for (const KeyFigure& figure : element->figures) {
      if (figure.key == column.key) {
        text = number_cell(figure.value, decimal_comma);
        break;
      }
    }
  }
}

}  // namespace

// Returns nullptr for a calculator whose key has no layout above.
const ResultLayout* result_layout(const Calculator& calculator) {
  const std::string_view key = key_of(calculator);
  for (const KeyedLayout& keyed : layouts()) {
    if (keyed.key == key) return &keyed.layout;
  }
  return nullptr;
}

std::vector<std::string> result_header(const ResultLayout& layout) {
  // The columns are grade, headline caption and headline value, then the facility figures, then
  // each part's grade and figures. This order must match `result_cells` one cell for one.
  std::vector<std::string> header = {std::string(layout.grade_caption), "grandezza principale", "valore principale"};
  for (const FigureColumn& figure : layout.facility_figures) header.push_back(caption(figure));
  for (const std::string& part : layout.parts) {
    header.push_back(part + ": " + std::string(layout.grade_caption));
    for (const FigureColumn& figure : layout.part_figures) header.push_back(part + ": " + caption(figure));
  }
  // Messages and error are always the last two columns.
  header.push_back("messaggi");
  header.push_back("errore");
  return header;
}

void result_cells(const ResultLayout& layout, const Evaluation& evaluation, bool decimal_comma,
                  std::vector<std::string>& cells) {
  // Three leading cells plus messages and error make the 5. A motorway gives 5 + 4 = 9 cells, a
  // stop-controlled intersection 5 + 0 + 8 × (1 + 8) = 77, and a roundabout 5 + 3 + 4 × (1 + 10) =
  // 52.
  const std::size_t count = 5 + layout.facility_figures.size() + layout.parts.size() * (1 + layout.part_figures.size());
  // Resizing keeps the caller's strings for reuse; every cell up to `count` is written below.
  cells.resize(count);
  const KeyResults& results = evaluation.results;
  std::size_t cell = 0;
  cells[cell++] = results.grade;
  const KeyFigure& headline = results.headline;
  // An empty headline key means the run gave no headline, so both headline cells stay blank.
  const bool has_headline = !headline.key.empty();
  // The caption is built through a temporary `FigureColumn` so the headline reads like any other
  // column header.
  cells[cell++] = has_headline ? caption({headline.key, headline.label, headline.unit}) : std::string();
  cells[cell++] = has_headline ? number_cell(headline.value, decimal_comma) : std::string();
  // Facility-wide figures sit in the element with an empty name.
  put_figures(element_named(results, ""), layout.facility_figures, decimal_comma, cells, cell);
  for (const std::string& part : layout.parts) {
    const KeyElement* element = element_named(results, part);
    // A part missing from the results, as after an error, leaves its grade blank, and
    // `put_figures` blanks its figures.
    cells[cell++] = element == nullptr ? std::string() : element->grade;
    put_figures(element, layout.part_figures, decimal_comma, cells, cell);
  }
  std::string& messages = cells[cell++];
  messages.clear();
  // Messages are joined with " | " into one cell: "a" and "b" give "a | b", and no messages leave
  // it empty.
  for (const std::string& message : evaluation.messages) {
    if (!messages.empty()) messages += " | ";
    messages += message;
  }
  // The error cell is empty when the handler ran to its end.
  cells[cell++] = evaluation.error;
}

}  // namespace vialtra::whatif
