// The study file's text: the layout it is written in, what reads back, and every refusal with its reason.
#include <gtest/gtest.h>

#include <string>

#include "analysis_fixture.hpp"
#include "calculators.hpp"
#include "signalized.hpp"
#include "study_json.hpp"

namespace vialtra::documents {
namespace {

TEST(StudyJson, WritesTheStudyIndentedWithEveryControlInDeclaredOrder) {
  // Only corsie_TXT is set; every other motorway control is still written, with its initial text,
  // in declared order, and the quotes in the facility come out escaped as \".
  const Study study{"Tangenziale",
                    {"Stato di fatto"},
                    {analysis_of("motorway", "Tratto \"A\"", "Stato di fatto", {{"corsie_TXT", "3"}})}};
  EXPECT_EQ(study_json(study), R"({
  "format": "vialtra-studio",
  "version": 1,
  "name": "Tangenziale",
  "scenarios": [
    "Stato di fatto"
  ],
  "analyses": [
    {
      "facility": "Tratto \"A\"",
      "scenario": "Stato di fatto",
      "calculator": "motorway",
      "controls": {
        "corsie_TXT": "3",
        "LargCorsia_TXT": "3.2",
        "LargBanchina_TXT": "1.2",
        "Pendenza_TXT": "0",
        "VelocitaProg_TXT": "110",
        "FattUtentiAb_TXT": "1",
        "FattSvincoli_TXT": "0.7",
        "PercMezziPesanti_TXT": "5",
        "PercMezziTuristici_TXT": "3",
        "FattOraPunta_TXT": "0.92",
        "VolumeOraPunta_TXT": "3200"
      }
    }
  ]
}
)");
}

TEST(StudyJson, ReadsBackWhatItWritesForEveryCalculator) {
  Study study{"Studio di impatto – via Roma", {"Stato di fatto", "Stato di progetto", "Anno 2035"}, {}};
  // One analysis per registered calculator, each with its initial texts and its key as the
  // facility.
  for (const RegisteredCalculator& registered : registered_calculators()) {
    study.analyses.push_back(analysis_of(registered.key, std::string(registered.key), "Anno 2035"));
  }
  // Texts as typed, whatever they hold: accents, quotes, tabs, line breaks, not a number.
  study.analyses.push_back(analysis_of("two_lane_road", "Strada \"vecchia\"\tSP 12\n", "Stato di fatto",
                                       {{"AndTerreno_TXT", "pianeggiante"}, {"VHP_TXT", "7,5 ± 1"}}));
  study.analyses.push_back(
      analysis_of("signalized", "Incrocio", "Stato di progetto",
                  {{"Tabella_Dati[12][8]", "4"}, {"corsie_sud", "1 corsia"}, {"NomeRete_TXT", "Piazza Garibaldi"}}));
  // Two checks: reading what was written gives an equal study, and writing that read-back study
  // gives the very same text, so no value is reshaped on the way.
  EXPECT_EQ(read_study_json(study_json(study)), study);
  EXPECT_EQ(study_json(read_study_json(study_json(study))), study_json(study));
}

TEST(StudyJson, AControlLeftOutKeepsItsInitialText) {
  // The JSON sets only Q12_TXT; the fixture builds the same analysis from the initial texts plus
  // that one setting.
  const Study study = read_study_json(R"({"format": "vialtra-studio", "version": 1, "name": "", "scenarios": ["S"],
      "analyses": [{"facility": "R", "scenario": "S", "calculator": "roundabout", "controls": {"Q12_TXT": "300"}}]})");
  EXPECT_EQ(study.analyses.at(0), analysis_of("roundabout", "R", "S", {{"Q12_TXT", "300"}}));
}

// A study text with one analysis whose members are given.
std::string with_analysis(const std::string& members) {
  // The study declares the single scenario "Stato di fatto", so an analysis passes the scenario
  // check only when it names it.
  return R"({"format": "vialtra-studio", "version": 1, "name": "s", "scenarios": ["Stato di fatto"], "analyses": [{)" +
         members + "}]}";
}

// Ends with ", " so that a "controls" member can be appended to it.
const std::string kRampAnalysis = R"("facility": "Svincolo", "scenario": "Stato di fatto", "calculator": "ramps", )";

