// Analyses as files in every calculator window: the menu bar and its shortcuts, the title with the file and
// the modified marker, the question before changes are lost, the report reproduced after saving and
// reopening, bad files refused without a change, files opening in the window they belong to (from the menus
// and from the command line), recent files, and the question before the program ends.
#include <QAction>
#include <QApplication>
#include <QLayout>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QSettings>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

#include <fstream>

#include "Autostrade_Extraurbane.hpp"
#include "Fasatura.hpp"
#include "Intersezione_NonSemaforizzata.hpp"
#include "Intersezione_Semaforizzata.hpp"
#include "MenuGE.hpp"
#include "Ramp.hpp"
#include "Rotatori.hpp"
#include "Strade_ExtraurbaneSecondarie.hpp"
#include "ZoneDiScambi.hpp"
#include "window_document.hpp"
#include "control_form.hpp"
#include "golden_cases.hpp"
#include "intersection_file.hpp"
#include "recent_files.hpp"
#include "report_area.hpp"
#include "study_document.hpp"
#include "study_file.hpp"
#include "study_summary.hpp"
#include "study_window.hpp"
#include "text_file.hpp"
#include "window_menu_bar.hpp"
#include "window_test.hpp"

namespace vialtra::testing {
namespace {

using Settings = std::vector<std::pair<const char*, const char*>>;

QAction* command(const QWidget& window, const char* name) {
  QAction* action = window.findChild<QAction*>(QString::fromLatin1(name));
  if (action == nullptr) qFatal("no command %s in %s", name, qPrintable(window.objectName()));
  return action;
}

// Shown and given the keyboard.
void show_active(QWidget& window) {
  window.show();
  window.activateWindow();
  QVERIFY(QTest::qWaitFor([&window] { return QGuiApplication::focusWindow() == window.windowHandle(); }));
}

void write_file(const QString& path, const std::string& bytes) {
  std::ofstream(path.toStdString(), std::ios::binary) << bytes;
}

std::string text_of(const QWidget& window, const char* control) {
  return WidgetTexts(const_cast<QWidget&>(window)).text(control);
}

// A study file of one analysis of `calculator` with these texts.
std::string analysis_file(const char* calculator, const Settings& settings) {
  std::string controls;
  for (const auto& [name, text] : settings) {
    controls += std::string(controls.empty() ? "" : ", ") + '"' + name + "\": \"" + text + '"';
  }
  return "{\"format\": \"vialtra-studio\", \"version\": 1, \"name\": \"Prova\", \"scenarios\": [\"Stato di fatto\"], "
         "\"analyses\": [{\"facility\": \"Prova\", \"scenario\": \"Stato di fatto\", \"calculator\": \"" +
         std::string(calculator) + "\", \"controls\": {" + controls + "}}]}";
}

}  // namespace

class AnalysisFilesTest : public WindowTest {
  Q_OBJECT

 private:
  struct Case {
    const char* name;
    CalculatorWindow* window;
    Settings settings;  // texts other than the initial ones
  };
  std::vector<Case> calculators() {
    const Windows& w = windows();
    return {
        // clang-format off
        {"autostrada", w.motorway, {{"corsie_TXT", "3"}, {"VolumeOraPunta_TXT", "4100"}}},
        {"strada", w.two_lane_road, {{"VHP_TXT", "600"}, {"AndTerreno_TXT", "pianeggiante"}}},
        {"rampa", w.ramps,
         {{"VFL_TXT", "110"}, {"portata_monte_TXT", "3000"}, {"Rampa_E_lunghezza_TXT", "250"},
          {"Rampa_E_portata_TXT", "600"}, {"Rampa_E_velocita_TXT", "60"}, {"Rampa_M_GRP", "Rampa_M_uscita"}}},
        {"scambio", w.weaving,
         {{"Q_AC_TXT", "1500"}, {"Q_BD_TXT", "300"}, {"VFL_TXT", "100"}, {"lunghezza_TXT", "450"},
          {"tipi_GRP", "tipo_B1"}}},
        {"intersezione", w.stop_controlled, {{"Q_1_TXT", "120"}, {"corsie_Sprinc_TXT", "4"}}},
        {"rotatoria", w.roundabout, {{"Q12_TXT", "120"}, {"Q13_TXT", "200"}}},
        // clang-format on
    };
  }
  static void put(QWidget& window, const Settings& settings) {
    WidgetTexts texts(window);
    for (const auto& [name, text] : settings) texts.set_text(name, text);
  }
  QString path(const char* name) const { return folder_->filePath(QString::fromLatin1(name)); }
  TIntersezioneSemaforizzata& editor() { return *windows().signalized; }

