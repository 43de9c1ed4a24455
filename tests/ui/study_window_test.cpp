// The study window: the summary of a realistic study as the runner prints it, coloured by grade; every edit
// of the study and its refusals; the summary following a calculator window; saving and reopening; the
// keyboard; the grade colours in grey.
#include <QAction>
#include <QHeaderView>
#include <QSignalSpy>
#include <QLineEdit>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

#include <cmath>

#include "Autostrade_Extraurbane.hpp"
#include "Strade_ExtraurbaneSecondarie.hpp"
#include "window_document.hpp"
#include "grade_colours.hpp"
#include "study_document.hpp"
#include "study_file.hpp"
#include "study_json.hpp"
#include "study_window.hpp"
#include "window_test.hpp"

namespace vialtra::testing {
namespace {

QAction* command(const QWidget& window, const char* name) {
  QAction* action = window.findChild<QAction*>(QString::fromLatin1(name));
  if (action == nullptr) qFatal("no command %s", name);
  return action;
}

void show_active(QWidget& window) {
  window.show();
  window.activateWindow();
  QVERIFY(QTest::qWaitFor([&window] { return QGuiApplication::focusWindow() == window.windowHandle(); }));
}

const QString kRealisticStudy = QStringLiteral(VIALTRA_UI_TEST_DATA "/studio_realistico.vialtra");

// What the runner's "studio" prints for the realistic study, row by row.
const QStringList kRealisticSummary[] = {
    {"A1 km 12", "A 6.21 autovetture/km/corsia", "C 13.21 autovetture/km/corsia", "D 18.82 autovetture/km/corsia"},
    {"SP 12 Valle del Sole", "C 74.29 km/h", "D 67.47 km/h", "D 71.82 %"},
    {"Svincolo Nord, rampa di ingresso", "C 15.93 autovetture/km/corsia", "D 19.01 autovetture/km/corsia",
     "E 22.58 autovetture/km/corsia"},
    {"Zona di scambio tangenziale Est", "B 8.05 autovetture/km/corsia", "C 14.32 autovetture/km/corsia",
     "D 20.24 autovetture/km/corsia"},
    {"Incrocio via Po – via Dante", "B 13.97 s/veicolo", "D 30.2 s/veicolo", "F 130.42 s/veicolo"},
    {"Rotatoria via Roma", "fluido 84.15 %", "fluido 43.18 %", "aleat. 7.17 %"},
    {"Piazza Garibaldi", "D 49.6 s", "F 101.27 s", "-"},
};

}  // namespace

class StudyWindowTest : public WindowTest {
  Q_OBJECT

 private:
  StudyWindow& window() { return program_->study_window(); }
  StudyDocument& study() { return program_->study(); }
  StudyModel& model() { return program_->study().model(); }
  QTableView* table() { return window().table(); }
  QStringList row(int at) {
    QStringList texts{model().headerData(at, Qt::Vertical, Qt::DisplayRole).toString()};
    for (int column = 0; column < model().columnCount(); ++column)
      texts << model().cell_text(model().index(at, column));
    return texts;
  }
  void open_realistic_study() { QVERIFY(study().open_file(kRealisticStudy, nullptr)); }
  void select(int row_at, int column) { table()->setCurrentIndex(model().index(row_at, column)); }
  QString path(const char* name) const { return folder_->filePath(QString::fromLatin1(name)); }

  std::unique_ptr<QTemporaryDir> folder_;

 private slots:
  void init() {
    WindowTest::init();
    folder_ = std::make_unique<QTemporaryDir>();
  }

