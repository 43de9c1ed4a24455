// The phasing command and its results window under the offscreen platform: memo, diagram, saving.
#include <QApplication>
#include <QFile>
#include <QFontInfo>
#include <QMenu>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QTest>

#include "Fasatura.hpp"
#include "Intersezione_Semaforizzata.hpp"
#include "MenuGE.hpp"
#include "intersection_file.hpp"
#include "phase_diagram.hpp"
#include "picture_button.hpp"
#include "report_area.hpp"
#include "verification.hpp"
#include "window_test.hpp"

namespace vialtra::testing {
namespace {

// Four phases with separate left turns; every movement on one lane, the west one 3.2 wide.
void fill_intersection(signal::Intersection& model) {
  const int flows[12] = {80, 270, 70, 60, 250, 60, 40, 170, 50, 25, 140, 45};
  for (int row = 0; row < signal::kMovementRows; ++row) {
    const std::string cells[] = {std::to_string(flows[row]), "3.6", "1", "0", "urbana", "2", "0", "0"};
    for (int column = 1; column < signal::kMovementColumns; ++column) {
      model.set_movement_cell(row, column, cells[column - 1]);
    }
  }
  model.set_movement_cell(0, signal::kColumnLaneWidth, "3.2");
  model.set_movement_cell(4, signal::kColumnLaneCount, "");  // repaired to "1"
  signal::fill_phase_example(model, signal::PhaseExample::SeparateLeftTurns);
}

// What the phasing command writes, computed on a copy of the model in memory.
ReportLines expected_memo(const signal::Intersection& model) {
  signal::MemoryIntersection copy;
  signal::read_intersection(signal::intersection_lines(model), copy);
  MemoryReport report;
  FakeServices quiet;
  const signal::PhasingDesign design = signal::design_phasing(copy, report, quiet);
  signal::verify_phasing(design, copy, report, quiet);
  return report.lines();
}

QByteArray file_bytes(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

}  // namespace

class PhasingWindowTest : public WindowTest {
  Q_OBJECT

 private:
  std::unique_ptr<QTemporaryDir> folder_;

  TIntersezioneSemaforizzata& editor() { return *program_->windows().signalized; }
  TFasaturaSemaforo& results() { return *program_->windows().phasing; }
  QPlainTextEdit* memo() { return results().findChild<QPlainTextEdit*>("Risultati_TXT"); }
  DiagramImage* image() { return results().findChild<DiagramImage*>("areadisegno_IMG"); }
  ReportLines memo_lines() { return report_lines(*memo()); }
  void run_command() { click(editor().findChild<PictureButton*>("FasaSemaforo_IMG")); }
  QAction* menu_item(const char* menu, const char* item) {
    return results().findChild<QMenu*>(menu)->findChild<QAction*>(item);
  }
  QString path(const char* name) const { return folder_->filePath(QString::fromLatin1(name)); }
  // The bitmap's colour just inside a segment's bar, clear of its number and of its rounded corner.
  QRgb bar_colour(const signal::DiagramSegment& segment) {
    return image()->bitmap().pixel(static_cast<int>(segment.bar.left) + 2, static_cast<int>(segment.bar.top) + 2);
  }

 private slots:
  void init() {
    WindowTest::init();
    program_->windows().menu->IntersezioneSemaforizzata_IMGClick();  // numbers the rows
    services_.reset();
    folder_ = std::make_unique<QTemporaryDir>();
  }

  void windowLayoutBeforeAnyRun() {
    QCOMPARE(results().windowTitle(), QStringLiteral("Fasatura"));
    QCOMPARE(results().size(), QSize(720, 550));
    QVERIFY(!results().isVisible());
    QCOMPARE(results().windowModality(), Qt::NonModal);
    // Laid out already: the first run draws on the image's size before the window shows.
    QCOMPARE(memo()->geometry(), QRect(0, 0, 720, 393));
    QCOMPARE(image()->geometry(), QRect(0, 393, 720, 157));
    QCOMPARE(image()->bitmap().size(), QSize(720, 157));
    QCOMPARE(image()->bitmap().pixel(300, 80), qRgb(255, 255, 255));
    QVERIFY(memo_lines().empty());

    QCOMPARE(menu_item("PopupMenu_risultati", "Salva_Risultati")->text(), QStringLiteral("Salva risultati"));
    QCOMPARE(menu_item("PopupMenu_disegno", "Salva_Fasi")->text(), QStringLiteral("Salva il disegno delle fasi"));
    emit image()->customContextMenuRequested(QPoint(20, 20));
    QMenu* menu = results().findChild<QMenu*>("PopupMenu_disegno");
    QVERIFY(menu->isVisible());
    menu->close();

    // The diagram's font resolves to a metric-compatible face on this machine.
    QCOMPARE(QFontInfo(QFont(QStringLiteral("Times New Roman"))).family(), QStringLiteral("Liberation Serif"));
  }

