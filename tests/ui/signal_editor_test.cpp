// The signalized-intersection editor and its phase examples under the offscreen platform.
#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QGraphicsDropShadowEffect>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QLayout>
#include <QScrollArea>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>

#include <filesystem>

#include "Esempi_Fasi.hpp"
#include "Intersezione_Semaforizzata.hpp"
#include "MenuGE.hpp"
#include "intersection_file.hpp"
#include "picture_button.hpp"
#include "text_file.hpp"
#include "window_menu_bar.hpp"
#include "window_test.hpp"

namespace vialtra::testing {
namespace {

// Reads an item's text without a null check, so every cell must have an item. That holds even
// before the editor is opened, since editorLayout reads cell 0,0 as empty.
QString cell(QTableWidget* table, int row, int column) { return table->item(row, column)->text(); }

// A complete file of the form earlier versions wrote (no empty cells, no spaces).
std::vector<std::string> sample_file() {
  // Column 0 gets 20 + row, so movement row 11 holds 31 and the phase rows hold 7 to 10. Every
  // other movement cell is 100 × row + column: row 0 column 1 is 1, and row 4 column 1 is 401. One
  // X at phase row 0 column 2 and a name complete it, and the lane line keeps the model's default.
  signal::MemoryIntersection intersection;
  for (int row = 0; row < signal::kMovementRows; ++row) {
    intersection.set_movement_cell(row, 0, std::to_string(20 + row));  // not the row numbers
    for (int column = 1; column < signal::kMovementColumns; ++column) {
      intersection.set_movement_cell(row, column, std::to_string(100 * row + column));
    }
  }
  for (int row = 0; row < signal::kPhaseRows; ++row) intersection.set_phase_cell(row, 0, std::to_string(7 + row));
  intersection.set_phase_cell(0, 2, "X");
  intersection.set_name("Incrocio via Roma");
  return signal::intersection_lines(intersection);
}

}  // namespace

class SignalEditorTest : public WindowTest {
  Q_OBJECT

 private:
  std::unique_ptr<QTemporaryDir> folder_;

  TIntersezioneSemaforizzata& editor() { return *program_->windows().signalized; }
  TEsempiFasi& examples() { return *program_->windows().phase_examples; }
  QTableWidget* movements() { return editor().findChild<QTableWidget*>("Tabella_Dati"); }
  QTableWidget* phases() { return editor().findChild<QTableWidget*>("Tabella_Fasi"); }
  QComboBox* lane_box(const char* name) { return editor().findChild<QComboBox*>(name); }
  QWidget* line(const QString& name) { return editor().findChild<QWidget*>(name); }
  QLineEdit* field(const char* name) { return editor().findChild<QLineEdit*>(name); }
  PictureButton* button(const char* name) { return editor().findChild<PictureButton*>(name); }

  QString path(const char* name) const { return folder_->filePath(QString::fromLatin1(name)); }
  void write_file(const char* name, const std::vector<std::string>& lines) {
    // The path goes through QFile::encodeName so that the std::string writer uses the same bytes
    // Qt uses for the file.
    write_text_file(QFile::encodeName(path(name)).toStdString(), lines);
  }
  // The answer must be queued before the click, because the dialog the open button shows takes it
  // from file_answers. With nothing queued the dialog counts as cancelled, as cancelledDialogs
  // shows.
  void open_file(const QString& file_name) {
    services_.file_answers.push_back(file_name);
    click(button("ApriRete_IMG"));
  }
  // The texts of every control the file covers, for "nothing changed" checks.
  std::vector<std::string> model_lines() { return signal::intersection_lines(editor().model()); }

 private slots:
  // The fixture's own setup runs first; then each test gets an empty temporary folder, which is
  // removed when it is replaced.
  void init() {
    WindowTest::init();
    folder_ = std::make_unique<QTemporaryDir>();
  }

