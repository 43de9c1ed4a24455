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
#include "golden_cases.hpp"
#include "picture_button.hpp"
#include "report_area.hpp"
#include "window_test.hpp"

namespace vialtra::testing {
namespace {

// The runner's realistic intersection: the window must write what the runner prints for it.
const char* const kRealisticIntersection = "semaforo_realistic_intersection";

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
  // Opens the file through the editor's "Apri rete", as the user would.
  void open_intersection(const char* golden_case) {
    services_.file_answers.push_back(QString::fromStdString(golden_path(golden_case, "input/incrocio.sem")));
    click(editor().findChild<PictureButton*>("ApriRete_IMG"));
    services_.reset();
  }
  QAction* menu_item(const char* menu, const char* item) {
    return results().findChild<QMenu*>(menu)->findChild<QAction*>(item);
  }
  QString path(const char* name) const { return folder_->filePath(QString::fromLatin1(name)); }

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
    open_intersection(kRealisticIntersection);
    editor().model().set_movement_cell(0, signal::kColumnLaneCount, "");  // repaired to "1", as in the file
    run_command();
    QVERIFY(services_.errors.isEmpty());
    QVERIFY(results().isVisible());
    QVERIFY(editor().isVisible());  // the editor stays open and editable
    QCOMPARE(memo_lines(), golden_report(kRealisticIntersection));
    QCOMPARE(editor().model().movement_cell(0, signal::kColumnLaneCount), std::string("1"));  // the repair shows
    QVERIFY(services_.tones_played.empty());
    QVERIFY(services_.messages.empty());
    QCOMPARE(results().key_results().grade, std::string("D"));

    // The diagram of a real cycle of 95 s: a = 630 / 95 pixels per second, rows 27.4 high from y = 37.4.
    const QImage& bitmap = image()->bitmap();
    QCOMPARE(bitmap.size(), QSize(720, 157));
    QCOMPARE(bitmap.pixel(84, 41), qRgb(0x00, 0x80, 0x00));   // phase 1 starts green, 26 s to x = 252.4
    QCOMPARE(bitmap.pixel(256, 41), qRgb(0xFF, 0xFF, 0x00));  // then yellow
    QCOMPARE(bitmap.pixel(84, 69), qRgb(0xFF, 0x00, 0x00));   // phase 2 starts red, 33 s to x = 298.8
    QCOMPARE(bitmap.pixel(302, 69), qRgb(0x00, 0x80, 0x00));  // then green
    QCOMPARE(bitmap.pixel(80, 60), qRgb(0, 0, 0));            // the label column's line

    // Again with the same model: the same report, once.
    run_command();
    QCOMPARE(memo_lines(), golden_report(kRealisticIntersection));
  }

  void warningsAreMessageBoxesAndReportLines() {
    open_intersection(kRealisticIntersection);
    editor().model().set_timing(signal::TimingField::TargetSaturation, "0.3");
    run_command();
    const std::string warning = "PROBLEMA : Xc < Somma.GammaCritici provare ad aumentare il valore di Xc";
    QCOMPARE(services_.messages, std::vector<std::string>{warning});
    const ReportLines lines = memo_lines();
    QVERIFY(std::find(lines.begin(), lines.end(), warning) != lines.end());
    QVERIFY(results().isVisible());
  }

  void aConversionErrorEndsTheCommandWhereItHappens() {
    open_intersection(kRealisticIntersection);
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
    editor().model().set_timing(signal::TimingField::InitialQueueDelay, "x");
    run_command();
    QCOMPARE(services_.errors, QStringList{QStringLiteral("'x' is not a valid floating point value.")});
    QCOMPARE(memo_lines(), golden_report("semaforo_verification_stops_at_d3"));
    QVERIFY(!results().isVisible());
  }

  void noPhaseDrawsTheFrameAndANote() {
    open_intersection(kRealisticIntersection);
    for (int row = 0; row < signal::kPhaseRows; ++row) {
      for (int column = 1; column < signal::kPhaseColumns; ++column) editor().model().set_phase_cell(row, column, "");
    }
    run_command();
    QVERIFY(services_.errors.isEmpty());
    const QImage& bitmap = image()->bitmap();
    QCOMPARE(bitmap.size(), QSize(720, 157));
    QCOMPARE(bitmap.pixel(10, 80), qRgb(0, 0, 0));         // the frame
    QCOMPARE(bitmap.pixel(100, 30), qRgb(255, 255, 255));  // no bars
  }

  void aResizedWindowGivesTheNextRunItsSize() {
    open_intersection(kRealisticIntersection);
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

    open_intersection(kRealisticIntersection);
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
    open_intersection(kRealisticIntersection);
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
