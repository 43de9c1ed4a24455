// The keyboard and the screen reader in the menu, the about box and the signalized-intersection
// windows: focus, keys, accessible names, errors that point at their field, reports that keep
// their columns apart. Offscreen platform.
#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTableWidget>
#include <QTest>
#include <QTextBlock>

#include "Esempi_Fasi.hpp"
#include "Fasatura.hpp"
#include "Informazion.hpp"
#include "Intersezione_Semaforizzata.hpp"
#include "MenuGE.hpp"
#include "Ramp.hpp"
#include "golden_cases.hpp"
#include "intersection_file.hpp"
#include "picture_button.hpp"
#include "qt_translations.hpp"
#include "report_area.hpp"
#include "text_file.hpp"
#include "window_test.hpp"

namespace vialtra::testing {
namespace {

QWidget* focused() { return QApplication::focusWidget(); }
QString focused_name() { return focused() != nullptr ? focused()->objectName() : QStringLiteral("(nothing)"); }

// Shown and given the keyboard (a window of the active editor counts as active before it has the keys).
void show_active(QWidget& window) {
  window.show();
  window.activateWindow();
  QVERIFY(QTest::qWaitFor([&window] { return QGuiApplication::focusWindow() == window.windowHandle(); }));
}

QString accessible(QWidget* widget, QAccessible::Text text) {
  QAccessibleInterface* face = QAccessible::queryAccessibleInterface(widget);
  return face != nullptr ? face->text(text) : QStringLiteral("(no interface)");
}

}  // namespace

class KeyboardTest : public WindowTest {
  Q_OBJECT

 private:
  TMenuGEN& menu() { return *program_->windows().menu; }
  TIntersezioneSemaforizzata& editor() { return *program_->windows().signalized; }
  TFasaturaSemaforo& results() { return *program_->windows().phasing; }
  QTableWidget* movements() { return editor().findChild<QTableWidget*>("Tabella_Dati"); }
  QTableWidget* phases() { return editor().findChild<QTableWidget*>("Tabella_Fasi"); }
  QLineEdit* editor_field(const char* name) { return editor().findChild<QLineEdit*>(name); }
  QPlainTextEdit* memo() { return results().findChild<QPlainTextEdit*>("Risultati_TXT"); }

  // The editor opened from the menu (rows numbered), holding the runner's realistic intersection.
  void open_realistic_intersection() {
    menu().IntersezioneSemaforizzata_IMGClick();
    signal::read_intersection(
        read_text_file(golden_path("semaforo_realistic_intersection", "input/incrocio.sem")), editor().model());
    show_active(editor());
    services_.reset();
  }

 private slots:
  void qtTextsAreItalian() {
    // The dialogs' buttons and the text areas' menus, as the program starts them.
    install_qt_translations(*QCoreApplication::instance());
    QCOMPARE(QCoreApplication::translate("QWidgetTextControl", "Select All"), QStringLiteral("Seleziona tutto"));
    QCOMPARE(QCoreApplication::translate("QWidgetTextControl", "&Copy"), QStringLiteral("&Copia"));
    QCOMPARE(QCoreApplication::translate("QFileDialog", "&Save"), QStringLiteral("&Salva"));
    QCOMPARE(QCoreApplication::translate("QPlatformTheme", "Cancel"), QStringLiteral("Annulla"));
  }

  void menuPicturesTakeTheFocusAndOpenWithEnterOrSpace() {
    // State: the menu just shown. Expected: the first picture has the focus; arrows follow the grid.
    show_active(menu());
    QCOMPARE(focused_name(), QStringLiteral("AutostradeExtraurbane_IMG"));
    const struct {
      Qt::Key key;
      const char* then;
    } moves[] = {
        {Qt::Key_Right, "StradeExtraurbaneSecondarie_IMG"}, {Qt::Key_Down, "IntersezioneSemaforizzata_IMG"},
        {Qt::Key_Left, "IntersezioneNonSemaforizzata_IMG"}, {Qt::Key_Left, "IntersezioneNonSemaforizzata_IMG"},
        {Qt::Key_Up, "AutostradeExtraurbane_IMG"},          {Qt::Key_Tab, "StradeExtraurbaneSecondarie_IMG"},
        {Qt::Key_Right, "Rampe_IMG"},                       {Qt::Key_Right, "ZoneDiScambio_IMG"},
        {Qt::Key_Right, "ZoneDiScambio_IMG"},               {Qt::Key_Down, "informazioni_IMG"},
    };
    for (const auto& move : moves) {
      QTest::keyClick(focused(), move.key);
      QCOMPARE(focused_name(), QString::fromLatin1(move.then));
    }

    // Space on the about picture shows the about box without a tone; Escape closes it as Annulla does.
    QTest::keyClick(focused(), Qt::Key_Space);
    TInformazioni& about = *program_->windows().about;
    QVERIFY(about.isVisible());
    QVERIFY(services_.tones_played.empty());
    show_active(about);
    QTest::keyClick(focused(), Qt::Key_Escape);
    QVERIFY(!about.isVisible());

    // Enter on a calculator's picture: the menu chime, then the window.
    show_active(menu());
    menu().findChild<PictureButton*>("Rampe_IMG")->setFocus();
    QTest::keyClick(focused(), Qt::Key_Return);
    QCOMPARE(services_.tones_played, (std::vector<Tone>(kMenuChime.begin(), kMenuChime.end())));
    QVERIFY(program_->windows().ramps->isVisible());
  }