  void editorLayout() {
    // The client area, with the menu bar above it.
    const int bar = editor().menu_bar()->height_in_window();
    QVERIFY(bar > 0);
    QCOMPARE(editor().size(), QSize(994, 575 + bar));
    QVERIFY(editor().windowTitle().startsWith(QStringLiteral("Norvello Semaforo")));
    QCOMPARE(editor().windowModality(), Qt::ApplicationModal);
    // Activating the layout sets the child geometry without showing the window, so the scroll area
    // can be checked below the bar.
    editor().layout()->activate();  // as showing the window does
    QCOMPARE(editor().findChild<QScrollArea*>("contenitore_form")->geometry(), QRect(0, bar, 994, 575));
    QWidget* picture = editor().findChild<QWidget*>("intersezione_IMG");
    QCOMPARE(picture->size(), QSize(480, 480));
    QCOMPARE(picture->geometry().topLeft(), QPoint(6, 6));

    // Lane lines in picture coordinates: 3 thick, centred on the given line.
    const struct {
      const char* name;
      QRect geometry;
    } lines[] = {
        // clang-format off
        {"ovest_1_LIN", {0, 267, 156, 3}},   {"ovest_2_LIN", {0, 295, 156, 3}},
        {"est_1_LIN", {324, 211, 156, 3}},   {"est_2_LIN", {324, 183, 156, 3}},
        {"nord_1_LIN", {211, 0, 3, 156}},    {"nord_2_LIN", {183, 0, 3, 156}},
        {"sud_1_LIN", {267, 328, 3, 152}},   {"sud_2_LIN", {295, 328, 3, 152}},
        // clang-format on
    };
    for (const auto& l : lines) {
      QWidget* lane_line = picture->findChild<QWidget*>(l.name);
      QVERIFY2(lane_line != nullptr, l.name);
      QCOMPARE(lane_line->geometry(), l.geometry);
      QVERIFY(!lane_line->isHidden());
    }
    // clang-format off
    const struct {
      const char* name;
      QRect geometry;
    } boxes[] = {{"corsie_nord", {60, 10, 90, 22}}, {"corsie_est", {380, 130, 90, 22}},
                 {"corsie_ovest", {12, 330, 90, 22}}, {"corsie_sud", {332, 450, 90, 22}}};
    // clang-format on
    for (const auto& b : boxes) {
      QComboBox* combo = picture->findChild<QComboBox*>(b.name);
      QCOMPARE(combo->geometry(), b.geometry);
      QCOMPARE(combo->count(), 4);
      QCOMPARE(combo->itemText(3), QStringLiteral("1 corsia"));
      QCOMPARE(combo->currentText(), QStringLiteral("3 corsie"));
    }

    QCOMPARE(movements()->size(), QSize(497, 309));
    QCOMPARE(movements()->rowCount(), 12);
    // The nine widths add up to 480, within the table's 497-pixel width.
    const int widths[] = {40, 50, 50, 60, 60, 60, 60, 50, 50};
    // clang-format off
    const char* headers[] = {"Man.", "Flusso", "L corsie", "N corsie", "Pendenza", "Tipo Area", "Veic. Pes.", "N parc.",
                             "N F.bus"};
    // clang-format on
    for (int column = 0; column < 9; ++column) {
      QCOMPARE(movements()->columnWidth(column), widths[column]);
      QCOMPARE(movements()->horizontalHeaderItem(column)->text(), QString::fromUtf8(headers[column]));
    }
    // Besides its visible text, the flow column's header carries col_flusso as user data.
    QCOMPARE(movements()->horizontalHeaderItem(1)->data(Qt::UserRole).toString(), QStringLiteral("col_flusso"));
    QCOMPARE(phases()->size(), QSize(353, 121));
    QCOMPARE(phases()->rowCount(), 4);
    // Column 0 names the phase, and columns 1 to 12 stand for the twelve movement rows, so header
    // 12 reads 12.
    QCOMPARE(phases()->columnCount(), 13);
    QCOMPARE(phases()->horizontalHeaderItem(0)->text(), QStringLiteral("Fase/Manovra"));
    QCOMPARE(phases()->horizontalHeaderItem(12)->text(), QStringLiteral("12"));
    QCOMPARE(phases()->columnWidth(0), 90);
    QCOMPARE(phases()->columnWidth(12), 20);
    // Column 0 of both tables is the program's; every other cell is free text.
    QVERIFY(!(movements()->item(0, 0)->flags() & Qt::ItemIsEditable));
    QVERIFY(!(phases()->item(3, 0)->flags() & Qt::ItemIsEditable));
    QVERIFY(movements()->item(0, 1)->flags() & Qt::ItemIsEditable);
    QVERIFY(phases()->item(3, 12)->flags() & Qt::ItemIsEditable);
    // Both tables start empty, column 0 included, until the menu opens the editor.
    QCOMPARE(cell(movements(), 0, 0), QString());

    // clang-format off
    const struct {
      const char* name;
      const char* label;
      const char* unit;
      const char* text;
    } fields[] = {{"FSo_TXT", "FSo", "v/h", "1900"},        {"Xc_TXT", "Xc", "", "0.85"},
                  {"Giallo_TXT", "Giallo", "s", "4"},       {"TuttoRosso_TXT", "TR", "s", "3"},
                  {"Perditempo_TXT", "Perd.T.", "s", "4"},  {"VerdeMinimo_TXT", "V Min", "s", "7"},
                  {"d3_TXT", "d3", "s", "0"}};
    // clang-format on
    int previous_top = 0;
    // previous_top starts at 0, so the first field must sit below y 0 and each following field
    // lower than the last.
    for (const auto& f : fields) {
      QLineEdit* edit = field(f.name);
      QCOMPARE(edit->text(), QString::fromLatin1(f.text));
      QCOMPARE(edit->width(), 50);
      QCOMPARE(edit->alignment(), Qt::AlignCenter);
      QVERIFY(edit->x() >= phases()->geometry().right());  // right of the phase table
      QVERIFY(edit->y() > previous_top);                   // in the given order, top to bottom
      previous_top = edit->y();
      // The label and unit are found by swapping _TXT for _LAB and _UNT in the field's name, so
      // the three names must stay in step; Xc's unit is the empty text.
      const QString name = QString::fromLatin1(f.name);
      QCOMPARE(editor().findChild<QLabel*>(QString(name).replace("_TXT", "_LAB"))->text(),
               QString::fromLatin1(f.label));
      QCOMPARE(editor().findChild<QLabel*>(QString(name).replace("_TXT", "_UNT"))->text(), QString::fromLatin1(f.unit));
    }
    QCOMPARE(field("NomeRete_TXT")->text(), QStringLiteral("Semaforo"));
    QCOMPARE(field("NomeRete_TXT")->width(), 193);
    QVERIFY(field("NomeRete_TXT")->y() > phases()->geometry().bottom());
    QCOMPARE(field("T_TXT")->text(), QStringLiteral("0.25"));
    QVERIFY(field("T_TXT")->x() > field("NomeRete_TXT")->geometry().right());
    QCOMPARE(editor().findChild<QLabel*>("NomeRete_LAB")->text(), QStringLiteral("Nome rete"));

    // The strip runs from y 505 to 575, the bottom of the client area, so the buttons sit in its
    // last 70 pixels.
    QWidget* strip = editor().findChild<QWidget*>("Pulsanti_REC");
    QCOMPARE(strip->geometry(), QRect(0, 505, 994, 70));
    // clang-format off
    const char* buttons[][2] = {{"NuovaRete_IMG", "Nuova rete"},         {"ApriRete_IMG", "Apri rete"},
                                {"SalvaRete_IMG", "Salva rete"},         {"Esempi_Fasi_IMG", "Esempi di fasi"},
                                {"FasaSemaforo_IMG", "Fasa Semaforo"},   {"VideoGuide_IMG", "Video Guide"}};
    // clang-format on
    int previous_left = -1;
    // Buttons go left to right in the listed order. Each caption is found by swapping _IMG for
    // _LAB, and it sits under its button, centred on it.
    for (const auto& b : buttons) {
      PictureButton* picture_button = button(b[0]);
      QCOMPARE(picture_button->size(), QSize(42, 42));
      QCOMPARE(picture_button->cursor().shape(), Qt::PointingHandCursor);
      QVERIFY(picture_button->x() > previous_left);
      previous_left = picture_button->x();
      QLabel* caption = strip->findChild<QLabel*>(QString::fromLatin1(b[0]).replace("_IMG", "_LAB"));
      QCOMPARE(caption->text(), QString::fromUtf8(b[1]));
      QVERIFY(caption->y() >= picture_button->geometry().bottom());
      QCOMPARE(caption->geometry().center().x(), picture_button->geometry().center().x());
    }
  }