  std::unique_ptr<QTemporaryDir> folder_;

  static QStringList object_names(const QList<QAction*>& actions) {
    QStringList names;
    for (QAction* action : actions) names << action->objectName();
    return names;
  }

 private slots:
  void init() {
    WindowTest::init();
    folder_ = std::make_unique<QTemporaryDir>();
  }

  void everyCalculatorWindowHasTheFileMenuAboveItsClientArea() {
    std::vector<std::pair<QWidget*, QWidget*>> windows_and_areas;  // the window, what the bar stands above
    for (const Case& c : calculators()) windows_and_areas.emplace_back(c.window, c.window->client_area());
    windows_and_areas.emplace_back(&editor(), editor().findChild<QWidget*>("contenitore_form"));
    for (const auto& [window, area] : windows_and_areas) {
      WindowMenuBar* bar = menu_bar_of(*window);
      QVERIFY(bar != nullptr);
      window->layout()->activate();
      QCOMPARE(area->geometry().top(), bar->height_in_window());
      QStringList commands;
      for (QAction* action : bar->menu(WindowMenu::File)->actions()) {
        if (!action->isSeparator()) commands << (action->menu() ? action->menu()->objectName() : action->objectName());
      }
      // The calculators' documents also leave the program, as a PDF or on paper; the editor's phasing
      // results have their own saves.
      const bool calculator = window != &editor();
      // clang-format off
      const QStringList expected = calculator ? QStringList{"Nuova_analisi", "Apri", "File_recenti", "Salva",
                                                            "Salva_con_nome", "Aggiungi_allo_studio", "Esporta_PDF",
                                                            "Stampa", "Chiudi"}
                                              : QStringList{"Nuova_analisi", "Apri", "File_recenti", "Salva",
                                                            "Salva_con_nome", "Aggiungi_allo_studio", "Chiudi"};
      // clang-format on
      QCOMPARE(commands, expected);
      if (calculator) {
        QCOMPARE(object_names(bar->menu(WindowMenu::Edit)->actions()), QStringList{"Copia_relazione"});
        QCOMPARE(object_names(bar->menu(WindowMenu::Analysis)->actions()),
                 (QStringList{"Grafico", "Analisi_di_sensitivita", "Volumi_di_servizio"}));
      }
      const struct {
        const char* command;
        QKeySequence::StandardKey key;
      } standard[] = {{"Nuova_analisi", QKeySequence::New},
                      {"Apri", QKeySequence::Open},
                      {"Salva", QKeySequence::Save},
                      {"Salva_con_nome", QKeySequence::SaveAs},
                      {"Chiudi", QKeySequence::Close}};
      for (const auto& s : standard)
        QCOMPARE(command(*window, s.command)->shortcuts(), QKeySequence::keyBindings(s.key));
    }
  }

  void shortcutsRunTheFileCommands() {
    // State: the motorway window shown, one field changed. Action: the standard keys.
    TAutostradeExtraurbane& motorway = *windows().motorway;
    show_active(motorway);
    field(motorway, "VolumeOraPunta_TXT")->setText(QStringLiteral("4100"));
    QTest::keySequence(&motorway, QKeySequence::Save);  // a new analysis: Save asks for a file
    QTest::keySequence(&motorway, QKeySequence::Open);
    services_.unsaved_answers = {UnsavedChoice::Cancel};
    QTest::keySequence(&motorway, QKeySequence::New);
    // Expected: the save dialog, the open dialog, the question; nothing else changed.
    QCOMPARE(services_.dialog_filters,
             (QStringList{QStringLiteral("Studio Vialtra|*.vialtra"), QStringLiteral("Studio Vialtra|*.vialtra")}));
    QCOMPARE(services_.unsaved_questions,
             QStringList{QStringLiteral("Livello di Servizio per autostrade extraurbane")});
    QCOMPARE(field(motorway, "VolumeOraPunta_TXT")->text(), QStringLiteral("4100"));
    QTest::keySequence(&motorway, QKeySequence::Close);
    QVERIFY(!motorway.isVisible());
  }