  void phasingButtonRunsTheThreeStagesAndShowsTheWindow() {
    fill_intersection(editor().model());
    const ReportLines expected = expected_memo(editor().model());
    run_command();
    QVERIFY(services_.errors.isEmpty());
    QVERIFY(results().isVisible());
    QVERIFY(editor().isVisible());  // the editor stays open and editable
    QCOMPARE(memo_lines(), expected);
    QCOMPARE(memo_lines().front(), std::string("Manovre\tFb\tFi\tFtp\tFp\tFbus\tFa\tFu\tFd\tFs\tFS\tQ\tGamma"));
    QCOMPARE(memo_lines().back().substr(0, 10), std::string("LoS.Medio\t"));
    QCOMPARE(editor().model().movement_cell(4, signal::kColumnLaneCount), std::string("1"));  // the repair shows
    QVERIFY(services_.tones_played.empty());
    QVERIFY(services_.messages.empty());

    // The diagram of this timing, drawn where the geometry says.
    const signal::PhaseDiagram diagram = signal::phase_diagram(
        signal::diagram_input(results().design().timing, editor().model().name()), 720, 157);
    QCOMPARE(image()->bitmap().size(), QSize(720, 157));
    QCOMPARE(bar_colour(diagram.segments[0]), qRgb(0x00, 0x80, 0x00));  // phase 1 starts green
    QCOMPARE(bar_colour(diagram.segments[1]), qRgb(0xFF, 0xFF, 0x00));
    QCOMPARE(bar_colour(diagram.segments[3]), qRgb(0xFF, 0x00, 0x00));  // phase 2 starts red
    QCOMPARE(image()->bitmap().pixel(80, 60), qRgb(0, 0, 0));            // the label column's line

    // Again with the same model: the same report, once.
    run_command();
    QCOMPARE(memo_lines(), expected);
  }

  void warningsAreMessageBoxesAndReportLines() {
    fill_intersection(editor().model());
    editor().model().set_timing(signal::TimingField::TargetSaturation, "0.3");
    run_command();
    const std::vector<std::string> warning{std::string(signal::kOverTargetMessage)};
    QCOMPARE(services_.messages, warning);
    const ReportLines lines = memo_lines();
    QVERIFY(std::find(lines.begin(), lines.end(), warning.front()) != lines.end());
    QVERIFY(results().isVisible());
  }

  void aConversionErrorEndsTheCommandWhereItHappens() {
    fill_intersection(editor().model());
    run_command();
    results().hide();
    const ReportLines first = memo_lines();

    // In the design: the repair stays, the memo keeps the earlier run, the window stays hidden.
    editor().model().set_movement_cell(7, signal::kColumnFlow, "");
    editor().model().set_movement_cell(2, signal::kColumnLaneCount, "0");
    run_command();
    QCOMPARE(services_.errors, QStringList{QStringLiteral("'' is not a valid floating point value.")});
    QCOMPARE(editor().model().movement_cell(2, signal::kColumnLaneCount), std::string("1"));
    QCOMPARE(memo_lines(), first);
    QVERIFY(!results().isVisible());

    // In the verification: the memo holds this run's phasing report and nothing after it.
    services_.reset();
    editor().model().set_movement_cell(7, signal::kColumnFlow, "170");
    editor().model().set_timing(signal::TimingField::InitialQueueDelay, "tre");
    run_command();
    QCOMPARE(services_.errors, QStringList{QStringLiteral("'tre' is not a valid floating point value.")});
    QCOMPARE(memo_lines().back(), std::string("Ciclo.reale\t") +
                                      std::to_string(results().design().timing.real_cycle) + "\t[s]");
    QVERIFY(!results().isVisible());
  }