  void pictureButtonsAreNamedPushButtons() {
    editor().show();  // the editor describes its commands as it first shows
    const struct {
      QWidget* window;
      const char* picture;
      const char* name;
    } cases[] = {
        {&menu(), "Rampe_IMG", "Rampe"},  // the caption
        {&menu(), "StradeExtraurbaneSecondarie_IMG", "Strade extraurbane secondarie"},
        {&menu(), "informazioni_IMG", "Informazioni"},
        {&editor(), "FasaSemaforo_IMG", "Fasa Semaforo"},
        {&editor(), "SalvaRete_IMG", "Salva rete"},
        {program_->windows().phase_examples, "Image2", "Esempio: intersezione a tre rami"},
    };
    for (const auto& c : cases) {
      auto* picture = c.window->findChild<PictureButton*>(c.picture);
      QAccessibleInterface* face = QAccessible::queryAccessibleInterface(picture);
      QCOMPARE(face->role(), QAccessible::Button);
      QCOMPARE(face->text(QAccessible::Name), QString::fromUtf8(c.name));
      QVERIFY2(!face->text(QAccessible::Description).isEmpty(), c.picture);
    }
    // The screen reader's press runs the picture's command, as a click does.
    QAccessibleActionInterface* press =
        QAccessible::queryAccessibleInterface(editor().findChild<PictureButton*>("VideoGuide_IMG"))->actionInterface();
    press->doAction(QAccessibleActionInterface::pressAction());
    QTRY_COMPARE(services_.urls.size(), std::size_t{1});
    // Pictures that are no buttons take no focus.
    QCOMPARE(editor().findChild<QWidget*>("intersezione_IMG")->focusPolicy(), Qt::NoFocus);
    QCOMPARE(program_->windows().about->findChild<QWidget*>("logo_IMG")->focusPolicy(), Qt::NoFocus);
  }

  void editorControlsSayWhatTheyAreWithTheirUnits() {
    editor().show();  // they are set as it first shows
    const struct {
      const char* control;
      const char* name;
      const char* tip_holds;  // part of the tooltip, which is also the accessible description
    } cases[] = {
        {"FSo_TXT", "FSo, flusso di saturazione base, v/h", "veicoli all'ora"},
        {"Xc_TXT", "Xc, grado di saturazione obiettivo", "0.85"},
        {"TuttoRosso_TXT", "TR, tutto rosso, secondi", "in secondi"},
        {"d3_TXT", "d3, ritardo per la coda iniziale, secondi", "coda"},
        {"T_TXT", "T, periodo di analisi, ore", "in ore"},
        {"NomeRete_TXT", "Nome rete", "diagramma delle fasi"},
        {"corsie_ovest", "corsie ovest", "manovre 1, 2 e 3"},
        {"corsie_nord", "corsie nord", "manovre 10, 11 e 12"},
        {"Tabella_Dati", "Manovre", "Ctrl+Tab"},
        {"Tabella_Fasi", "Fasi", "X"},
    };
    for (const auto& c : cases) {
      QWidget* control = editor().findChild<QWidget*>(c.control);
      QCOMPARE(accessible(control, QAccessible::Name), QString::fromUtf8(c.name));
      QVERIFY2(accessible(control, QAccessible::Description).contains(QString::fromUtf8(c.tip_holds)), c.control);
      QCOMPARE(control->toolTip(), control->accessibleDescription());
    }
    // The cryptic captions explain themselves; the headers too, "Tipo Area" with its one word.
    QVERIFY(editor().findChild<QWidget*>("TuttoRosso_LAB")->toolTip().startsWith(QStringLiteral("TR: tutto rosso")));
    QVERIFY(editor().findChild<QWidget*>("FSo_UNT")->toolTip().contains(QStringLiteral("(v/h)")));
    QTableWidgetItem* area = movements()->horizontalHeaderItem(signal::kColumnAreaType);
    QVERIFY(area->toolTip().contains(QStringLiteral("soltanto il testo esatto cda")));
    QCOMPARE(area->data(Qt::AccessibleTextRole).toString(), QStringLiteral("Tipo di area"));
    QCOMPARE(phases()->horizontalHeaderItem(7)->data(Qt::AccessibleTextRole).toString(), QStringLiteral("Manovra 7"));
  }