  void summaryIsTheRunnersColouredByGrade() {
    open_realistic_study();
    QCOMPARE(model().columnCount(), 3);
    QCOMPARE(model().rowCount(), 7);
    for (int at = 0; at < 7; ++at) QCOMPARE(row(at), kRealisticSummary[at]);
    QCOMPARE(window().windowTitle(),
             QStringLiteral("studio_realistico.vialtra[*] – Studio «Variante di Valle del Sole: studio di impatto»"));
    // Colours: a grade's, a flow class's as the grade nearest in meaning, none for an empty cell.
    const auto background = [this](int at, int column) { return model().index(at, column).data(Qt::BackgroundRole); };
    QCOMPARE(background(0, 0).value<QColor>(), grade_colours("A")->background);
    QCOMPARE(model().index(4, 2).data(Qt::ForegroundRole).value<QColor>(), QColor(Qt::white));  // on F
    QCOMPARE(background(5, 2).value<QColor>(), grade_colours("E")->background);                 // "aleat."
    QVERIFY(!background(6, 2).isValid());
    QCOMPARE(model().index(6, 2).data(Qt::AccessibleTextRole).toString(),
             QStringLiteral("Piazza Garibaldi, Anno 2035: -"));
    QVERIFY(!study().is_modified());
  }

  void gradeColoursStayApartInGreyAndKeepTheirTextReadable() {
    const auto luma = [](const QColor& c) { return 0.299 * c.red() + 0.587 * c.green() + 0.114 * c.blue(); };
    const auto luminance = [](const QColor& c) {  // relative luminance, for the contrast ratio
      const auto linear = [](double v) { return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
      return 0.2126 * linear(c.redF()) + 0.7152 * linear(c.greenF()) + 0.0722 * linear(c.blueF());
    };
    double previous = 256;
    for (const char* grade : {"A", "B", "C", "D", "E", "F"}) {
      const GradeColours colours = *grade_colours(grade);
      const double grey = luma(colours.background);
      QVERIFY2(previous - grey >= 30, grade);  // darker with every grade, by a step a greyscale print keeps
      previous = grey;
      const double lighter = std::max(luminance(colours.background), luminance(colours.text));
      const double darker = std::min(luminance(colours.background), luminance(colours.text));
      QVERIFY2((lighter + 0.05) / (darker + 0.05) >= 4.5, grade);
    }
    QVERIFY(!grade_colours("nessun risultato").has_value());
  }

  void editsChangeTheStudyAndRefusalsChangeNothing() {
    open_realistic_study();
    window().show();
    // Add: calculator, name, scenario; the new analysis opens in its window.
    services_.text_answers = {QStringLiteral("Livello di Servizio per autostrade extraurbane"),
                              QStringLiteral("A4 km 3"), QStringLiteral("Anno 2035")};
    command(window(), "Aggiungi_struttura")->trigger();
    QCOMPARE(row(7), (QStringList{"A4 km 3", "-", "-", "D 19.88 autovetture/km/corsia"}));  // the initial texts
    QVERIFY(windows().motorway->isVisible());
    QCOMPARE(analysis_document_of(*windows().motorway)->held_study_analysis(),
             model().analysis_id(model().index(7, 2)));
    windows().motorway->close();
    QVERIFY(study().is_modified());
    QVERIFY(window().isWindowModified());
    // Rename; to a name another facility has: refused.
    select(7, 2);
    services_.text_answers = {QStringLiteral("A4 km 5")};
    command(window(), "Rinomina_struttura")->trigger();
    QCOMPARE(row(7).front(), QStringLiteral("A4 km 5"));
    services_.text_answers = {QStringLiteral("A1 km 12")};
    command(window(), "Rinomina_struttura")->trigger();
    QCOMPARE(services_.messages, std::vector<std::string>{"La struttura «A1 km 12» esiste già."});
    QCOMPARE(row(7).front(), QStringLiteral("A4 km 5"));
    // Duplicate into a new scenario: a column more, the copy's cell the same.
    services_.text_answers = {QStringLiteral("Anno 2045")};
    command(window(), "Duplica")->trigger();
    QCOMPARE(services_.text_questions.last(), QStringLiteral("Scenario:|Stato di fatto,Stato di progetto|+"));
    QCOMPARE(model().columnCount(), 4);
    QCOMPARE(row(7),
             (QStringList{"A4 km 5", "-", "-", "D 19.88 autovetture/km/corsia", "D 19.88 autovetture/km/corsia"}));
    QCOMPARE(row(0).last(), QStringLiteral("-"));
    // Move it to the top: the others keep their order.
    for (int step = 0; step < 7; ++step) window().move_facility_up();
    QCOMPARE(row(0).front(), QStringLiteral("A4 km 5"));
    QCOMPARE(row(1).front(), QStringLiteral("A1 km 12"));
    QCOMPARE(table()->currentIndex().row(), 0);
    // Remove one analysis, then the whole facility.
    select(0, 3);
    command(window(), "Rimuovi_analisi")->trigger();
    QCOMPARE(row(0).last(), QStringLiteral("-"));
    command(window(), "Rimuovi_struttura")->trigger();
    QCOMPARE(model().rowCount(), 7);
    QCOMPARE(row(0), (QStringList{kRealisticSummary[0] + QStringList{"-"}}));
    // Scenarios: rename, remove; the last one stays.
    select(0, 3);
    services_.text_answers = {QStringLiteral("Anno 2050")};
    command(window(), "Rinomina_scenario")->trigger();
    QCOMPARE(model().headerData(3, Qt::Horizontal, Qt::DisplayRole).toString(), QStringLiteral("Anno 2050"));
    command(window(), "Rimuovi_scenario")->trigger();
    QCOMPARE(model().columnCount(), 3);
    services_.text_answers = {QStringLiteral("   ")};
    command(window(), "Aggiungi_scenario")->trigger();
    QCOMPARE(services_.messages.back(), std::string("Il nome dello scenario non può essere vuoto."));
    for (int column = 2; column >= 0; --column) {
      select(0, column);
      command(window(), "Rimuovi_scenario")->trigger();
    }
    QCOMPARE(services_.messages.back(), std::string("Lo studio deve avere almeno uno scenario."));
    QCOMPARE(model().study().scenarios, std::vector<std::string>{"Stato di fatto"});
    QCOMPARE(model().rowCount(), 7);  // every facility has an analysis in "Stato di fatto"
  }

  void summaryFollowsTheCalculatorWindow() {
    open_realistic_study();
    TAutostradeExtraurbane& motorway = *windows().motorway;
    // Open "A1 km 12" in "Stato di fatto": the window holds it, named after it.
    select(0, 0);
    command(window(), "Apri_analisi")->trigger();
    QVERIFY(motorway.isVisible());
    QCOMPARE(field(motorway, "VolumeOraPunta_TXT")->text(), QStringLiteral("1000"));
    QCOMPARE(motorway.windowTitle(),
             QStringLiteral("A1 km 12 (Stato di fatto) – Livello di Servizio per autostrade extraurbane[*]"));
    // A calculation sends the texts: the cell follows, the study is modified.
    field(motorway, "VolumeOraPunta_TXT")->setText(QStringLiteral("4100"));
    QVERIFY(motorway.isWindowModified());
    motorway.CalcolaClick();
    QCOMPARE(model().cell_text(model().index(0, 0)), QStringLiteral("E 25.47 autovetture/km/corsia"));
    QVERIFY(!motorway.isWindowModified());
    QVERIFY(study().is_modified());
    // So does closing the window.
    field(motorway, "VolumeOraPunta_TXT")->setText(QStringLiteral("2500"));
    motorway.close();
    QCOMPARE(model().cell_text(model().index(0, 0)), QStringLiteral("C 15.53 autovetture/km/corsia"));
    // "Nuova analisi" in the window: the study keeps its analysis, no question, the window starts afresh.
    motorway.show();
    command(motorway, "Nuova_analisi")->trigger();
    QVERIFY(services_.unsaved_questions.isEmpty());
    QCOMPARE(motorway.windowTitle(), QStringLiteral("Livello di Servizio per autostrade extraurbane[*]"));
    QCOMPARE(model().cell_text(model().index(0, 0)), QStringLiteral("C 15.53 autovetture/km/corsia"));
    // An analysis removed from the study while its window holds it: the window keeps the texts, unsaved.
    select(1, 0);
    command(window(), "Apri_analisi")->trigger();
    windows().two_lane_road->close();
    select(1, 0);
    command(window(), "Rimuovi_analisi")->trigger();
    QCOMPARE(windows().two_lane_road->windowTitle(),
             QStringLiteral("Livello di Servizio per strade extraurbane secondarie[*]"));
    QVERIFY(windows().two_lane_road->isWindowModified());
    QCOMPARE(field(*windows().two_lane_road, "VHP_TXT")->text(), QStringLiteral("250"));
  }

  void studySavesAndOpensWithTheQuestion() {
    open_realistic_study();
    services_.text_answers = {QStringLiteral("Anno 2045")};
    command(window(), "Aggiungi_scenario")->trigger();
    // "Nuovo studio" with changes: "Annulla" keeps them.
    services_.unsaved_answers = {UnsavedChoice::Cancel};
    command(window(), "Nuovo_studio")->trigger();
    QCOMPARE(services_.unsaved_questions, QStringList{QStringLiteral("studio_realistico.vialtra")});
    QCOMPARE(model().columnCount(), 4);
    // Saved elsewhere: the file is the study's text; reopened after a new study, the same study.
    services_.file_answers = {path("copia.vialtra")};
    command(window(), "Salva_con_nome")->trigger();
    QVERIFY(!study().is_modified());
    const documents::Study saved = model().study();
    QCOMPARE(documents::open_study(local_path(path("copia.vialtra"))), saved);
    command(window(), "Nuovo_studio")->trigger();
    QCOMPARE(model().rowCount(), 0);
    QCOMPARE(model().study().scenarios, std::vector<std::string>{"Stato di fatto"});
    QCOMPARE(window().windowTitle(), QStringLiteral("Studio «Nuovo studio»[*]"));
    services_.file_answers = {path("copia.vialtra")};
    command(window(), "Apri")->trigger();
    QCOMPARE(model().study(), saved);
    QCOMPARE(services_.unsaved_questions.size(), 1);
  }

  void recomputingFillsEveryCellFromTheBackground() {
    open_realistic_study();
    QSignalSpy changed(&model(), &QAbstractItemModel::dataChanged);
    command(window(), "Ricalcola")->trigger();
    QVERIFY(model().recomputing());
    changed.clear();
    model().finish_recomputing();
    QVERIFY(!model().recomputing());
    QCOMPARE(changed.size(), 20);  // one cell for each analysis, as its outcome came
    for (int at = 0; at < 7; ++at) QCOMPARE(row(at), kRealisticSummary[at]);
    // An edit that moves the analyses stops the threads; the cells are computed as they show.
    command(window(), "Ricalcola")->trigger();
    select(0, 0);
    command(window(), "Rimuovi_struttura")->trigger();
    QVERIFY(!model().recomputing());
    QCOMPARE(row(0), kRealisticSummary[1]);
  }

  void keyboardReachesEveryCommand() {
    open_realistic_study();
    show_active(window());
    QCOMPARE(table()->accessibleName(), QStringLiteral("Riepilogo dello studio"));
    table()->setFocus();
    select(1, 0);
    // Ctrl+Down moves the facility down, Enter opens its analysis, Delete removes the cell's.
    QTest::keyClick(table(), Qt::Key_Down, Qt::ControlModifier);
    QCOMPARE(row(2).front(), QStringLiteral("SP 12 Valle del Sole"));
    QCOMPARE(table()->currentIndex(), model().index(2, 0));
    QTest::keyClick(table(), Qt::Key_Return);
    QVERIFY(windows().two_lane_road->isVisible());
    windows().two_lane_road->close();
    show_active(window());
    QTest::keyClick(table(), Qt::Key_Delete);
    QCOMPARE(model().cell_text(model().index(2, 0)), QStringLiteral("-"));
    // F5 recomputes every cell; the texts stay what they were.
    QTest::keyClick(table(), Qt::Key_F5);
    QCOMPARE(row(0), kRealisticSummary[0]);
  }
};

}  // namespace vialtra::testing

QTEST_MAIN(vialtra::testing::StudyWindowTest)
#include "study_window_test.moc"