  // Enter and Leave are sent straight to the button, so no real pointer or shown window is needed.
  // The gold shadow with no offset is on only between the two events.
  void buttonsGlowGoldOnlyWhileThePointerIsOver() {
    PictureButton* save = button("SalvaRete_IMG");
    auto* glow = qobject_cast<QGraphicsDropShadowEffect*>(save->graphicsEffect());
    QVERIFY(glow != nullptr);
    QCOMPARE(glow->offset(), QPointF(0, 0));
    QCOMPARE(glow->color(), QColor(0xFF, 0xD7, 0x00));
    QVERIFY(!glow->isEnabled());
    QEvent enter(QEvent::Enter);
    QApplication::sendEvent(save, &enter);
    QVERIFY(glow->isEnabled());
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(save, &leave);
    QVERIFY(!glow->isEnabled());
  }

  void laneLinesFollowEverySelection() {
    const struct {
      int position;
      bool first_visible;
      bool second_visible;
    } configurations[] = {{1, false, true}, {2, true, false}, {3, false, false}, {0, true, true}};
    for (const char* approach : {"ovest", "est", "nord", "sud"}) {
      // Each combo is named corsie_ plus the approach, and its lines are the approach plus _1_LIN
      // or _2_LIN.
      QComboBox* combo = lane_box(QByteArray("corsie_").append(approach).constData());
      for (const auto& c : configurations) {
        combo->setCurrentIndex(c.position);  // a program assignment runs the handler too
        QCOMPARE(!line(QStringLiteral("%1_1_LIN").arg(approach))->isHidden(), c.first_visible);
        QCOMPARE(!line(QStringLiteral("%1_2_LIN").arg(approach))->isHidden(), c.second_visible);
      }
    }
    // The user's own selection: "2 corsie A" for the east hides est_1_LIN only.
    editor().show();
    QComboBox* east = lane_box("corsie_est");
    east->setFocus();
    // From index 0 the Down key moves to index 1, the same entry the loop set in code, now chosen
    // from the keyboard on a shown window.
    QTest::keyClick(east, Qt::Key_Down);
    QCOMPARE(east->currentText(), QStringLiteral("2 corsie A"));
    QVERIFY(line("est_1_LIN")->isHidden());
    QVERIFY(!line("est_2_LIN")->isHidden());
    // The other approaches keep both lines, since the loop ended every box at index 0.
    QVERIFY(!line("ovest_1_LIN")->isHidden());
  }