  void editorOpensOnTheFirstCellAndTabLeavesTheTables() {
    menu().IntersezioneSemaforizzata_IMGClick();
    show_active(editor());
    QCOMPARE(focused(), movements());
    QCOMPARE(movements()->currentColumn(), 1);  // the first flow: column 0 is the program's

    // Tab goes cell by cell past the read-only column; after the last cell, or with Ctrl at once,
    // it leaves the table, also from a cell being edited, whose text it keeps.
    const struct {
      const char* table;
      int row;
      int column;
      bool editing;
      QKeyCombination key;
      const char* focus_then;
      int row_then;
      int column_then;
    } cases[] = {
        {"Tabella_Dati", 0, 1, false, Qt::Key_Tab, "Tabella_Dati", 0, 2},
        {"Tabella_Dati", 0, 8, false, Qt::Key_Tab, "Tabella_Dati", 1, 1},
        {"Tabella_Dati", 1, 1, false, Qt::SHIFT | Qt::Key_Backtab, "Tabella_Dati", 0, 8},
        {"Tabella_Dati", 3, 4, false, Qt::Key_Right, "Tabella_Dati", 3, 5},
        {"Tabella_Dati", 11, 8, false, Qt::Key_Tab, "corsie_ovest", 11, 8},
        {"Tabella_Dati", 11, 8, true, Qt::Key_Tab, "corsie_ovest", 11, 8},
        {"Tabella_Dati", 0, 1, false, Qt::CTRL | Qt::Key_Tab, "corsie_ovest", 0, 1},
        {"Tabella_Dati", 5, 3, true, Qt::CTRL | Qt::Key_Tab, "corsie_ovest", 5, 3},
        {"Tabella_Fasi", 0, 1, false, Qt::SHIFT | Qt::Key_Backtab, "corsie_nord", 0, 1},
        {"Tabella_Fasi", 3, 12, false, Qt::Key_Tab, "FSo_TXT", 3, 12},
        {"Tabella_Fasi", 2, 5, false, Qt::CTRL | Qt::SHIFT | Qt::Key_Backtab, "corsie_nord", 2, 5},
    };
    for (const auto& c : cases) {
      const QString trace = QStringLiteral("%1 %2,%3 %4").arg(c.table).arg(c.row).arg(c.column).arg(c.editing);
      auto* table = editor().findChild<QTableWidget*>(c.table);
      table->setFocus();
      table->setCurrentCell(c.row, c.column);
      if (c.editing) {
        table->editItem(table->currentItem());
        QTest::keyClicks(focused(), QStringLiteral("42"));
      }
      QTest::keyClick(focused(), c.key.key(), c.key.keyboardModifiers());
      QVERIFY2(focused_name() == QString::fromLatin1(c.focus_then), qPrintable(trace + " -> " + focused_name()));
      QCOMPARE(table->currentRow(), c.row_then);
      QCOMPARE(table->currentColumn(), c.column_then);
      if (c.editing) QCOMPARE(table->item(c.row, c.column)->text(), QStringLiteral("42"));
    }
  }

  void enterRunsThePhasingAndEscapeClosesEachWindow() {
    open_realistic_intersection();
    editor_field("Giallo_TXT")->setFocus();
    QTest::keyClick(focused(), Qt::Key_Return);
    QVERIFY(services_.errors.isEmpty());
    QVERIFY(results().isVisible());
    QCOMPARE(report_lines(*memo()), golden_report("semaforo_realistic_intersection"));

    // Enter on a command picture runs that command, not the phasing.
    results().hide();
    services_.file_answers.clear();
    editor().findChild<PictureButton*>("ApriRete_IMG")->setFocus();
    QTest::keyClick(focused(), Qt::Key_Enter, Qt::KeypadModifier);
    QCOMPARE(services_.messages, std::vector<std::string>{"Devi selezionare un file"});
    QVERIFY(!results().isVisible());

    // Escape closes (hides) the results, the examples and the editor, as their close buttons do.
    for (QWidget* window : {static_cast<QWidget*>(&results()),
                            static_cast<QWidget*>(program_->windows().phase_examples),
                            static_cast<QWidget*>(&editor())}) {
      show_active(*window);
      QTest::keyClick(focused() != nullptr ? focused() : window, Qt::Key_Escape);
      QVERIFY2(!window->isVisible(), qPrintable(window->objectName()));
    }
  }