  void titleShowsTheFileAndTheModifiedMarker() {
    TAutostradeExtraurbane& motorway = *windows().motorway;
    const QString title = QStringLiteral("Livello di Servizio per autostrade extraurbane");
    QCOMPARE(motorway.windowTitle(), title + "[*]");
    QVERIFY(!motorway.isWindowModified());
    // Typing marks it; typing the initial text back clears the mark.
    field(motorway, "corsie_TXT")->setText(QStringLiteral("3"));
    QVERIFY(motorway.isWindowModified());
    field(motorway, "corsie_TXT")->setText(QStringLiteral("2"));
    QVERIFY(!motorway.isWindowModified());
    field(motorway, "corsie_TXT")->setText(QStringLiteral("3"));
    services_.file_answers = {path("tronco.vialtra")};
    command(motorway, "Salva_con_nome")->trigger();
    QCOMPARE(motorway.windowTitle(), "tronco.vialtra[*] – " + title);
    QVERIFY(!motorway.isWindowModified());
    // A calculation changes no text: the analysis stays saved.
    motorway.CalcolaClick();
    QVERIFY(!motorway.isWindowModified());
  }

  void unsavedChangesAreAskedAbout_data() {
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("file_chosen");
    QTest::addColumn<QString>("flow_after");  // what the field holds after "Nuova analisi"
    QTest::addColumn<bool>("file_written");
    QTest::newRow("Annulla keeps the analysis") << int(UnsavedChoice::Cancel) << false << "4100" << false;
    QTest::newRow("Non salvare lets it go") << int(UnsavedChoice::Discard) << false << "3200" << false;
    QTest::newRow("Salva writes it first") << int(UnsavedChoice::Save) << true << "3200" << true;
    QTest::newRow("Salva, then no file: nothing lost") << int(UnsavedChoice::Save) << false << "4100" << false;
  }

  void unsavedChangesAreAskedAbout() {
    QFETCH(int, answer);
    QFETCH(bool, file_chosen);
    QFETCH(QString, flow_after);
    QFETCH(bool, file_written);
    TAutostradeExtraurbane& motorway = *windows().motorway;
    field(motorway, "VolumeOraPunta_TXT")->setText(QStringLiteral("4100"));
    services_.unsaved_answers = {static_cast<UnsavedChoice>(answer)};
    if (file_chosen) services_.file_answers = {path("tronco.vialtra")};
    command(motorway, "Nuova_analisi")->trigger();
    QCOMPARE(services_.unsaved_questions,
             QStringList{QStringLiteral("Livello di Servizio per autostrade extraurbane")});
    QCOMPARE(field(motorway, "VolumeOraPunta_TXT")->text(), flow_after);
    QCOMPARE(motorway.isWindowModified(), flow_after == QStringLiteral("4100"));
    QCOMPARE(QFile::exists(path("tronco.vialtra")), file_written);
    if (file_written) {
      const documents::Study saved = documents::open_study(local_path(path("tronco.vialtra")));
      QCOMPARE(saved.analyses.front().controls.back().text, std::string("4100"));  // VolumeOraPunta_TXT, the last
    }
  }

  void reopenedAnalysisReproducesItsReport() {
    for (const Case& c : calculators()) {
      // State: the window with texts of its own and their report.
      CalculatorWindow& window = *c.window;
      put(*window.client_area(), c.settings);
      window.CalcolaClick();
      const ReportLines report = report_of(window);
      // Action: save, start a new analysis, open the file again.
      const QString file = path(c.name) + ".vialtra";
      services_.file_answers = {file};
      command(window, "Salva_con_nome")->trigger();
      command(window, "Nuova_analisi")->trigger();
      QVERIFY2(report_of(window).empty(), c.name);  // a new analysis has no report
      QCOMPARE(text_of(*window.client_area(), c.settings.front().first),
               std::string(control_named(window.calculator().controls, c.settings.front().first).default_text));
      services_.file_answers = {file};
      command(window, "Apri")->trigger();
      // Expected: the texts back, no report until the calculation, then the same report character for
      // character, which is also the one the file's analysis gives without a window.
      for (const auto& [name, text] : c.settings) QCOMPARE(text_of(*window.client_area(), name), std::string(text));
      QVERIFY2(!window.isWindowModified(), c.name);
      window.CalcolaClick();
      QCOMPARE(report_of(window), report);
      const documents::Study saved = documents::open_study(local_path(file));
      MemoryReport headless;
      RecordingFeedback feedback;
      IterationLimit limit;
      documents::run_analysis(saved.analyses.front(), headless, feedback, limit);
      QCOMPARE(headless.lines(), report);
    }
    QVERIFY(services_.unsaved_questions.isEmpty());
    QVERIFY(services_.errors.isEmpty());
  }