  void menuNumbersTheRowsEveryTimeBeforeOpening() {
    // State: a file with other numbers in column 0 was opened. Action: open the editor from the menu.
    // Expected: 1-12 and 1-4 in column 0, the file's other texts kept, one menu chime, shown modally.
    write_file("numeri.sem", sample_file());
    open_file(path("numeri.sem"));
    // After opening, column 0 holds the file's own numbers: 20 here, and 10 for phase row 3, not 1
    // and 4.
    QCOMPARE(cell(movements(), 0, 0), QStringLiteral("20"));
    QCOMPARE(cell(phases(), 3, 0), QStringLiteral("10"));
    // The recordings are cleared so that the tones compared below come from the menu click alone.
    services_.reset();
    TMenuGEN& menu = *program_->windows().menu;
    menu.show();
    click(menu.findChild<PictureButton*>("IntersezioneSemaforizzata_IMG"));
    for (int row = 0; row < 12; ++row) QCOMPARE(cell(movements(), row, 0), QString::number(row + 1));
    for (int row = 0; row < 4; ++row) QCOMPARE(cell(phases(), row, 0), QString::number(row + 1));
    // 1 is the file's row 0 column 1, 100 × 0 + 1, kept while column 0 was renumbered.
    QCOMPARE(cell(movements(), 0, 1), QStringLiteral("1"));
    QCOMPARE(cell(phases(), 0, 2), QStringLiteral("X"));
    QCOMPARE(services_.tones_played, (std::vector<Tone>(kMenuChime.begin(), kMenuChime.end())));
    QVERIFY(editor().isVisible());
    QCOMPARE(menu.findChild<PictureButton*>("IntersezioneSemaforizzata_IMG")->caption(),
             QStringLiteral("Intersezioni semaforizzate"));
  }

