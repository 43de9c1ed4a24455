// The study file's text: versioned UTF-8 JSON, written from a study and read back with every check.
#include "study_json.hpp"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <map>
#include <set>
#include <unordered_map>
#include <utility>

#include "calculators.hpp"
#include "number_text.hpp"

namespace vialtra::documents {
namespace {

// Objects keep their members in the order written, so a file reads as the study is laid out.
using Json = nlohmann::ordered_json;

// ---- Writing --------------------------------------------------------------------------------

Json analysis_json(const Analysis& analysis) {
  Json controls = Json::object();
  // Controls are written as one object keyed by name, in the analysis's order. The reader accepts
  // them in any order.
  for (const ControlText& control : analysis.controls) controls[control.name] = control.text;
  Json json = Json::object();
  json["facility"] = analysis.facility;
  json["scenario"] = analysis.scenario;
  json["calculator"] = analysis.calculator;
  json["controls"] = std::move(controls);
  return json;
}

// ---- Reading: where a problem is, and what it is --------------------------------------------

[[noreturn]] void refuse(const std::string& reason) { throw DocumentError(reason); }

std::string in_quotes(std::string_view text) { return "\"" + std::string(text) + "\""; }

// Line and column (in characters) of a byte offset, both from 1.
std::pair<std::size_t, std::size_t> line_and_column(std::string_view text, std::size_t offset) {
  offset = std::min(offset, text.size());
  std::size_t line = 1;
  std::size_t column = 1;
  for (std::size_t i = 0; i < offset; ++i) {
    const auto byte = static_cast<unsigned char>(text[i]);
    if (byte == '\n') {
      ++line;
      column = 1;
    } else if ((byte & 0xC0) != 0x80) {  // a UTF-8 continuation byte is not a character of its own
      ++column;
    }
  }
  return {line, column};
}

// Reads the text again only to learn where and why the parser stopped: the errors that end a
// parse (a syntax error, a number too large for a double) all pass through parse_error here.
struct ParseStop {
  std::size_t position = 0;  // the parser's count of bytes read, from 1
  int id = 0;                // the library's error number: 101 syntax, 406 number out of range
  std::string message;

  // Every value event returns true, so nothing is built and the parse runs until parse_error stops
  // it.
  bool null() { return true; }
  bool boolean(bool) { return true; }
  bool number_integer(Json::number_integer_t) { return true; }
  bool number_unsigned(Json::number_unsigned_t) { return true; }
  bool number_float(Json::number_float_t, const Json::string_t&) { return true; }
  bool string(Json::string_t&) { return true; }
  bool binary(Json::binary_t&) { return true; }
  bool start_object(std::size_t) { return true; }
  bool key(Json::string_t&) { return true; }
  bool end_object() { return true; }
  bool start_array(std::size_t) { return true; }
  bool end_array() { return true; }
  template <typename Exception>
  bool parse_error(std::size_t at, const std::string&, const Exception& error) {
    position = at;
    id = error.id;
    message = error.what();
    return false;
  }
};

// Called only after Json::parse has thrown, it parses the same text again to learn the byte
// position and error id. These are turned into a line and column for the user.
[[noreturn]] void refuse_syntax(std::string_view text) {
  ParseStop stop;
  Json::sax_parse(text, &stop);
  // At the end of the text the parser points one byte past it.
  const std::size_t offset = stop.position > 0 ? stop.position - 1 : 0;
  const auto [line, column] = line_and_column(text, offset);
  const std::string place = "alla riga " + integer_text(static_cast<std::int64_t>(line)) + ", colonna " +
                            integer_text(static_cast<std::int64_t>(column));
  // The order of tests matters. An oversized number comes first. Next, a stop at or past the last
  // byte, meaning the text ended while more was expected. Then a library message that names UTF-8,
  // and anything else as invalid JSON.
  if (stop.id == 406) refuse("il numero che finisce " + place + " è troppo grande.");
  if (offset >= text.size()) refuse("il testo JSON si interrompe " + place + ": il file è vuoto o troncato.");
  if (stop.message.find("UTF-8") != std::string::npos) refuse("il testo non è UTF-8 valido " + place + ".");
  refuse("il testo non è JSON valido " + place + ".");
}

// Where a member lies: "" for the study, "nell'analisi 3" for an analysis.
struct Place {
  std::string in;  // "nell'analisi 3 (\"Rotatoria\")" or empty