  void editorAnalysisSavesAsStudyOrIntersectionFile() {
    // State: the editor opened from the menu holding the realistic intersection, and its phasing report.
    windows().menu->IntersezioneSemaforizzata_IMGClick();
    signal::read_intersection(read_text_file(golden_path("semaforo_realistic_intersection", "input/incrocio.sem")),
                              editor().model());
    QVERIFY(editor().isWindowModified());
    editor().FasaSemaforo_IMGClick();
    auto* memo = windows().phasing->findChild<QPlainTextEdit*>("Risultati_TXT");
    const ReportLines report = report_lines(*memo);
    const std::vector<std::string> model = signal::intersection_lines(editor().model());
    // Saved as a study file, and opened again after a new analysis: the same texts, the same report.
    services_.file_answers = {path("incrocio.vialtra")};
    command(editor(), "Salva_con_nome")->trigger();
    command(editor(), "Nuova_analisi")->trigger();
    QCOMPARE(editor().model().movement_cell(0, 1), std::string());
    QCOMPARE(editor().model().name(), std::string("Semaforo"));
    services_.file_answers = {path("incrocio.vialtra")};
    command(editor(), "Apri")->trigger();
    QCOMPARE(signal::intersection_lines(editor().model()), model);
    editor().FasaSemaforo_IMGClick();
    QCOMPARE(report_lines(*memo), report);
    // A name ending in .sem writes the intersection file, as "Salva rete" does; it is the analysis's file then.
    services_.file_answers = {path("incrocio.sem")};
    command(editor(), "Salva_con_nome")->trigger();
    QCOMPARE(read_text_file(local_path(path("incrocio.sem"))), model);
    QVERIFY(editor().windowTitle().startsWith(QStringLiteral("incrocio.sem[*] – Norvello Semaforo")));
    // "Apri rete" makes the file it read the analysis's, unmodified.
    services_.file_answers = {path("incrocio.sem")};
    editor().NuovaRete_IMGClick();
    QVERIFY(editor().isWindowModified());
    editor().ApriRete_IMGClick();
    QVERIFY(!editor().isWindowModified());
    QVERIFY(services_.errors.isEmpty());
  }

  void fieldHandlersDoNotRunAsAnAnalysisOpens() {
    // A lane count the window's own handler would correct: the file's text stays, as in the runner.
    write_file(path("rampa.vialtra"), analysis_file("ramps", {{"corsie_TXT", "1"}, {"VFL_TXT", ""}}));
    services_.file_answers = {path("rampa.vialtra")};
    command(*windows().ramps, "Apri")->trigger();
    QCOMPARE(field(*windows().ramps, "corsie_TXT")->text(), QStringLiteral("1"));
    QCOMPARE(field(*windows().ramps, "VFL_TXT")->text(), QString());
    QVERIFY(services_.messages.empty());
    QVERIFY(!windows().ramps->isWindowModified());
  }

