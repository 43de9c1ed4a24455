// The intersection file: 24 tab-separated lines with header lines, its writer, reader and the reset.
#include "intersection_file.hpp"

#include <stdexcept>

#include "number_input.hpp"
#include "number_text.hpp"

namespace vialtra::signal {
namespace {

// read_intersection skips every header line, so these texts only shape the written file and never
// affect reading.
constexpr std::string_view kMovementHeader =
    "Manovra\tFlusso\tLungh.corsie\tN.corsie\tPendenza\tTipoArea\tVeicoliPesanti\tN.ManovreParcheggio\tN.FermateBus";
constexpr std::string_view kPhaseHeader = "Fase.Manovre\t1\t2\t3\t4\t5\t6\t7\t8\t9\t10\t11\t12";
constexpr std::string_view kTimingHeader = "FSo\tXc\tGiallo\tTR\tP\tVmin\tT\td3";
constexpr std::string_view kLaneHeader = "corsie_ovest\tcorsie_est\tcorsie_nord\tcorsie_sud";
constexpr std::string_view kNameHeader = "nome rete";
// Columns 1 to 12 of a phase row write an empty cell as "0", and read_phase_row turns any field
// equal to "0" back into an empty cell. It does this in every column, column 0 included, so a cell
// that holds "0" comes back empty.
constexpr std::string_view kEmptyPhaseCell = "0";

// Code 0 separates like the other control characters: a field never holds it unquoted.
bool is_separator(char character) { return static_cast<unsigned char>(character) <= 32; }

// The number in the message counts from 0. For example, reading the lane line of a 20-line file
// gives "List index out of bounds (21)".
ListIndexError missing(std::size_t index) {
  return ListIndexError("List index out of bounds (" + integer_text(static_cast<std::int64_t>(index)) + ")");
}

// Callers pass only non-negative line constants, so the cast to size_t cannot wrap. The bounds
// check comes before the access so that a short file throws ListIndexError.
const std::string& line_at(std::span<const std::string> lines, int index) {
  const auto position = static_cast<std::size_t>(index);
  if (position >= lines.size()) throw missing(position);
  return lines[position];
}

// split_fields never yields an empty field for an unquoted gap. This is why field_text quotes
// empty cells: otherwise a movement line with an empty cell would come up one field short and
// throw here.
const std::string& field_at(const std::vector<std::string>& fields, int index) {
  const auto position = static_cast<std::size_t>(index);
  if (position >= fields.size()) throw missing(position);
  return fields[position];
}

// Comparing addresses with the first element puts a tab before every field but the first. An empty
// vector gives an empty line.
std::string joined(const std::vector<std::string>& fields) {
  std::string line;
  for (const std::string& field : fields) {
    if (&field != &fields.front()) line += '\t';
    line += field;
  }
  return line;
}

// Each cell goes through field_text, so an empty cell is written as a quoted empty field and keeps
// its column.
std::string movement_line(const Intersection& intersection, int row) {
  std::vector<std::string> fields;
  for (int column = 0; column < kMovementColumns; ++column) {
    fields.push_back(field_text(intersection.movement_cell(row, column)));
  }
  return joined(fields);
}

// Column 0, the phase number, is quoted like any cell. The twelve movement columns write "0" for
// an empty cell instead.
std::string phase_line(const Intersection& intersection, int row) {
  std::vector<std::string> fields{field_text(intersection.phase_cell(row, 0))};
  for (int column = 1; column < kPhaseColumns; ++column) {
    const std::string cell = intersection.phase_cell(row, column);
    fields.push_back(cell.empty() ? std::string(kEmptyPhaseCell) : field_text(cell));
  }
  return joined(fields);
}

std::string timing_line(const Intersection& intersection) {
  std::vector<std::string> fields;
  for (int field = 0; field < kTimingFields; ++field) {
    fields.push_back(field_text(intersection.timing(static_cast<TimingField>(field))));
  }
  return joined(fields);
}

// Each approach's position is written in kApproaches order (west, east, north, south), the same
// order read_lane_configurations assigns them.
std::string lane_line(const Intersection& intersection) {
  std::vector<std::string> fields;
  for (const ApproachSpec& declared : kApproaches) {
    fields.push_back(integer_text(intersection.lane_configuration(declared.approach)));
  }
  return joined(fields);
}

// Fields after column 8 are ignored. Cells are set one by one, so a missing field leaves the
// earlier columns of this row already changed.
void read_movement_row(const std::string& line, int row, Intersection& intersection) {
  const std::vector<std::string> fields = split_fields(line);
  for (int column = 0; column < kMovementColumns; ++column) {
    intersection.set_movement_cell(row, column, field_at(fields, column));
  }
}

void read_phase_row(const std::string& line, int row, Intersection& intersection) {
  const std::vector<std::string> fields = split_fields(line);
  for (int column = 0; column < kPhaseColumns; ++column) {
    const std::string& field = field_at(fields, column);
    intersection.set_phase_cell(row, column, field == kEmptyPhaseCell ? std::string_view() : field);
  }
}

void read_timing(const std::string& line, Intersection& intersection) {
  const std::vector<std::string> fields = split_fields(line);
  for (int field = 0; field < kTimingFields; ++field) {
    intersection.set_timing(static_cast<TimingField>(field), field_at(fields, field));
  }
}

// Each approach is converted, range-checked and only then set. A value outside 0 to 3 never
// reaches set_lane_configuration, but the approaches before it stay set.
void read_lane_configurations(const std::string& line, Intersection& intersection) {
  const std::vector<std::string> fields = split_fields(line);
  for (std::size_t index = 0; index < kApproaches.size(); ++index) {
    const std::string& field = field_at(fields, static_cast<int>(index));
    const std::int32_t position = integer_input(field);
    if (position < 0 || position >= kLaneConfigurations) {
      throw LaneConfigurationError("Configurazione delle corsie non valida per " +
                                   std::string(kApproaches[index].combo_box) + ": '" + field +
                                   "' (sono ammessi i valori da 0 a 3)");
    }
    intersection.set_lane_configuration(kApproaches[index].approach, position);
  }
}

}  // namespace

// Trace: for a b, two spaces, then "b ""c""" followed by a tab, the first field is a. The quoted
// field collects b, a space, a doubled quote as one quote, c and another doubled quote, then stops
// at the quote before the tab, giving b "c". A quoted field with no closing quote runs to the end
// of the line. Text right after a closing quote starts a new field, so "ab"cd gives ab and cd.
std::vector<std::string> split_fields(std::string_view line) {
  std::vector<std::string> fields;
  std::size_t position = 0;
  while (true) {
    while (position < line.size() && is_separator(line[position])) ++position;
    // Trailing separators add no field, and an empty line or one of separators only gives no
    // fields at all.
    if (position >= line.size()) break;
    std::string field;
    if (line[position] == '"') {
      ++position;
      while (position < line.size()) {
        const char character = line[position++];
        if (character != '"') {
          field += character;
        } else if (position < line.size() && line[position] == '"') {
          field += '"';
          ++position;
        } else {
          break;
        }
      }
    } else {
      while (position < line.size() && !is_separator(line[position])) field += line[position++];
    }
    // A pair of quotes with nothing between them is the only way to produce an empty field.
    fields.push_back(std::move(field));
  }
  return fields;
}

// For example, say "hi" becomes "say ""hi""": a space and quotes force quoting, and each inner
// quote is doubled. Code 0 counts as a separator, so a cell holding it is quoted too.
std::string field_text(std::string_view cell) {
  bool needs_quotes = cell.empty();
  for (const char character : cell) needs_quotes = needs_quotes || is_separator(character) || character == '"';
  if (!needs_quotes) return std::string(cell);
  std::string field = "\"";
  for (const char character : cell) {
    if (character == '"') field += '"';
    field += character;
  }
  return field + '"';
}

// The pushes must follow the line constants: header 0, movements 1 to 12, header 13, phases 14 to
// 17, then the timing, lane and name pairs on 18 to 23, 24 lines in all. The name is written
// without field_text because it is read back unsplit.
std::vector<std::string> intersection_lines(const Intersection& intersection) {
  std::vector<std::string> lines{std::string(kMovementHeader)};
  for (int row = 0; row < kMovementRows; ++row) lines.push_back(movement_line(intersection, row));
  lines.emplace_back(kPhaseHeader);
  for (int row = 0; row < kPhaseRows; ++row) lines.push_back(phase_line(intersection, row));
  lines.emplace_back(kTimingHeader);
  lines.push_back(timing_line(intersection));
  lines.emplace_back(kLaneHeader);
  lines.push_back(lane_line(intersection));
  lines.emplace_back(kNameHeader);
  lines.push_back(intersection.name());
  return lines;
}

// Lines are fetched as each part needs them, so a truncated file still fills the parts before the
// first missing line. The name line is taken whole and may hold tabs or spaces.
void read_intersection(std::span<const std::string> lines, Intersection& intersection) {
  for (int row = 0; row < kMovementRows; ++row) {
    read_movement_row(line_at(lines, kMovementHeaderLine + 1 + row), row, intersection);
  }
  for (int row = 0; row < kPhaseRows; ++row) {
    read_phase_row(line_at(lines, kPhaseHeaderLine + 1 + row), row, intersection);
  }
  read_timing(line_at(lines, kTimingLine), intersection);
  read_lane_configurations(line_at(lines, kLaneLine), intersection);
  intersection.set_name(line_at(lines, kNameLine));
}

// Column 0 of both tables and the name are not touched. Setting each approach to 0 runs whatever
// the holder attaches to a change wherever the configuration differed.
void reset_intersection(Intersection& intersection) {
  for (int row = 0; row < kMovementRows; ++row) {
    for (int column = 1; column < kMovementColumns; ++column) intersection.set_movement_cell(row, column, "");
  }
  for (int row = 0; row < kPhaseRows; ++row) {
    for (int column = 1; column < kPhaseColumns; ++column) intersection.set_phase_cell(row, column, "");
  }
  for (int field = 0; field < kTimingFields; ++field) {
    intersection.set_timing(static_cast<TimingField>(field),
                            kTimingControls[static_cast<std::size_t>(field)].default_text);
  }
  for (const ApproachSpec& declared : kApproaches) intersection.set_lane_configuration(declared.approach, 0);
}

}  // namespace vialtra::signal