  // For "nell'analisi 3" the prefix is "nell'analisi 3, ". For the study it is empty, so top-level
  // messages start with their own words.
  std::string prefix() const { return in.empty() ? std::string() : in + ", "; }
};

const Json& member(const Json& object, std::string_view name, const Place& place) {
  const auto found = object.find(std::string(name));
  if (found == object.end()) refuse(place.prefix() + "manca il campo " + in_quotes(name) + ".");
  return *found;
}

std::string text_member(const Json& object, std::string_view name, const Place& place) {
  const Json& value = member(object, name, place);
  if (!value.is_string()) {
    refuse(place.prefix() + "il campo " + in_quotes(name) + " deve essere un testo tra virgolette.");
  }
  return value.get<std::string>();
}

void refuse_unknown_members(const Json& object, std::initializer_list<std::string_view> known, const Place& place) {
  // Members are checked in the object's order, and only the first unknown one is reported.
  for (const auto& [name, value] : object.items()) {
    if (std::find(known.begin(), known.end(), name) == known.end()) {
      refuse(place.prefix() + "il campo " + in_quotes(name) + " non fa parte di un file di studio.");
    }
  }
}

void check_format(const Json& root) {
  const auto format = root.find("format");
  // format is checked before any other member, so a JSON file of another kind is named as such
  // rather than blamed for a missing field.
  if (format == root.end() || !format->is_string() || format->get<std::string>() != kFormatName) {
    refuse("non è un file di studio di Vialtra (manca \"format\": " + in_quotes(kFormatName) + ").");
  }
  const Json& version = member(root, "version", {});
  // A value written as a fraction, such as 1.0, is parsed as a float and is refused here.
  if (!version.is_number_integer()) refuse("il campo \"version\" deve essere un numero intero.");
  // The parser keeps every whole number from 0 up as unsigned, the negative ones as signed.
  const std::string number = version.dump();
  // The newer-version test comes first, so a version above kFormatVersion asks for an update.
  // After that, a signed value such as -1, or 0, is an unknown format. dump() keeps the number as
  // the file wrote it.
  if (version.is_number_unsigned() && version.get<std::uint64_t>() > kFormatVersion) {
    refuse("è stato scritto da una versione più recente di Vialtra (formato " + number +
           "): questa versione legge fino al formato " + integer_text(kFormatVersion) + ". Aggiornare Vialtra.");
  }
  if (!version.is_number_unsigned() || version.get<std::uint64_t>() < 1) {
    refuse("formato " + number + " sconosciuto: il primo formato è 1.");
  }
}

std::vector<std::string> read_scenarios(const Json& root) {
  const Json& list = member(root, "scenarios", {});
  if (!list.is_array()) refuse("il campo \"scenarios\" deve essere un elenco di testi tra parentesi quadre.");
  std::vector<std::string> scenarios;
  // Scenario names must be distinct, so a name alone identifies the scenario an analysis refers
  // to. The written order is kept.
  for (const Json& scenario : list) {
    if (!scenario.is_string()) refuse("ogni scenario dell'elenco \"scenarios\" deve essere un testo tra virgolette.");
    std::string name = scenario.get<std::string>();
    if (std::find(scenarios.begin(), scenarios.end(), name) != scenarios.end()) {
      refuse("lo scenario " + in_quotes(name) + " compare due volte nell'elenco \"scenarios\".");
    }
    scenarios.push_back(std::move(name));
  }
  return scenarios;
}

// The declared controls of one calculator, by name.
using ControlIndex = std::unordered_map<std::string_view, std::size_t>;

ControlIndex index_controls(const Calculator& calculator) {
  ControlIndex index;
  // Keys view the calculator's own names rather than copies. For a repeated name, emplace keeps
  // the first index.
  for (std::size_t i = 0; i < calculator.controls.size(); ++i) index.emplace(calculator.controls[i].name, i);
  return index;
}

std::string calculator_list() {
  std::string list;
  for (const RegisteredCalculator& registered : registered_calculators()) {
    // The registered keys in the registry's order, joined by ", ", for the message about an
    // unknown calculator.
    list += (list.empty() ? "" : ", ") + std::string(registered.key);
  }
  return list;
}

void check_item(const ControlSpec& declared, const std::string& text, const Place& place) {
  // A control with no items takes any text. A control with items must hold exactly one of them.
  if (declared.items.empty() || std::find(declared.items.begin(), declared.items.end(), text) != declared.items.end()) {
    return;
  }
  const char* what = declared.kind == ControlKind::RadioGroup ? " non è un pulsante di " : " non è una voce di ";
  refuse(place.prefix() + in_quotes(text) + what + std::string(declared.name) + ".");
}

// Reads the calculators' controls once per calculator met.
class AnalysisReader {
 public:
  // scenarios_ is a reference, so the reader must not outlive the list it was given. read_analyses
  // keeps both within one call.
  explicit AnalysisReader(const std::vector<std::string>& scenarios) : scenarios_(scenarios) {}

  Analysis read(const Json& json, std::size_t number) {
    Place place{"nell'analisi " + integer_text(static_cast<std::int64_t>(number))};
    if (!json.is_object()) refuse(place.prefix() + "l'analisi deve essere un oggetto tra parentesi graffe.");
    Analysis analysis;
    analysis.facility = text_member(json, "facility", place);
    // The facility is read first so that every later message names it as well. That is why the
    // unknown-member check waits until here.
    place.in += " (" + in_quotes(analysis.facility) + ")";
    refuse_unknown_members(json, {"facility", "scenario", "calculator", "controls"}, place);
    analysis.scenario = text_member(json, "scenario", place);
    if (std::find(scenarios_.begin(), scenarios_.end(), analysis.scenario) == scenarios_.end()) {
      refuse(place.prefix() + "lo scenario " + in_quotes(analysis.scenario) + " non è tra quelli dello studio.");
    }
    analysis.calculator = text_member(json, "calculator", place);
    const Calculator* calculator = calculator_with_key(analysis.calculator);
    if (calculator == nullptr) {
      refuse(place.prefix() + "il calcolatore " + in_quotes(analysis.calculator) +
             " non esiste (calcolatori: " + calculator_list() + ").");
    }
    // "controls" is read only once the calculator is known, because its names are checked against
    // that calculator's declarations.
    analysis.controls = read_controls(member(json, "controls", place), *calculator, place);
    return analysis;
  }