  void examplesFillThePhaseTableAndStayOpen() {
    // The handler is called directly, opening the editor without a click on the menu.
    program_->windows().menu->IntersezioneSemaforizzata_IMGClick();
    // This flow is set before the example and checked at the end, to show that the examples touch
    // only the phase table.
    movements()->item(0, 1)->setText(QStringLiteral("300"));
    click(button("Esempi_Fasi_IMG"));
    QVERIFY(examples().isVisible());
    QCOMPARE(examples().windowModality(), Qt::NonModal);
    QCOMPARE(examples().size(), QSize(510, 410));
    QCOMPARE(examples().windowTitle(), QStringLiteral("Esempi di fasi"));
    QVERIFY(examples().findChild<QScrollArea*>("Contenitore_Immagini_SCR") != nullptr);
    const struct {
      const char* name;
      QRect geometry;
    } pictures[] = {{"Image1", {0, 0, 510, 140}}, {"Image3", {0, 145, 510, 140}}, {"Image2", {0, 290, 510, 120}}};
    // From top to bottom the order is Image1, Image3, Image2, with 5-pixel gaps; Image2 ends at
    // 290 + 120 = 410, the window's height.
    for (const auto& p : pictures) {
      auto* picture = examples().findChild<PictureButton*>(p.name);
      QCOMPARE(picture->geometry(), p.geometry);
      QCOMPARE(picture->cursor().shape(), Qt::PointingHandCursor);
    }

    click(examples().findChild<PictureButton*>("Image1"));
    QCOMPARE(cell(phases(), 1, 1), QStringLiteral("X"));
    QCOMPARE(cell(phases(), 3, 10), QStringLiteral("X"));
    // Image2 replaces Image1's marks rather than adding to them: 2:1 and 4:10 from Image1 are
    // missing from the list below.
    click(examples().findChild<PictureButton*>("Image2"));
    QVERIFY(examples().isVisible());  // open for another try
    QStringList marked;
    for (int row = 0; row < 4; ++row) {
      for (int column = 1; column < 13; ++column) {
        // Marks are listed as phase:movement, both counted from 1, so phase row 0 column 2 becomes
        // 1:2.
        if (!cell(phases(), row, column).isEmpty()) marked << QStringLiteral("%1:%2").arg(row + 1).arg(column);
      }
    }
    QCOMPARE(marked, (QStringList{"1:2", "1:3", "1:5", "2:4", "3:7", "3:9"}));
    // The phase numbers in column 0 survive both examples.
    QCOMPARE(cell(phases(), 3, 0), QStringLiteral("4"));
    QCOMPARE(cell(movements(), 0, 1), QStringLiteral("300"));
  }

  void savedFileOpensAgainUnchanged() {
    // State: cells with spaces, an empty phase row, a lane configuration. Action: save, reset, open.
    program_->windows().menu->IntersezioneSemaforizzata_IMGClick();
    movements()->item(4, 5)->setText(QStringLiteral("zona centrale"));
    movements()->item(4, 1)->setText(QStringLiteral("450"));
    phases()->item(1, 7)->setText(QStringLiteral("X"));
    // A quote and a tab in the name check that the saved file carries them back unchanged.
    field("NomeRete_TXT")->setText(QStringLiteral("Incrocio \"Duomo\"\t2"));
    // Index 2 hides sud_2_LIN; the reset shows it again, and the reopened file must hide it.
    lane_box("corsie_sud")->setCurrentIndex(2);
    // These lines are captured before saving, so the comparison after reopening covers every text
    // the file holds.
    const std::vector<std::string> saved = model_lines();

    services_.file_answers.push_back(path("incrocio.sem"));
    click(button("SalvaRete_IMG"));
    QCOMPARE(services_.dialog_filters, QStringList{QStringLiteral("Impianto semaforico|*.sem")});
    QVERIFY(services_.errors.isEmpty());
    // NuovaRete clears the flows and restores the default lanes, so the later match cannot come
    // from state left in the editor.
    click(button("NuovaRete_IMG"));
    QCOMPARE(cell(movements(), 4, 1), QString());
    QVERIFY(!line("sud_2_LIN")->isHidden());
    open_file(path("incrocio.sem"));
    QVERIFY(services_.errors.isEmpty());
    QCOMPARE(model_lines(), saved);
    QVERIFY(line("sud_2_LIN")->isHidden());
  }