  void examplesTakeTheFocusAndFillOnEnter() {
    menu().IntersezioneSemaforizzata_IMGClick();
    TEsempiFasi& examples = *program_->windows().phase_examples;
    show_active(examples);
    QCOMPARE(focused_name(), QStringLiteral("Image1"));
    QTest::keyClick(focused(), Qt::Key_Down);
    QTest::keyClick(focused(), Qt::Key_Down);
    QCOMPARE(focused_name(), QStringLiteral("Image2"));
    QTest::keyClick(focused(), Qt::Key_Space);
    QCOMPARE(editor().model().phase_cell(2, 9), std::string("X"));
    QCOMPARE(editor().model().phase_cell(3, 10), std::string());
  }

  void aConversionErrorPointsAtItsFieldOrCell() {
    // State: a complete intersection, one text made wrong. Action: Enter. Expected: the error box as
    // ever, the decimal comma's hint, and the failing field or cell focused with its text selected.
    const struct {
      const char* control;  // a timing field, or the movement table
      int row;
      int column;
      const char* text;
      const char* error;
      const char* hint;  // nullptr: none
    } cases[] = {
        {"Xc_TXT", -1, -1, "0,85", "'0,85' is not a valid floating point value.",
         "Il separatore decimale è il punto: scrivi «0.85» invece di «0,85»."},
        // Read before the analysis period and converted after it: still found by its text.
        {"d3_TXT", -1, -1, "zero", "'zero' is not a valid floating point value.", nullptr},
        {"Tabella_Dati", 6, signal::kColumnGrade, "2%", "'2%' is not a valid floating point value.", nullptr},
        {"Tabella_Dati", 10, signal::kColumnFlow, "1,5,0", "'1,5,0' is not a valid floating point value.",
         "Il separatore decimale è il punto, non la virgola."},
    };
    for (const auto& c : cases) {
      open_realistic_intersection();
      if (c.row < 0) {
        editor_field(c.control)->setText(QString::fromUtf8(c.text));
      } else {
        editor().model().set_movement_cell(c.row, c.column, c.text);
      }
      editor().findChild<PictureButton*>("FasaSemaforo_IMG")->setFocus();
      QTest::keyClick(focused(), Qt::Key_Space);
      QCOMPARE(services_.errors, QStringList{QString::fromUtf8(c.error)});
      QCOMPARE(services_.messages, c.hint ? std::vector<std::string>{c.hint} : std::vector<std::string>{});
      // A cell opens for editing: its editor, inside the table, holds the focus.
      auto* typing = qobject_cast<QLineEdit*>(focused());
      QVERIFY2(typing != nullptr, c.control);
      QCOMPARE(typing->selectedText(), QString::fromUtf8(c.text));
      if (c.row < 0) {
        QCOMPARE(typing, editor_field(c.control));
      } else {
        QVERIFY(movements()->isAncestorOf(typing));
        QCOMPARE(movements()->currentRow(), c.row);
        QCOMPARE(movements()->currentColumn(), c.column);
        QTest::keyClick(typing, Qt::Key_Escape);  // the edit ends, the editor stays open
        QVERIFY(editor().isVisible());
      }
    }
  }

  void aCellBeingEditedKeepsItsTextWhenACommandIsClicked() {
    open_realistic_intersection();
    movements()->setCurrentCell(0, signal::kColumnFlow);
    movements()->editItem(movements()->currentItem());
    QTest::keyClicks(focused(), QStringLiteral("sbagliato"));
    QWidget* command = editor().findChild<PictureButton*>("FasaSemaforo_IMG");
    QTest::mouseClick(command, Qt::LeftButton, Qt::NoModifier, command->rect().center());
    QCOMPARE(services_.errors, QStringList{QStringLiteral("'sbagliato' is not a valid floating point value.")});
  }