 private:
  std::vector<ControlText> read_controls(const Json& json, const Calculator& calculator, const Place& place) {
    if (!json.is_object()) {
      refuse(place.prefix() + "il campo \"controls\" deve essere un oggetto tra parentesi graffe.");
    }
    std::vector<ControlText> controls;
    // Every declared control starts with its default text. A control the file leaves out keeps
    // that default, and the result holds all declared controls in declared order, whatever order
    // the file uses.
    controls.reserve(calculator.controls.size());
    for (const ControlSpec& declared : calculator.controls) {
      controls.push_back({std::string(declared.name), std::string(declared.default_text)});
    }
    const ControlIndex& index = index_of(calculator);
    for (const auto& [name, value] : json.items()) {
      const auto found = index.find(name);
      if (found == index.end()) {
        refuse(place.prefix() + "il controllo " + in_quotes(name) + " non esiste nel calcolatore " +
               std::string(key_of(calculator)) + ".");
      }
      if (!value.is_string()) {
        refuse(place.prefix() + "il controllo " + in_quotes(name) + " deve avere un testo tra virgolette.");
      }
      std::string text = value.get<std::string>();
      check_item(calculator.controls[found->second], text, place);
      controls[found->second].text = std::move(text);
    }
    return controls;
  }

  const ControlIndex& index_of(const Calculator& calculator) {
    auto found = indices_.find(&calculator);
    // The index is built on first use, so many analyses of one calculator index it only once.
    if (found == indices_.end()) found = indices_.emplace(&calculator, index_controls(calculator)).first;
    return found->second;
  }

  const std::vector<std::string>& scenarios_;
  std::map<const Calculator*, ControlIndex> indices_;
};

std::vector<Analysis> read_analyses(const Json& root, const std::vector<std::string>& scenarios) {
  const Json& list = member(root, "analyses", {});
  if (!list.is_array()) refuse("il campo \"analyses\" deve essere un elenco di analisi tra parentesi quadre.");
  AnalysisReader reader(scenarios);
  std::vector<Analysis> analyses;
  // The reserve keeps push_back from reallocating. first_of_pair holds views into the strings of
  // the analyses already read, and a reallocation could leave those views dangling.
  analyses.reserve(list.size());
  std::map<std::pair<std::string_view, std::string_view>, std::size_t> first_of_pair;
  for (const Json& json : list) {
    analyses.push_back(reader.read(json, analyses.size() + 1));
    const Analysis& analysis = analyses.back();
    const auto [earlier, inserted] = first_of_pair.emplace(
        std::pair{std::string_view(analysis.facility), std::string_view(analysis.scenario)}, analyses.size());
    if (!inserted) {
      refuse("le analisi " + integer_text(static_cast<std::int64_t>(earlier->second)) + " e " +
             integer_text(static_cast<std::int64_t>(analyses.size())) + " sono della stessa struttura " +
             in_quotes(analysis.facility) + " nello stesso scenario " + in_quotes(analysis.scenario) + ".");
    }
  }
  return analyses;
}

}  // namespace

std::string study_json(const Study& study) {
  Json analyses = Json::array();
  for (const Analysis& analysis : study.analyses) analyses.push_back(analysis_json(analysis));
  Json root = Json::object();
  root["format"] = kFormatName;
  root["version"] = kFormatVersion;
  root["name"] = study.name;
  root["scenarios"] = study.scenarios;
  root["analyses"] = std::move(analyses);
  try {
    // The text is indented by two spaces and ends with a newline. dump throws type_error for a
    // string that is not valid UTF-8, and this is reported so the study is not saved.
    return root.dump(2) + '\n';
  } catch (const Json::type_error&) {
    throw DocumentError("un testo dello studio non è UTF-8 valido: lo studio non è stato salvato.");
  }
}

Study read_study_json(std::string_view text) {
  Json root;
  try {
    // Every parse error goes to refuse_syntax, which never returns, so root is always parsed
    // below.
    root = Json::parse(text);
  } catch (const Json::exception&) {
    refuse_syntax(text);
  }
  // The checks run from the outside in: the object, then format and version, then unknown members,
  // then name, scenarios and analyses. Scenarios are therefore known before analyses name them.
  if (!root.is_object()) refuse("il testo JSON non è un oggetto tra parentesi graffe come un file di studio.");
  check_format(root);
  refuse_unknown_members(root, {"format", "version", "name", "scenarios", "analyses"}, {});
  Study study;
  study.name = text_member(root, "name", {});
  study.scenarios = read_scenarios(root);
  study.analyses = read_analyses(root, study.scenarios);
  return study;
}

}  // namespace vialtra::documents