  void badFilesAreRefusedAndChangeNothing() {
    const struct {
      const char* name;
      std::string bytes;  // none: no such file
      const char* says;   // part of the error box's text
    } cases[] = {
        {"troncato.vialtra", "{\"format\": \"vialtra-studio\", \"version\": 1, \"name\": \"x\"", "riga 1"},
        {"sconosciuto.vialtra", analysis_file("teleporter", {}), "teleporter"},
        {"combo.vialtra", analysis_file("two_lane_road", {{"AndTerreno_TXT", "lunare"}}), "lunare"},
        {"futuro.vialtra",
         "{\"format\": \"vialtra-studio\", \"version\": 7, \"name\": \"x\", \"scenarios\": [], \"analyses\": []}", "7"},
        {"mancante.vialtra", {}, "mancante.vialtra"},
    };
    TStradeExtraurbaneSecondarie& road = *windows().two_lane_road;
    field(road, "VHP_TXT")->setText(QStringLiteral("600"));
    for (const auto& c : cases) {
      services_.reset();
      if (!c.bytes.empty()) write_file(path(c.name), c.bytes);
      services_.file_answers = {path(c.name)};
      command(road, "Apri")->trigger();
      QCOMPARE(services_.errors.size(), 1);
      QVERIFY2(services_.errors.front().startsWith("Il file \"" + path(c.name) + "\" non si può aprire: "),
               qPrintable(services_.errors.front()));
      QVERIFY2(services_.errors.front().contains(QString::fromLatin1(c.says)), qPrintable(services_.errors.front()));
      QVERIFY(services_.unsaved_questions.isEmpty());  // refused before anything would be lost
      QCOMPARE(field(road, "VHP_TXT")->text(), QStringLiteral("600"));
      QCOMPARE(road.windowTitle(), QStringLiteral("Livello di Servizio per strade extraurbane secondarie[*]"));
      QVERIFY(road.isWindowModified());
    }
  }

  void filesOpenWhereTheyBelong() {
    write_file(path("rotatoria.vialtra"), analysis_file("roundabout", {{"Q12_TXT", "120"}}));
    QFile::copy(QString::fromStdString(golden_path("studio_reports_and_summary", "input/studio.vialtra")),
                path("studio.vialtra"));
    QFile::copy(QString::fromStdString(golden_path("semaforo_realistic_intersection", "input/incrocio.sem")),
                path("incrocio.sem"));
    write_file(path("rotto.sem"), "Manovra\n1\n");
    const std::vector<std::string> intersection = read_text_file(local_path(path("incrocio.sem")));
    // From a calculator window's "Apri...": another calculator's analysis opens in its own window.
    TAutostradeExtraurbane& motorway = *windows().motorway;
    motorway.show();
    services_.file_answers = {path("rotatoria.vialtra")};
    command(motorway, "Apri")->trigger();
    QVERIFY(windows().roundabout->isVisible());
    QCOMPARE(field(*windows().roundabout, "Q12_TXT")->text(), QStringLiteral("120"));
    QCOMPARE(field(motorway, "VolumeOraPunta_TXT")->text(), QStringLiteral("3200"));
    // A study of several analyses opens in the study window, the calculator window giving way to it.
    services_.file_answers = {path("studio.vialtra")};
    command(*windows().roundabout, "Apri")->trigger();
    QVERIFY(!windows().roundabout->isVisible());
    QVERIFY(program_->study_window().isVisible());
    QCOMPARE(program_->study().model().rowCount(), 4);
    QCOMPARE(program_->study().file_path(), path("studio.vialtra"));
    // From the command line: an intersection file in the editor, numbered as the menu opens it.
    program_->open_file(path("incrocio.sem"));
    QVERIFY(editor().isVisible());
    QCOMPARE(signal::intersection_lines(editor().model()), intersection);
    QVERIFY(editor().windowTitle().startsWith(QStringLiteral("incrocio.sem[*]")));
    editor().close();
    // One that cannot be read whole changes nothing and opens nothing.
    program_->open_file(path("rotto.sem"));
    QCOMPARE(services_.errors, QStringList{QStringLiteral("List index out of bounds (1)")});
    QVERIFY(!editor().isVisible());
    QCOMPARE(signal::intersection_lines(editor().model()), intersection);
    // The main menu's "Apri..." offers both kinds.
    services_.reset();
    services_.file_answers = {path("rotatoria.vialtra")};
    command(*windows().menu, "Apri")->trigger();
    QCOMPARE(services_.dialog_filters,
             QStringList{QStringLiteral("Studio Vialtra o impianto semaforico|*.vialtra *.sem")});
    QVERIFY(windows().roundabout->isVisible());
  }

