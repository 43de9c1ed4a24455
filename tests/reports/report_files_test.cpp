// The files people hand in, looked at from outside: the PDF's text and drawings (pdftotext, pdfimages),
// the workbook's XML, the CSV; and a write that fails leaves nothing behind.
#include <gtest/gtest.h>

#include <QPrinter>

#include <array>
#include <cstdio>
#include <map>
#include <regex>
#include <sstream>

#include "calculators.hpp"
#include "golden_cases.hpp"
#include "phase_diagram_image.hpp"
#include "report_pdf.hpp"
#include "runner.hpp"
#include "scratch_folder.hpp"
#include "service_volumes.hpp"
#include "study_file.hpp"
#include "summary_csv.hpp"
#include "workbook.hpp"

namespace vialtra::reports {
namespace {

using testing::golden_path;
using testing::golden_report;
namespace fs = std::filesystem;

// Every document is run with this one date, so the date the PDFs show is known to the tests.
constexpr const char* kDate = "02/03/2025";

// Drops every tone and message box, so the handlers run silently.
class SilentFeedback final : public Feedback {
 public:
  void play(std::span<const Tone>) override {}
  void message_box(const std::string&) override {}
};

// What a command prints on stdout.
std::string output_of(const std::string& command) {
  // Reads the pipe until fread returns 0; if popen fails the output is empty, so a missing tool
  // shows up as failed text checks, and the command's exit status is not looked at.
  std::string output;
  FILE* pipe = ::popen(command.c_str(), "r");
  if (pipe == nullptr) return output;
  std::array<char, 4096> buffer{};
  while (const std::size_t read = std::fread(buffer.data(), 1, buffer.size(), pipe)) output.append(buffer.data(), read);
  ::pclose(pipe);
  return output;
}

// Single quotes keep a path with spaces one shell argument.
std::string quoted(const fs::path& path) { return "'" + path.string() + "'"; }

// Splits on whitespace only and counts each word.
std::map<std::string, int> words_in(const std::string& text) {
  std::map<std::string, int> words;
  std::istringstream in(text);
  for (std::string word; in >> word;) ++words[word];
  return words;
}

// The words of the report's blocks, as the PDF shows them (framing and label colons aside).
std::map<std::string, int> report_words(const AnalysisDocument& document) {
  std::string text;
  const auto add = [&](const std::string& words) { text += ' ' + words; };
  std::function<void(const ReportBlock&)> add_block = [&](const ReportBlock& block) {
    add(block.title);
    add(block.grade);
    for (const Row& row : block.rows) {
      for (const std::string& cell : row) add(cell);
    }
    for (const std::string& line : block.lines) add(line);
    for (const ReportBlock& child : block.children) add_block(child);
  };
  // Passing true folds the roundabout's iterations, since the PDF shows them folded; tabs are then
  // turned into spaces so tabbed cells split into words.
  for (const ReportBlock& block : report_blocks(document.calculator_key, document.lines, true)) add_block(block);
  std::replace(text.begin(), text.end(), '\t', ' ');
  return words_in(text);
}

// Words of `wanted` that `text` holds fewer times than `wanted` does.
std::string missing_words(const std::map<std::string, int>& wanted, const std::map<std::string, int>& text) {
  std::string missing;
  for (const auto& [word, count] : wanted) {
    const auto found = text.find(word);
    if (found == text.end() || found->second < count) missing += " [" + word + "]";
  }
  return missing;
}

documents::Analysis default_analysis(std::string_view command) {
  // Looks up by the runner's command name, such as "autostrada"; the result is dereferenced
  // unchecked, so only registered commands may be passed.
  const RegisteredCalculator* registered = registered_command(command);
  const Calculator& calculator = *registered->calculator;
  TextTable texts(calculator.controls);
  return documents::make_analysis(calculator, "Struttura di prova", "Stato di progetto", texts);
}

documents::Analysis signalized_analysis() {
  // The signalized analysis comes from a golden study file rather than from initial texts.
  const documents::Study study =
      documents::open_study(golden_path("semaforo_file_edit_save", "input/incrocio.vialtra"));
  return study.analyses.front();
}

AnalysisDocument document_of(const documents::Analysis& analysis) {
  SilentFeedback feedback;
  // A fresh IterationLimit and the fixed date for each run.
  IterationLimit limit;
  return run_analysis_document(analysis, feedback, limit, kDate);
}

class ReportFiles : public testing::ScratchFolder {
 protected:
  fs::path written(const std::string& name, const std::string& bytes) {
    const fs::path path = folder_ / name;
    write_bytes(path, bytes);
    return path;
  }
  static std::string text_of(const fs::path& pdf, int page = 0) {
    // A positive page limits pdftotext to that one page with -f and -l; 0 extracts every page.
    const std::string pages = page > 0 ? " -f " + std::to_string(page) + " -l " + std::to_string(page) : "";
    // -layout keeps columns apart by spaces, which the index regex below relies on, and "-" sends
    // the text to stdout.
    return output_of("pdftotext -layout" + pages + " " + quoted(pdf) + " -");
  }
};

TEST_F(ReportFiles, EachCalculatorsPdfHoldsItsReportAsTextAndItsDrawingsAsShapes) {
  for (const char* command : {"autostrada", "strada", "rampa", "scambio", "intersezione", "rotatoria", "semaforo"}) {
    SCOPED_TRACE(command);
    const AnalysisDocument document =
        document_of(std::string_view(command) == "semaforo" ? signalized_analysis() : default_analysis(command));
    const fs::path pdf = written(std::string(command) + ".pdf", analysis_pdf(document));
    const std::string text = text_of(pdf);
    EXPECT_EQ(missing_words(report_words(document), words_in(text)), "");
    // The page frame: facility, scenario, date and the program's name with its version.
    for (const std::string& expected : {document.facility, document.scenario, std::string(kDate),
                                        std::string("Vialtra ") + std::string(program_version())}) {
      EXPECT_NE(text.find(expected), std::string::npos) << expected;
    }
    // Every input, caption and value.
    for (const InputTable& table : input_tables(document)) {
      for (const Row& row : table.rows) {
        // The first and last cells of each input row: its caption and its value.
        EXPECT_EQ(missing_words(words_in(row.front() + " " + row.back()), words_in(text)), "");
      }
    }
    const std::string info = output_of("pdfinfo " + quoted(pdf));
    EXPECT_NE(info.find("(A4)"), std::string::npos);
    // Drawings stay vector: the pictures and the phase diagram are shapes, no page holds an image.
    const std::string images = output_of("pdfimages -list " + quoted(pdf));
    // pdfimages -list prints a two-line heading, so two newlines mean no image rows.
    EXPECT_EQ(std::count(images.begin(), images.end(), '\n'), 2) << images;  // the list's heading alone
    // Every font embedded, with its map to Unicode (so that the text can be searched and copied).
    const std::string fonts = output_of("pdffonts " + quoted(pdf));
    // The three yes/no columns of a pdffonts row are embedded, subset and Unicode map, followed by
    // the object number; groups 1 and 3 must be yes.
    const std::regex font_flags(R"( (yes|no) +(yes|no) +(yes|no) +\d+)");
    int font_count = 0;
    for (auto it = std::sregex_iterator(fonts.begin(), fonts.end(), font_flags); it != std::sregex_iterator(); ++it) {
      ++font_count;
      EXPECT_EQ((*it)[1], "yes") << fonts;
      EXPECT_EQ((*it)[3], "yes") << fonts;
    }
    // At least one row must match, or the loop above checks nothing.
    EXPECT_GT(font_count, 0) << fonts;
  }
}

TEST_F(ReportFiles, TheSignalizedPdfDrawsThePhaseDiagramWithItsTexts) {
  const AnalysisDocument document = document_of(signalized_analysis());
  ASSERT_TRUE(document.phase_diagram.has_value());
  const std::string text = text_of(written("semaforo.pdf", analysis_pdf(document)));
  EXPECT_NE(text.find("Diagramma delle fasi"), std::string::npos);
  // Every label of the diagram must be found as text in the PDF.
  for (const signal::DiagramText& label : document.phase_diagram->texts) {
    EXPECT_NE(text.find(label.text), std::string::npos) << label.text;
  }
}

TEST_F(ReportFiles, AnErrorOrARefusalIsStatedWhereTheGradeWouldStand) {
  documents::Analysis failing = default_analysis("intersezione");
  // A name not found changes nothing; the message check below is what shows the change took
  // effect.
  for (documents::ControlText& control : failing.controls) {
    if (control.name == "Q_7_TXT") control.text = "x";
  }
  const std::string text = text_of(written("errore.pdf", analysis_pdf(document_of(failing))));
  EXPECT_NE(text.find("'x' is not a valid floating point value."), std::string::npos);
  documents::Analysis refused = default_analysis("strada");
  for (documents::ControlText& control : refused.controls) {
    if (control.name == "AndTerreno_TXT") control.text = "montuoso";
  }
  EXPECT_NE(text_of(written("rifiuto.pdf", analysis_pdf(document_of(refused)))).find("nessun risultato"),
            std::string::npos);
}

TEST_F(ReportFiles, TheStudyPdfHasTheSummaryAndAnIndexThatPointsAtEachAnalysissPage) {
  const documents::Study study =
      documents::open_study(golden_path("studio_reports_and_summary", "input/studio.vialtra"));
  const StudyDocument document = run_study_document(study, kDate);
  const fs::path pdf = written("studio.pdf", study_pdf(document));
  const std::string first_page = text_of(pdf, 1);
  for (const AnalysisDocument& analysis : document.analyses) {
    // Page one holds the summary, so every analysis's cell text must appear on it.
    EXPECT_NE(first_page.find(documents::cell_text(outcome_of(analysis))), std::string::npos);
  }
  // The index's last column is each analysis's first page.
  const std::regex index_row(R"(\s*(\d+) +(\S.*?\S) {2,}(Stato di \w+) .* (\d+)\s*$)");
  std::istringstream lines(first_page);
  int rows = 0;
  for (std::string line; std::getline(lines, line);) {
    std::smatch match;
    if (!std::regex_match(line, match, index_row)) continue;
    ++rows;
    // The page the index names must open that analysis: "ANALISI n DI 6" and its facility.
    const std::string page = text_of(pdf, std::stoi(match[4]));
    EXPECT_NE(page.find("ANALISI " + match[1].str() + " DI 6"), std::string::npos) << line;
    EXPECT_NE(page.find(match[2].str()), std::string::npos) << line;
  }
  // Six index rows, one per analysis of the study.
  EXPECT_EQ(rows, 6);
  // Each analysis's plot, but where an error ended the handler.
  const std::string text = text_of(pdf);
  // Only analyses without an error get a plot, so "Grafico" appears once per plotted analysis.
  const auto plotted = std::count_if(document.analyses.begin(), document.analyses.end(),
                                     [](const AnalysisDocument& analysis) { return analysis.error.empty(); });
  EXPECT_EQ(words_in(text)["Grafico"], plotted);
}

// Cells of a sheet by reference ("B7"): the text of a shared string, or the number as written.
struct Cell {
  bool text = false;
  std::string value;
};

std::map<std::string, Cell> cells_of(const fs::path& workbook, int sheet) {
  // Shared strings are indexed by their order in sharedStrings.xml.
  const std::string strings_xml = output_of("unzip -p " + quoted(workbook) + " xl/sharedStrings.xml");
  std::vector<std::string> strings;
  const std::regex string_item(R"(<si><t[^>]*>([^<]*)</t></si>)");
  const std::sregex_iterator end;
  for (auto it = std::sregex_iterator(strings_xml.begin(), strings_xml.end(), string_item); it != end; ++it) {
    strings.push_back((*it)[1]);
  }
  const std::string sheet_xml =
      output_of("unzip -p " + quoted(workbook) + " xl/worksheets/sheet" + std::to_string(sheet) + ".xml");
  std::map<std::string, Cell> cells;
  // Only cells with a <v> value match; t="s" marks a value that is an index into the shared
  // strings.
  const std::regex cell(R"re(<c r="([A-Z]+\d+)"([^>]*)><v>([^<]*)</v></c>)re");
  for (auto it = std::sregex_iterator(sheet_xml.begin(), sheet_xml.end(), cell); it != std::sregex_iterator(); ++it) {
    const bool text = (*it)[2].str().find("t=\"s\"") != std::string::npos;
    // A shared-string index outside the list throws from at().
    cells[(*it)[1]] = {text, text ? strings.at(std::stoul((*it)[3])) : (*it)[3].str()};
  }
  return cells;
}

// The cell right of the first cell in column A holding `label`.
Cell beside(const std::map<std::string, Cell>& cells, const std::string& label) {
  // Rows are matched by number: the label in A6 pairs with B6.
  for (const auto& [reference, cell] : cells) {
    if (reference.starts_with("A") && cell.text && cell.value == label) {
      const auto right = cells.find("B" + reference.substr(1));
      if (right != cells.end()) return right->second;
    }
  }
  // A text naming the label, so a failing check shows which label was not found.
  return {true, "(nothing beside " + label + ")"};
}

TEST_F(ReportFiles, TheWorkbookWritesNumbersAsNumbersAndTextsAsTexts) {
  // The study's name holds characters such as [ ] : / while the summary sheet is still named
  // "Riepilogo".
  documents::Study study{"Studio [prova]: rampe/scambi", {"Stato di fatto"}, {}};
  study.analyses.push_back(default_analysis("autostrada"));
  study.analyses.push_back(default_analysis("scambio"));
  for (documents::Analysis& analysis : study.analyses) analysis.scenario = "Stato di fatto";
  // The sheet name is the analysis number, a space and the facility, cut to 31 characters in all:
  // "2 " and 29 characters of the facility.
  study.analyses[1].facility = "Zona di scambio con un nome lungo più di trentuno caratteri";
  const fs::path workbook = folder_ / "studio.xlsx";
  write_study_workbook(workbook, run_study_document(study, kDate));

  const std::string names = output_of("unzip -p " + quoted(workbook) + " xl/workbook.xml");
  EXPECT_NE(names.find("name=\"Riepilogo\""), std::string::npos);
  EXPECT_NE(names.find("name=\"2 Zona di scambio con un nome l\""), std::string::npos) << names;

  // Row 6 holds the first analysis: facility, grade, the headline as a number cell, and its
  // caption with the unit in brackets.
  const std::map<std::string, Cell> summary = cells_of(workbook, 1);
  EXPECT_EQ(summary.at("A6").value, "Struttura di prova");
  EXPECT_EQ(summary.at("B6").value, "D");
  EXPECT_FALSE(summary.at("C6").text);
  EXPECT_EQ(summary.at("C6").value, "19.88");
  EXPECT_EQ(summary.at("D6").value, "Densità [autovetture/km/corsia]");

  const std::map<std::string, Cell> motorway = cells_of(workbook, 2);
  EXPECT_FALSE(beside(motorway, "Q").text);
  EXPECT_EQ(beside(motorway, "Q").value, "1793.04");
  EXPECT_FALSE(beside(motorway, "Larghezza corsia").text);  // an input that is a number
  EXPECT_EQ(beside(motorway, "Larghezza corsia").value, "3.2");
  const std::map<std::string, Cell> weaving = cells_of(workbook, 3);
  // NAN is not a number the sheet can hold, so it stays a text cell.
  EXPECT_TRUE(beside(weaving, "VR").text);
  EXPECT_EQ(beside(weaving, "VR").value, "NAN");
  EXPECT_TRUE(beside(weaving, "Tipo di zona di scambio").text);
  EXPECT_EQ(beside(weaving, "Tipo di zona di scambio").value, "A1");
}

TEST_F(ReportFiles, AFailedWriteSaysWhyAndLeavesNothingBehind) {
  const AnalysisDocument analysis = document_of(default_analysis("autostrada"));
  const StudyDocument study =
      run_study_document(documents::single_analysis_study(default_analysis("autostrada")), kDate);
  const fs::path missing = folder_ / "manca";
  EXPECT_EQ(message_of([&] { write_analysis_pdf(missing / "a.pdf", analysis); }),
            "Cannot create file \"" + (missing / "a.pdf").string() + "\". No such file or directory");
  EXPECT_EQ(message_of([&] { write_study_workbook(missing / "s.xlsx", study); }),
            "Cannot create file \"" + (missing / "s.xlsx").string() + "\". No such file or directory");
  // A folder under the target name makes the write fail; the check asks only for some message.
  fs::create_directory(folder_ / "cartella.pdf");
  EXPECT_NE(message_of([&] { write_study_pdf(folder_ / "cartella.pdf", study); }), "no error");
  // No file is left beside the folder, from any of the three failed writes.
  EXPECT_EQ(files_in_folder(), 1U);  // the folder alone
}

class FullDisk : public testing::TinyFileSystem {};

TEST_F(FullDisk, APdfOrAWorkbookThatDoesNotFitLeavesNoHalfFile) {
  const StudyDocument study =
      run_study_document(documents::single_analysis_study(default_analysis("rotatoria")), kDate);
  // With 2 KiB left neither the PDF nor the workbook fits.
  fill_leaving(2 * 1024);
  for (const char* name : {"studio.pdf", "studio.xlsx"}) {
    const fs::path target = folder_ / name;
    const std::string message = message_of([&] {
      if (target.extension() == ".pdf")
        write_study_pdf(target, study);
      else
        write_study_workbook(target, study);
    });
    EXPECT_NE(message.find("No space left on device"), std::string::npos) << message;
    EXPECT_EQ(files_in_folder(), 1U) << name;  // the filler alone
  }
}

TEST_F(ReportFiles, APrinterPaintsTheSamePagesAsThePdf) {
  const AnalysisDocument document = document_of(default_analysis("rampa"));
  const fs::path printed = folder_ / "stampa.pdf";
  {
    // The printer lives in its own block so it is destroyed before the printed file is read.
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(QString::fromStdString(printed.string()));
    paint_analysis(printer, document);
  }
  const std::string exported = text_of(written("esportato.pdf", analysis_pdf(document)));
  // Printing and exporting must put the same words on the pages, the same number of times.
  EXPECT_EQ(words_in(text_of(printed)), words_in(exported));
}

// The runner's options, through the runner itself.
struct RunnerRun {
  int status;
  std::string out;
  std::string err;
};

RunnerRun run(const std::vector<std::string>& arguments) {
  // The views point into `arguments`, which outlives the call.
  const std::vector<std::string_view> views(arguments.begin(), arguments.end());
  std::ostringstream out;
  std::ostringstream err;
  const int status = run_cli(views, out, err);
  return {status, out.str(), err.str()};
}

// Each line followed by a newline, the form the runner prints a report in.
std::string joined(const ReportLines& lines) {
  std::string text;
  for (const std::string& line : lines) text += line + '\n';
  return text;
}

TEST_F(ReportFiles, TheRunnerWritesThePdfAfterPrintingTheReport) {
  const fs::path pdf = folder_ / "autostrada.pdf";
  const RunnerRun done = run({"autostrada", "--struttura", "A1 km 12", "--pdf", pdf.string()});
  // The report still goes to stdout as without --pdf.
  EXPECT_EQ(done.status, kRunnerOk);
  EXPECT_EQ(done.out, joined(golden_report("autostrada_default")));
  const std::string text = text_of(pdf);
  EXPECT_NE(text.find("A1 km 12"), std::string::npos);
  EXPECT_NE(text.find("1793.04"), std::string::npos);

  const std::string sem = golden_path("semaforo_realistic_intersection", "input/incrocio.sem");
  // "-" writes the PDF to stdout, and then nothing else goes there.
  const RunnerRun to_stdout = run({"semaforo", sem, "--pdf", "-"});
  EXPECT_EQ(to_stdout.status, kRunnerOk);
  EXPECT_TRUE(to_stdout.out.starts_with("%PDF-"));
  EXPECT_EQ(to_stdout.out.find("VERIFICA INTERSEZIONE"), std::string::npos);  // the PDF alone, compressed
  EXPECT_NE(text_of(written("semaforo.pdf", to_stdout.out)).find("Incrocio via Roma - via Garibaldi"),
            std::string::npos);

  // The report is printed first; the failed PDF write then turns the status into a handler error.
  const RunnerRun failed = run({"rampa", "--pdf", (folder_ / "manca" / "r.pdf").string()});
  EXPECT_EQ(failed.status, kRunnerHandlerError);
  EXPECT_EQ(failed.out, joined(golden_report("rampa_default")));
  EXPECT_NE(failed.err.find("errore: Cannot create file"), std::string::npos);

  // Usage errors: --pdf with no value, --pdf given twice, two outputs both to stdout, --separatore
  // without --csv, the separator "|", and --xlsx with no value.
  for (const std::vector<std::string>& usage : std::vector<std::vector<std::string>>{
           {"autostrada", "--pdf"},
           {"autostrada", "--pdf", "a.pdf", "--pdf", "b.pdf"},
           {"semaforo", "--pdf", "-", "--png", "-"},
           {"studio", "s.vialtra", "--separatore", ";"},
           {"studio", "s.vialtra", "--csv", "--separatore", "|"},
           {"studio", "s.vialtra", "--xlsx"},
       }) {
    EXPECT_EQ(run(usage).status, kRunnerUsageError) << usage.back();
  }
}

TEST_F(ReportFiles, TheRunnersPdfDrawsThePlotAndTabulatesTheServiceVolumes) {
  const fs::path pdf = folder_ / "strada.pdf";
  ASSERT_EQ(run({"strada", "VHP_TXT=900", "--pdf", pdf.string()}).status, kRunnerOk);
  const std::string text = text_of(pdf);
  // The plot of the same results, its texts as text.
  const Calculator& calculator = *find_calculator("strada");
  TextTable texts(calculator.controls);
  texts.set_text("VHP_TXT", "900");
  MemoryReport report;
  SilentFeedback feedback;
  // The plot is built from a run of the same texts the runner was given.
  const plot::Plot plot = calculator.plot(calculator.calculate(texts, report, feedback));
  EXPECT_NE(text.find("Grafico"), std::string::npos);
  EXPECT_NE(text.find(plot.title), std::string::npos);
  for (const plot::Panel& panel : plot.panels) {
    EXPECT_NE(text.find(panel.x.title), std::string::npos) << panel.x.title;
  }
  // Every cell of the table the runner's --volumi-di-servizio prints for the same texts.
  EXPECT_NE(text.find("Volumi di servizio"), std::string::npos);
  EXPECT_NE(text.find("Domanda attuale: 900 veicoli/h, livello di servizio"), std::string::npos);
  // Each row's first three cells must appear among the PDF's words.
  const whatif::ServiceVolumeTable table = whatif::service_volume_table(whatif::service_volumes(calculator, texts));
  for (const std::vector<std::string>& row : table.rows) {
    EXPECT_EQ(missing_words(words_in(row[0] + " " + row[1] + " " + row[2]), words_in(text)), "") << row[1];
  }
  // Drawings stay shapes.
  const std::string images = output_of("pdfimages -list " + quoted(pdf));
  EXPECT_EQ(std::count(images.begin(), images.end(), '\n'), 2) << images;

  // Without a demand (the signalized intersection) or with flows all zero (the ramps' initial texts).
  const std::string sem = golden_path("semaforo_realistic_intersection", "input/incrocio.sem");
  // The signalized intersection has a plot but no demand, so no service volume table.
  ASSERT_EQ(run({"semaforo", sem, "--pdf", (folder_ / "s.pdf").string()}).status, kRunnerOk);
  const std::string signalized = text_of(folder_ / "s.pdf");
  EXPECT_NE(signalized.find("Grafico"), std::string::npos);
  EXPECT_EQ(signalized.find("Volumi di servizio"), std::string::npos);
  ASSERT_EQ(run({"rampa", "--pdf", (folder_ / "r.pdf").string()}).status, kRunnerOk);
  // The ramps' initial flows are all zero, so the section says why no volumes were computed.
  EXPECT_NE(text_of(folder_ / "r.pdf").find("Non calcolati: le portate della domanda sono tutte zero"),
            std::string::npos);
}

TEST_F(ReportFiles, TheStudyRunnerWritesThePdfAndTheWorkbookOfEveryAnalysis) {
  const fs::path pdf = folder_ / "studio.pdf";
  const fs::path workbook = folder_ / "studio.xlsx";
  const std::string file = golden_path("studio_reports_and_summary", "input/studio.vialtra");
  const RunnerRun done =
      run({"studio", file, "--pdf", pdf.string(), "--xlsx", workbook.string(), "--max-iterazioni", "3"});
  // The status is the same handler error the study gives without the output options.
  EXPECT_EQ(done.status, kRunnerHandlerError);  // an analysis of the study ends in an error, as without them
  EXPECT_EQ(done.out, joined(golden_report("studio_reports_and_summary")));
  EXPECT_NE(text_of(pdf).find("Via Roma: studio di impatto"), std::string::npos);
  const std::string sheets = output_of("unzip -l " + quoted(workbook));
  // A seventh sheet exists: the summary plus one sheet per analysis.
  EXPECT_NE(sheets.find("xl/worksheets/sheet7.xml"), std::string::npos);  // the summary and six analyses
}

}  // namespace
}  // namespace vialtra::reports

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  // The offscreen application is created before any test and lives until RUN_ALL_TESTS returns, so
  // Qt can paint without a display.
  const vialtra::OffscreenGuiApplication drawing_surface;
  return RUN_ALL_TESTS();
}