  void noPhaseDrawsTheFrameAndANote() {
    fill_intersection(editor().model());
    signal::fill_phase_example(editor().model(), signal::PhaseExample::SeparateLeftTurns);
    for (int row = 0; row < signal::kPhaseRows; ++row) {
      for (int column = 1; column < signal::kPhaseColumns; ++column) editor().model().set_phase_cell(row, column, "");
    }
    run_command();
    QVERIFY(services_.errors.isEmpty());
    const QImage& bitmap = image()->bitmap();
    QCOMPARE(bitmap.size(), QSize(720, 157));
    QCOMPARE(bitmap.pixel(10, 80), qRgb(0, 0, 0));        // the frame
    QCOMPARE(bitmap.pixel(100, 30), qRgb(255, 255, 255));  // no bars
  }

  void aResizedWindowGivesTheNextRunItsSize() {
    fill_intersection(editor().model());
    results().show();
    results().resize(900, 600);
    QApplication::processEvents();
    run_command();
    QCOMPARE(image()->bitmap().size(), QSize(900, 157));
  }

  void savingTheDiagramBeforeAndAfterARun() {
    // Before any run: the white bitmap of the image's size.
    services_.file_answers.push_back(path("vuoto.png"));
    menu_item("PopupMenu_disegno", "Salva_Fasi")->trigger();
    QCOMPARE(services_.proposed_names, QStringList{QStringLiteral("Fasi")});
    QCOMPARE(services_.dialog_filters, QStringList{QStringLiteral("Immagine Portable Network Graphics|*.png")});
    QCOMPARE(services_.dialog_titles, QStringList{QStringLiteral("Salva le fasi del semaforo")});
    const QImage empty(path("vuoto.png"), "PNG");
    QCOMPARE(empty.size(), QSize(720, 157));
    QCOMPARE(empty.pixel(300, 80), qRgb(255, 255, 255));

    fill_intersection(editor().model());
    run_command();
    services_.file_answers.push_back(path("Fasi.png"));
    menu_item("PopupMenu_disegno", "Salva_Fasi")->trigger();
    const QImage saved(path("Fasi.png"), "PNG");
    QCOMPARE(saved.size(), QSize(720, 157));
    QCOMPARE(saved.convertToFormat(QImage::Format_ARGB32), image()->bitmap());

    // The encoding follows the extension; PNG when there is none.
    services_.file_answers.push_back(path("Fasi.bmp"));
    services_.file_answers.push_back(path("Fasi"));
    menu_item("PopupMenu_disegno", "Salva_Fasi")->trigger();
    menu_item("PopupMenu_disegno", "Salva_Fasi")->trigger();
    QVERIFY(file_bytes(path("Fasi.bmp")).startsWith("BM"));
    QVERIFY(file_bytes(path("Fasi")).startsWith("\x89PNG"));

    // Cancelled: nothing; a folder that does not exist: the error box, no file.
    services_.reset();
    menu_item("PopupMenu_disegno", "Salva_Fasi")->trigger();
    QVERIFY(services_.errors.isEmpty());
    services_.file_answers.push_back(path("manca/Fasi.png"));
    menu_item("PopupMenu_disegno", "Salva_Fasi")->trigger();
    QCOMPARE(services_.errors.size(), 1);
    const QString missing_folder = QStringLiteral("Cannot create file \"%1\".").arg(path("manca/Fasi.png"));
    QVERIFY(services_.errors.front().startsWith(missing_folder));
  }

  void savingTheMemoWithWhatTheUserTyped() {
    fill_intersection(editor().model());
    run_command();
    memo()->appendPlainText(QStringLiteral("nota del progettista"));
    services_.file_answers.push_back(path("risultati.txt"));
    menu_item("PopupMenu_risultati", "Salva_Risultati")->trigger();
    QCOMPARE(services_.proposed_names, QStringList{QString()});
    QCOMPARE(services_.dialog_filters, QStringList{QStringLiteral("File di testo semplice|*.txt")});
    QByteArray expected;
    for (const std::string& line : memo_lines()) expected += QByteArray::fromStdString(line) + "\r\n";
    QCOMPARE(file_bytes(path("risultati.txt")), expected);
    QVERIFY(expected.endsWith("nota del progettista\r\n"));

    services_.reset();
    menu_item("PopupMenu_risultati", "Salva_Risultati")->trigger();  // cancelled
    QVERIFY(services_.errors.isEmpty());
  }
};

}  // namespace vialtra::testing

QTEST_MAIN(vialtra::testing::PhasingWindowTest)
#include "phasing_window_test.moc"