  void cancelledDialogs() {
    program_->windows().menu->IntersezioneSemaforizzata_IMGClick();
    // These lines are captured after the menu numbered the rows, so the check at the end covers
    // both cancelled dialogs.
    const std::vector<std::string> before = model_lines();
    // No answer is queued, so both dialogs come back cancelled. Opening shows one message and
    // saving shows none, and both dialogs were still shown, each adding one filter entry.
    click(button("ApriRete_IMG"));
    QCOMPARE(services_.messages, std::vector<std::string>{"Devi selezionare un file"});
    click(button("SalvaRete_IMG"));
    QCOMPARE(services_.messages.size(), std::size_t{1});
    QVERIFY(services_.errors.isEmpty());
    QCOMPARE(model_lines(), before);
    QCOMPARE(services_.dialog_filters.size(), 2);
  }

  void fileErrorsLeaveTheEditorAsTheySay() {
    program_->windows().menu->IntersezioneSemaforizzata_IMGClick();
    movements()->item(0, 1)->setText(QStringLiteral("prima"));
    const std::vector<std::string> before = model_lines();

    // A missing file is an error and changes no cell, including the prima set just before.
    open_file(path("manca.sem"));
    QCOMPARE(services_.errors,
             QStringList{QStringLiteral("Cannot open file \"%1\". No such file or directory.").arg(path("manca.sem"))});
    QCOMPARE(model_lines(), before);

    services_.reset();
    // The manca folder does not exist, so the file cannot be created.
    services_.file_answers.push_back(path("manca/x.sem"));
    click(button("SalvaRete_IMG"));
    QCOMPARE(
        services_.errors,
        QStringList{QStringLiteral("Cannot create file \"%1\". No such file or directory.").arg(path("manca/x.sem"))});

    // A pipe nobody reads: refused at once, neither waited on nor replaced.
    services_.reset();
    // Under POSIX, opening a FIFO for writing blocks until a reader opens it, so a writer that
    // tried would hang this test. The test also checks afterwards that the pipe is still a pipe.
    QVERIFY(::mkfifo(QFile::encodeName(path("tubo.sem")).constData(), 0600) == 0);
    services_.file_answers.push_back(path("tubo.sem"));
    click(button("SalvaRete_IMG"));
    QCOMPARE(services_.errors, QStringList{QStringLiteral("Cannot create file \"%1\". Not a regular file: a device, "
                                                          "a pipe or a socket is never replaced.")
                                               .arg(path("tubo.sem"))});
    QVERIFY(std::filesystem::is_fifo(QFile::encodeName(path("tubo.sem")).toStdString()));

    // A file of the earlier form: empty cells written as nothing. It stops at line 1
    // after placing the first movement's number; everything after stays.
    std::vector<std::string> part_form = sample_file();
    // The 5 followed by eight tabs gives nine fields, with only the first one filled.
    part_form[1] = "5\t\t\t\t\t\t\t\t";
    write_file("vecchio.sem", part_form);
    services_.reset();
    open_file(path("vecchio.sem"));
    QCOMPARE(services_.errors, QStringList{QStringLiteral("List index out of bounds (1)")});
    QCOMPARE(cell(movements(), 0, 0), QStringLiteral("5"));
    QCOMPARE(cell(movements(), 0, 1), QStringLiteral("prima"));
    // Row 1 stays empty, since reading stopped before the file's 101 was placed.
    QCOMPARE(cell(movements(), 1, 1), QString());

    // Lane configurations: the earlier ones placed with their lines, then the error.
    std::vector<std::string> bad_lanes = sample_file();
    // The lane line lists ovest, est, nord and sud in that order, as
    // laneConfigurationsFromAFileSetTheLines shows; the 7 at nord is outside 0 to 3.
    bad_lanes[signal::kLaneLine] = "1\t2\t7\t0";
    write_file("corsie.sem", bad_lanes);
    services_.reset();
    open_file(path("corsie.sem"));
    QCOMPARE(services_.errors, QStringList{QStringLiteral("Configurazione delle corsie non valida per corsie_nord: '7' "
                                                          "(sono ammessi i valori da 0 a 3)")});
    QVERIFY(line("ovest_1_LIN")->isHidden());
    QVERIFY(line("est_2_LIN")->isHidden());
    QVERIFY(!line("nord_1_LIN")->isHidden());
    // The error leaves the name as it was, not the file's Incrocio via Roma.
    QCOMPARE(field("NomeRete_TXT")->text(), QStringLiteral("Semaforo"));

    // A configuration that is not an integer fails with the integer conversion message instead of
    // the range message.
    bad_lanes[signal::kLaneLine] = "1\tdue\t0\t0";
    write_file("corsie.sem", bad_lanes);
    services_.reset();
    open_file(path("corsie.sem"));
    QCOMPARE(services_.errors, QStringList{QStringLiteral("'due' is not a valid integer value.")});
  }