  void recentFilesAreNewestFirstAndOpen() {
    TAutostradeExtraurbane& motorway = *windows().motorway;
    services_.file_answers = {path("a.vialtra")};
    command(motorway, "Salva_con_nome")->trigger();
    field(motorway, "VolumeOraPunta_TXT")->setText(QStringLiteral("4100"));
    services_.file_answers = {path("b.vialtra")};
    command(motorway, "Salva_con_nome")->trigger();
    QCOMPARE(program_->recent_files().files(), (QStringList{path("b.vialtra"), path("a.vialtra")}));
    // Kept for the next run.
    QCOMPARE(QSettings().value("recentFiles").toStringList(), (QStringList{path("b.vialtra"), path("a.vialtra")}));
    // The menu lists them, numbered; the second entry opens a.vialtra.
    auto* menu = motorway.findChild<QMenu*>("File_recenti");
    emit menu->aboutToShow();
    QStringList entries;
    for (QAction* entry : menu->actions()) entries << entry->text();
    QCOMPARE(entries,
             (QStringList{"&1 b.vialtra  (" + folder_->path() + ")", "&2 a.vialtra  (" + folder_->path() + ")"}));
    menu->actions().at(1)->trigger();
    QCOMPARE(field(motorway, "VolumeOraPunta_TXT")->text(), QStringLiteral("3200"));
    QCOMPARE(program_->recent_files().files().front(), path("a.vialtra"));
    // A file that has gone is refused and leaves the list.
    QFile::remove(path("b.vialtra"));
    emit menu->aboutToShow();
    menu->actions().at(1)->trigger();
    QCOMPARE(services_.errors.size(), 1);
    QCOMPARE(program_->recent_files().files(), QStringList{path("a.vialtra")});
  }

  void addingToTheStudyCopiesTheAnalysis() {
    TAutostradeExtraurbane& motorway = *windows().motorway;
    field(motorway, "VolumeOraPunta_TXT")->setText(QStringLiteral("4100"));
    services_.text_answers = {QStringLiteral("A1 km 12"), QStringLiteral("Stato di progetto")};
    command(motorway, "Aggiungi_allo_studio")->trigger();
    QCOMPARE(services_.text_questions,
             (QStringList{QStringLiteral("Nome della struttura:|Livello di Servizio per autostrade extraurbane"),
                          QStringLiteral("Scenario:|Stato di fatto|+")}));
    const StudyModel& study = program_->study().model();
    QCOMPARE(study.rowCount(), 1);
    QCOMPARE(study.study().scenarios, (std::vector<std::string>{"Stato di fatto", "Stato di progetto"}));
    QCOMPARE(study.cell_text(study.index(0, 1)), QStringLiteral("E 25.47 autovetture/km/corsia"));
    QVERIFY(program_->study().is_modified());
    // The same facility and scenario again: refused with the reason, nothing changed.
    services_.text_answers = {QStringLiteral(" A1 km 12 "), QStringLiteral("Stato di progetto")};
    command(motorway, "Aggiungi_allo_studio")->trigger();
    QCOMPARE(services_.messages,
             std::vector<std::string>{"La struttura «A1 km 12» ha già un'analisi nello scenario «Stato di progetto»."});
    QCOMPARE(study.study().analyses.size(), std::size_t{1});
    // The window's analysis is still its own.
    QCOMPARE(motorway.windowTitle(), QStringLiteral("Livello di Servizio per autostrade extraurbane[*]"));
  }

  void theEndOfTheProgramAsksAboutEveryUnsavedDocument() {
    field(*windows().motorway, "VolumeOraPunta_TXT")->setText(QStringLiteral("4100"));
    field(*windows().roundabout, "Q12_TXT")->setText(QStringLiteral("120"));
    program_->study().model().add_scenario("Anno 2035");
    TMenuGEN& menu = *windows().menu;
    menu.show();
    // "Annulla" at the second question: the program goes on.
    services_.unsaved_answers = {UnsavedChoice::Discard, UnsavedChoice::Cancel};
    menu.close();
    QVERIFY(menu.isVisible());
    QCOMPARE(services_.unsaved_questions, (QStringList{QStringLiteral("Livello di Servizio per autostrade extraurbane"),
                                                       QStringLiteral("Livello di servizio per Rotatorie")}));
    // Letting each go: it may end; the study is asked about last.
    services_.reset();
    services_.unsaved_answers = {UnsavedChoice::Discard, UnsavedChoice::Discard, UnsavedChoice::Discard};
    QVERIFY(program_->may_quit());
    QCOMPARE(services_.unsaved_questions.last(), QStringLiteral("Nuovo studio"));
  }
};

}  // namespace vialtra::testing

QTEST_MAIN(vialtra::testing::AnalysisFilesTest)
#include "analysis_files_test.moc"