  void editorLargerThanTheScreenScrolls() {
    // The offscreen screen, 800 x 600, has less room than the editor's 994 x 575 client area.
    menu().IntersezioneSemaforizzata_IMGClick();
    show_active(editor());
    const QRect room = editor().screen()->availableGeometry();
    QVERIFY(editor().frameGeometry().width() <= room.width());
    QVERIFY(editor().frameGeometry().height() <= room.height());
    auto* panel = editor().findChild<QScrollArea*>("contenitore_form");
    QCOMPARE(panel->widget()->size(), QSize(994, 575));
    // A command taking the focus, by Tab or otherwise, scrolls itself and its caption into view.
    auto in_view = [panel](QWidget* control) {
      return panel->viewport()->rect().contains(
          QRect(control->mapTo(panel->viewport(), QPoint(0, 0)), control->size()));
    };
    editor().findChild<PictureButton*>("Esempi_Fasi_IMG")->setFocus();
    QTest::keyClick(focused(), Qt::Key_Tab);
    QCOMPARE(focused_name(), QStringLiteral("FasaSemaforo_IMG"));
    for (const char* command : {"FasaSemaforo", "NuovaRete", "VideoGuide"}) {
      const QString name = QString::fromLatin1(command);
      if (name != QStringLiteral("FasaSemaforo")) {  // from the far corner of the panel
        movements()->setFocus();
        panel->verticalScrollBar()->setValue(0);
        panel->horizontalScrollBar()->setValue(panel->horizontalScrollBar()->maximum());
        editor().findChild<QWidget*>(name + QStringLiteral("_IMG"))->setFocus();
      }
      QVERIFY2(in_view(editor().findChild<QWidget*>(name + QStringLiteral("_IMG"))), command);
      QVERIFY2(in_view(editor().findChild<QWidget*>(name + QStringLiteral("_LAB"))), command);
    }
  }

  void resultsSaveAndCopyFromTheKeyboard() {
    open_realistic_intersection();
    editor().FasaSemaforo_IMGClick();
    show_active(results());
    memo()->setFocus();
    // Tab moves on, to the diagram, instead of typing a tab.
    const QString before = memo()->toPlainText();
    QTest::keyClick(memo(), Qt::Key_Tab);
    QCOMPARE(memo()->toPlainText(), before);
    QCOMPARE(focused_name(), QStringLiteral("areadisegno_IMG"));

    QTest::keyClick(&results(), Qt::Key_S, Qt::ControlModifier);
    QTest::keyClick(&results(), Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(services_.dialog_filters, (QStringList{QStringLiteral("File di testo semplice|*.txt"),
                                                    QStringLiteral("Immagine Portable Network Graphics|*.png")}));

    // The report's menu keeps the text area's own entries above its item.
    emit memo()->customContextMenuRequested(QPoint(20, 20));
    QMenu* shown = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    QVERIFY(shown != nullptr);
    QStringList names;
    for (QAction* action : shown->actions()) names << action->objectName();
    QVERIFY2(names.contains(QStringLiteral("edit-copy")) && names.contains(QStringLiteral("select-all")),
             qPrintable(names.join(QLatin1Char(' '))));
    QCOMPARE(names.last(), QStringLiteral("Salva_Risultati"));
    shown->close();
  }

  void reportColumnsNeverRunTogether() {
    // Every entry that another follows on its line ends clear of where the next one starts.
    open_realistic_intersection();
    editor().FasaSemaforo_IMGClick();
    QApplication::processEvents();  // the stops follow the text once it is written
    int entries = 0;
    for (QTextBlock block = memo()->document()->begin(); block.isValid(); block = block.next()) {
      const QString line = block.text();
      for (qsizetype tab = line.indexOf(QLatin1Char('\t')); tab >= 0; tab = line.indexOf(QLatin1Char('\t'), tab + 1)) {
        QTextCursor at(block);
        at.setPosition(block.position() + static_cast<int>(tab));
        const int entry_end = memo()->cursorRect(at).left();
        at.setPosition(block.position() + static_cast<int>(tab) + 1);
        const int next_start = memo()->cursorRect(at).left();
        QVERIFY2(next_start - entry_end >= 8, qPrintable(line));
        ++entries;
      }
    }
    QVERIFY(entries > 100);
    QVERIFY(memo()->toPlainText().contains(QStringLiteral("8,9,11,12\t.154")));
    // A line's last entry widens no column ("-----VERIFICA INTERSEZIONE-----"): the whole report fits
    // the window's width.
    show_active(results());
    QCOMPARE(memo()->horizontalScrollBar()->maximum(), 0);
  }
};

}  // namespace vialtra::testing

QTEST_MAIN(vialtra::testing::KeyboardTest)
#include "keyboard_test.moc"