  void laneConfigurationsFromAFileSetTheLines() {
    std::vector<std::string> lines = sample_file();
    lines[signal::kLaneLine] = "1\t2\t3\t0";
    write_file("corsie.sem", lines);
    // Sud is set to index 3 first, so the file's 0 must actively restore 3 corsie and both south
    // lines.
    lane_box("corsie_sud")->setCurrentIndex(3);
    open_file(path("corsie.sem"));
    QVERIFY(services_.errors.isEmpty());
    QCOMPARE(lane_box("corsie_ovest")->currentText(), QStringLiteral("2 corsie A"));
    QCOMPARE(lane_box("corsie_est")->currentText(), QStringLiteral("2 corsie B"));
    QCOMPARE(lane_box("corsie_nord")->currentText(), QStringLiteral("1 corsia"));
    QCOMPARE(lane_box("corsie_sud")->currentText(), QStringLiteral("3 corsie"));
    // Nord's 3 hides both of its lines, while sud's 0 shows both of its lines.
    const char* hidden[] = {"ovest_1_LIN", "est_2_LIN", "nord_1_LIN", "nord_2_LIN"};
    const char* shown[] = {"ovest_2_LIN", "est_1_LIN", "sud_1_LIN", "sud_2_LIN"};
    for (const char* name : hidden) QVERIFY2(line(name)->isHidden(), name);
    for (const char* name : shown) QVERIFY2(!line(name)->isHidden(), name);
    QCOMPARE(field("NomeRete_TXT")->text(), QStringLiteral("Incrocio via Roma"));
  }

  void resetKeepsNumbersAndName() {
    write_file("pieno.sem", sample_file());
    open_file(path("pieno.sem"));
    lane_box("corsie_ovest")->setCurrentIndex(3);
    field("Xc_TXT")->setText(QStringLiteral("0.9"));
    click(button("NuovaRete_IMG"));
    // Column 0 keeps the file's numbers, 31 for movement row 11 and 7 for phase row 0, while every
    // other cell is cleared.
    QCOMPARE(cell(movements(), 11, 0), QStringLiteral("31"));
    QCOMPARE(cell(phases(), 0, 0), QStringLiteral("7"));
    for (int column = 1; column < 9; ++column) QCOMPARE(cell(movements(), 3, column), QString());
    QCOMPARE(cell(phases(), 0, 2), QString());
    // Xc returns to its default, while the name keeps the file's text.
    QCOMPARE(field("Xc_TXT")->text(), QStringLiteral("0.85"));
    QCOMPARE(field("NomeRete_TXT")->text(), QStringLiteral("Incrocio via Roma"));
    // The reset puts the lane boxes back at index 0, which shows both lines again.
    QCOMPARE(lane_box("corsie_ovest")->currentIndex(), 0);
    QVERIFY(!line("ovest_1_LIN")->isHidden());
    QVERIFY(services_.messages.empty());
  }

  void videoGuideOpensItsAddress() {
    // The guide's address goes through the services' URL opener exactly once; only its scheme is
    // checked.
    click(button("VideoGuide_IMG"));
    QCOMPARE(services_.urls.size(), std::size_t{1});
    QCOMPARE(services_.urls.front().scheme(), QStringLiteral("https"));
    QVERIFY(services_.errors.isEmpty());
  }
};

}  // namespace vialtra::testing

QTEST_MAIN(vialtra::testing::SignalEditorTest)
#include "signal_editor_test.moc"