// Each case pairs a text with the exact reason; the order of checks shows in which reason wins,
// e.g. version 2 is reported before the unknown "future" member, and the unknown member "x" before
// the unknown calculator "strada".
TEST(StudyJson, RefusesWithTheReasonAndWhereItLies) {
  // Positions are 1-based and count characters, not bytes: in the truncated case, `"version": 1,
  // "name": "caffè` is 28 characters with è as one, so the text stops at column 29.
  const struct {
    std::string text;
    std::string reason;
  } cases[] = {
      {"{\n  \"format\": \"vialtra-studio\",\n  \"name\": x\n}", "il testo non è JSON valido alla riga 3, colonna 11."},
      {"{\"format\": \"vialtra-studio\",\n\"version\": 1, \"name\": \"caffè",
       "il testo JSON si interrompe alla riga 2, colonna 29: il file è vuoto o troncato."},
      {"", "il testo JSON si interrompe alla riga 1, colonna 1: il file è vuoto o troncato."},
      {"{\"name\": \"\xff\"}", "il testo non è UTF-8 valido alla riga 1, colonna 11."},
      {"{\"format\": \"vialtra-studio\", \"version\": 1e400}",
       "il numero che finisce alla riga 1, colonna 45 è troppo grande."},
      {"[]", "il testo JSON non è un oggetto tra parentesi graffe come un file di studio."},
      {R"({"version": 1})", "non è un file di studio di Vialtra (manca \"format\": \"vialtra-studio\")."},
      {R"({"format": "vialtra-studio", "version": 2, "future": true})",
       "è stato scritto da una versione più recente di Vialtra (formato 2): questa versione legge fino al formato "
       "1. Aggiornare Vialtra."},
      {R"({"format": "vialtra-studio", "version": "1"})", "il campo \"version\" deve essere un numero intero."},
      {R"({"format": "vialtra-studio", "version": 0})", "formato 0 sconosciuto: il primo formato è 1."},
      {R"({"format": "vialtra-studio", "version": 1, "name": "s", "scenarios": [], "analyses": [], "note": ""})",
       "il campo \"note\" non fa parte di un file di studio."},
      {R"({"format": "vialtra-studio", "version": 1, "scenarios": [], "analyses": []})", "manca il campo \"name\"."},
      {R"({"format": "vialtra-studio", "version": 1, "name": ["s"], "scenarios": [], "analyses": []})",
       "il campo \"name\" deve essere un testo tra virgolette."},
      {R"({"format": "vialtra-studio", "version": 1, "name": "s", "scenarios": ["A", 2], "analyses": []})",
       "ogni scenario dell'elenco \"scenarios\" deve essere un testo tra virgolette."},
      {R"({"format": "vialtra-studio", "version": 1, "name": "s", "scenarios": ["A", "A"], "analyses": []})",
       "lo scenario \"A\" compare due volte nell'elenco \"scenarios\"."},
      {with_analysis(kRampAnalysis + R"("controls": {"Rampa_E_GRP": "Rampa_E_nessuna"})"),
       "nell'analisi 1 (\"Svincolo\"), \"Rampa_E_nessuna\" non è un pulsante di Rampa_E_GRP."},
      {with_analysis(kRampAnalysis + R"("controls": {"corsie": "3"})"),
       "nell'analisi 1 (\"Svincolo\"), il controllo \"corsie\" non esiste nel calcolatore ramps."},
      {with_analysis(kRampAnalysis + R"("controls": {"corsie_TXT": 3})"),
       "nell'analisi 1 (\"Svincolo\"), il controllo \"corsie_TXT\" deve avere un testo tra virgolette."},
      {with_analysis(kRampAnalysis + R"("controls": ["corsie_TXT"])"),
       "nell'analisi 1 (\"Svincolo\"), il campo \"controls\" deve essere un oggetto tra parentesi graffe."},
      {with_analysis(R"("facility": "Svincolo", "scenario": "Stato di fatto", "calculator": "ramps")"),
       "nell'analisi 1 (\"Svincolo\"), manca il campo \"controls\"."},
      {with_analysis(R"("facility": "S", "scenario": "Stato di fatto", "calculator": "ponte", "controls": {})"),
       "nell'analisi 1 (\"S\"), il calcolatore \"ponte\" non esiste (calcolatori: motorway, two_lane_road, ramps, "
       "weaving, stop_controlled, roundabout, signalized)."},
      {with_analysis(R"("facility": "S", "scenario": "2040", "calculator": "ramps", "controls": {})"),
       "nell'analisi 1 (\"S\"), lo scenario \"2040\" non è tra quelli dello studio."},
      {with_analysis(R"("facility": "S", "scenario": "Stato di fatto", "calculator": "strada", "controls": {},)"
                     R"( "x": 1)"),
       "nell'analisi 1 (\"S\"), il campo \"x\" non fa parte di un file di studio."},
      {with_analysis(R"("scenario": "Stato di fatto")"), "nell'analisi 1, manca il campo \"facility\"."},
      {with_analysis(R"("facility": "S", "scenario": "Stato di fatto", "calculator": "signalized",)"
                     R"( "controls": {"corsie_est": "2 corsie C"})"),
       "nell'analisi 1 (\"S\"), \"2 corsie C\" non è una voce di corsie_est."},
      {R"({"format": "vialtra-studio", "version": 1, "name": "s", "scenarios": ["A"], "analyses": [)"
       R"({"facility": "R", "scenario": "A", "calculator": "ramps", "controls": {}},)"
       R"({"facility": "R", "scenario": "A", "calculator": "weaving", "controls": {}}]})",
       "le analisi 1 e 2 sono della stessa struttura \"R\" nello stesso scenario \"A\"."},
  };
  // SCOPED_TRACE prints the failing text; a read that returns is a failure, and only DocumentError
  // is caught, so any other exception fails the test too.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    try {
      read_study_json(c.text);
      ADD_FAILURE() << "read";
    } catch (const DocumentError& error) {
      EXPECT_EQ(error.what(), c.reason);
    }
  }
}

// A name that is not valid UTF-8 makes the writer throw instead of writing it out.
TEST(StudyJson, ATextThatIsNotUtf8IsNotWritten) {
  const Study study{"\xC3(", {}, {}};
  EXPECT_THROW(study_json(study), DocumentError);
}

}  // namespace
}  // namespace vialtra::documents
