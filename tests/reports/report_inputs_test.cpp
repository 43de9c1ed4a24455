// The inputs as a document lays them out, the summary as CSV, the workbook's sheet names.
#include <gtest/gtest.h>

#include "analysis_document.hpp"
#include "calculators.hpp"
#include "summary_csv.hpp"
#include "workbook.hpp"

namespace vialtra::reports {
namespace {

// Builds the document a command gets from its calculator's default control texts, with the
// structure "Struttura", the scenario "Stato di fatto", two empty arguments and a fixed date, so
// each test below reads only defaults. The command must be registered, since its result is
// dereferenced without a check.
AnalysisDocument default_document(std::string_view command) {
  const Calculator& calculator = *registered_command(command)->calculator;
  TextTable texts(calculator.controls);
  return analysis_document(calculator, "Struttura", "Stato di fatto", texts, {}, {}, "02/03/2025");
}

const InputTable& table_titled(const std::vector<InputTable>& tables, const std::string& title) {
  for (const InputTable& table : tables) {
    if (table.title == title) return table;
  }
  // A missing title yields a table with no rows instead of ending the lookup, so a check such as
  // the empty phase table below can pass on it.
  static const InputTable kNone{"(no table " + title + ")", {}, {}};
  return kNone;
}

// The autostrada's general data form a single table of 11 rows, and the unit column holds the unit
// without its brackets.
TEST(InputTables, ListTheGeneralDataWithCaptionValueAndUnitWithoutBrackets) {
  const std::vector<InputTable> tables = input_tables(default_document("autostrada"));
  ASSERT_EQ(tables.size(), 1U);
  EXPECT_EQ(tables[0].header, (Row{"Dato", "Valore", "Unità"}));
  EXPECT_EQ(tables[0].rows.size(), 11U);
  EXPECT_EQ(tables[0].rows[0], (Row{"Numero delle corsie", "2", ""}));  // "[]" is no unit
  EXPECT_EQ(tables[0].rows[1], (Row{"Larghezza corsia", "3.2", "m"}));
}

// Each grid in a window becomes a table of its own, with one header cell per grid column and one
// row per grid line.
TEST(InputTables, LayOutTheWindowsGridsAsGrids) {
  const std::vector<InputTable> stop = input_tables(default_document("intersezione"));
  ASSERT_EQ(stop.size(), 2U);
  EXPECT_EQ(stop[0].rows.size(), 4U);
  EXPECT_EQ(stop[1].header, (Row{"Manovra", "Q [v/h]", "Phv [%]", "i [%]"}));
  ASSERT_EQ(stop[1].rows.size(), 12U);
  EXPECT_EQ(stop[1].rows[3], (Row{"Flusso 4", "150", "10", "0"}));

  const std::vector<InputTable> roundabout = input_tables(default_document("rotatoria"));
  EXPECT_EQ(table_titled(roundabout, "Geometria dei bracci").rows[0], (Row{"1", "6.5", "3.5"}));
  const InputTable& flows = table_titled(roundabout, "Flussi origine/destinazione [veq/h]");
  // Arm 2's row holds a dash in its own arm's column, between its flows to arms 1, 3 and 4.
  EXPECT_EQ(flows.rows[1], (Row{"2", "250", "–", "400", "350"}));
  EXPECT_EQ(roundabout[0].rows.size(), 2U);  // the error limit and the ring, nothing twice

  const std::vector<InputTable> ramps = input_tables(default_document("rampa"));
  const InputTable& positions = table_titled(ramps, "Rampe");
  EXPECT_EQ(positions.header, (Row{"Dato", "Rampa a monte (M)", "Rampa in esame (E)", "Rampa a valle (V)"}));
  EXPECT_EQ(positions.rows[0], (Row{"Tipo di rampa", "nessuna", "ingresso", "nessuna"}));
  // A position with no ramp ("nessuna") shows a dash for its length, while the examined ramp keeps
  // its default of 0.
  EXPECT_EQ(positions.rows[2], (Row{"Lungh. rampa [m]", "–", "0", "–"}));

  const std::vector<InputTable> signal = input_tables(default_document("semaforo"));
  EXPECT_EQ(table_titled(signal, "Manovre").rows.size(), 12U);
  EXPECT_EQ(table_titled(signal, "Configurazione delle corsie").rows[0], (Row{"ovest", "3 corsie"}));
  EXPECT_TRUE(table_titled(signal, "Fasi (manovre di ogni fase)").rows.empty());  // no phase: no table
}

// The group's text names the chosen button; the table and the picture caption drop the prefix
// "tipo_", but the picture path keeps the whole button name.
TEST(InputTables, ShowARadioGroupsButtonWithoutItsSharedPrefix) {
  AnalysisDocument weaving = default_document("scambio");
  for (documents::ControlText& control : weaving.controls) {
    if (control.name == "tipi_GRP") control.text = "tipo_B2";
  }
  const std::vector<InputTable> tables = input_tables(weaving);
  EXPECT_EQ(tables[0].rows[7], (Row{"Tipo di zona di scambio", "B2", ""}));
  EXPECT_EQ(tables[0].rows[8], (Row{"Tipo di strada", "Autostrada", ""}));
  EXPECT_EQ(window_pictures(weaving),
            (std::vector<WindowPicture>{{":/ui_pictures/tipo_B2.svg", "Tipo di zona di scambio: B2"}}));
}

TEST(SummaryCsv, WritesTheDecimalCommaAndSemicolonsForItalianSpreadsheets) {
  documents::SummaryLayout layout;
  layout.facilities = {"A1; km 12", "Rotatoria"};
  layout.scenarios = {"Stato di fatto", "Stato di progetto"};
  // Each facility row maps each scenario to an outcome index or to nothing. Row 0 takes outcome 0
  // and then leaves three empty fields; row 1 takes outcomes 1 and 2.
  layout.cells = {{0, std::nullopt}, {1, 2}};
  std::vector<documents::AnalysisOutcome> outcomes(3);
  outcomes[0].results.grade = "C";
  outcomes[0].results.headline = {"density", "Densità", "autovetture/km/corsia", 12.81};
  // An error fills the grade with "errore", leaves the value empty and puts the message in the
  // quantity column.
  outcomes[1].error = "'1,5' is not a valid floating point value.";
  outcomes[2].results.grade = "saturo";
  outcomes[2].results.headline = {"reserve_capacity", "Capacità residua minima", "%", -35.7};
  // With semicolons the decimal point becomes a comma (12.81 gives 12,81), and the output starts
  // with the UTF-8 byte order mark.
  const std::string italian = summary_csv(layout, outcomes, CsvSeparator::Semicolon);
  EXPECT_EQ(italian,
            "\xEF\xBB\xBF"
            "Struttura;Stato di fatto: livello di servizio;Stato di fatto: valore;Stato di fatto: grandezza;"
            "Stato di progetto: livello di servizio;Stato di progetto: valore;Stato di progetto: grandezza\n"
            "\"A1; km 12\";C;12,81;Densità [autovetture/km/corsia];;;\n"
            "Rotatoria;errore;;'1,5' is not a valid floating point value.;saturo;-35,7;Capacità residua minima [%]\n");
  const std::string plain = summary_csv(layout, outcomes, CsvSeparator::Comma);
  // With commas the facility "A1; km 12" goes unquoted, but the message is quoted because it holds
  // a comma.
  EXPECT_NE(plain.find("\nA1; km 12,C,12.81,"), std::string::npos);
  EXPECT_NE(plain.find(",errore,,\"'1,5' is not a valid floating point value.\","), std::string::npos);
}

TEST(SheetName, KeepsWhatASheetsNameMayHoldWithin31Characters) {
  EXPECT_EQ(sheet_name("1 Studio [A]: via/Roma*?\\"), "1 Studio _A__ via_Roma___");
  // The cut keeps 31 characters, with "à" counted as one.
  EXPECT_EQ(sheet_name("12 Città di Castello - Stato di progetto"), "12 Città di Castello - Stato di");
  EXPECT_EQ(sheet_name("'x'"), "x");
  EXPECT_EQ(sheet_name(""), "Foglio");
}

}  // namespace
}  // namespace vialtra::reports
