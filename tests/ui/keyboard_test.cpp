// The keyboard and the screen reader in the menu, the about box, the signalized-intersection
// windows and the six calculator windows: focus, keys, accessible names, errors that point at
// their field, reports that keep their columns apart, windows that grow. Offscreen platform.
#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QApplication>
#include <QComboBox>
#include <QLayout>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTableWidget>
#include <QTest>
#include <QTextBlock>

#include <array>
#include <limits>
#include <stdexcept>

#include "Autostrade_Extraurbane.hpp"
#include "Esempi_Fasi.hpp"
#include "Fasatura.hpp"
#include "Informazion.hpp"
#include "Intersezione_NonSemaforizzata.hpp"
#include "Intersezione_Semaforizzata.hpp"
#include "MenuGE.hpp"
#include "Ramp.hpp"
#include "Rotatori.hpp"
#include "Strade_ExtraurbaneSecondarie.hpp"
#include "ZoneDiScambi.hpp"
#include "calculator_window.hpp"
#include "golden_cases.hpp"
#include "intersection_file.hpp"
#include "picture_button.hpp"
#include "qt_translations.hpp"
#include "report_area.hpp"
#include "text_file.hpp"
#include "window_menu_bar.hpp"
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

// Whether the whole widget shows in every scrolling area around it.
bool in_view(const QWidget* widget) {
  for (const QWidget* ancestor = widget->parentWidget(); ancestor != nullptr; ancestor = ancestor->parentWidget()) {
    const auto* scroll = qobject_cast<const QScrollArea*>(ancestor);
    if (scroll == nullptr) continue;
    const QRect box(widget->mapTo(scroll->viewport(), QPoint(0, 0)), widget->size());
    if (!scroll->viewport()->rect().contains(box)) return false;
  }
  return true;
}

// A radio button stands for its group, as the calculator declares it.
QString control_of(const QWidget* widget) {
  if (qobject_cast<const QRadioButton*>(widget) != nullptr) return widget->parentWidget()->objectName();
  return widget->objectName();
}

// The narrowest room, in pixels, between an entry of the report and the next one on its line.
int narrowest_column_gap(QPlainTextEdit& report) {
  int narrowest = std::numeric_limits<int>::max();
  for (QTextBlock block = report.document()->begin(); block.isValid(); block = block.next()) {
    const QString line = block.text();
    for (qsizetype tab = line.indexOf(QLatin1Char('\t')); tab >= 0; tab = line.indexOf(QLatin1Char('\t'), tab + 1)) {
      if (tab == 0 || line[tab - 1] == QLatin1Char('\t')) continue;  // no entry before this tab
      QTextCursor at(block);
      at.setPosition(block.position() + static_cast<int>(tab));
      const int entry_end = report.cursorRect(at).left();
      at.setPosition(block.position() + static_cast<int>(tab) + 1);
      narrowest = std::min(narrowest, report.cursorRect(at).left() - entry_end);
    }
  }
  return narrowest;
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
    signal::read_intersection(read_text_file(golden_path("semaforo_realistic_intersection", "input/incrocio.sem")),
                              editor().model());
    show_active(editor());
    services_.reset();
  }

  // The calculator window the runner knows by that command.
  CalculatorWindow& calculator_window(const QString& command) {
    const Windows& all = program_->windows();
    // clang-format off
    const std::array<CalculatorWindow*, 6> six = {all.motorway,    all.two_lane_road,   all.ramps,
                                                  all.weaving,     all.stop_controlled, all.roundabout};
    // clang-format on
    for (CalculatorWindow* window : six) {
      if (window->calculator().command == command.toStdString()) return *window;
    }
    throw std::logic_error("no calculator " + command.toStdString());
  }

  static void rows_of_the_six_calculators() {
    QTest::addColumn<QString>("command");
    for (const char* command : {"autostrada", "strada", "rampa", "scambio", "intersezione", "rotatoria"}) {
      QTest::newRow(command) << QString::fromLatin1(command);
    }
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
        // clang-format off
        {Qt::Key_Right, "StradeExtraurbaneSecondarie_IMG"}, {Qt::Key_Down, "IntersezioneSemaforizzata_IMG"},
        {Qt::Key_Left, "IntersezioneNonSemaforizzata_IMG"}, {Qt::Key_Left, "IntersezioneNonSemaforizzata_IMG"},
        {Qt::Key_Up, "AutostradeExtraurbane_IMG"},          {Qt::Key_Tab, "StradeExtraurbaneSecondarie_IMG"},
        {Qt::Key_Right, "Rampe_IMG"},                       {Qt::Key_Right, "ZoneDiScambio_IMG"},
        {Qt::Key_Right, "ZoneDiScambio_IMG"},               {Qt::Key_Down, "informazioni_IMG"},
        // clang-format on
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
    for (QWidget* window :
         {static_cast<QWidget*>(&results()), static_cast<QWidget*>(program_->windows().phase_examples),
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

  void calculatorsOpenOnTheirFirstFieldAndTabVisitsEveryControlOnce_data() {
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("first");
    QTest::addColumn<QStringList>("undeclared");  // controls beyond the declared ones, the button and the report
    QTest::newRow("autostrada") << "autostrada"
                                << "corsie_TXT" << QStringList();
    QTest::newRow("strada") << "strada"
                            << "LCorsie_TXT" << QStringList();
    // The carriageway, then the ramps from upstream.
    QTest::newRow("rampa") << "rampa"
                           << "corsie_TXT" << QStringList();
    // The flows, then the road and the zone's type.
    QTest::newRow("scambio") << "scambio"
                             << "Q_AC_TXT" << QStringList();
    QTest::newRow("intersezione") << "intersezione"
                                  << "Q_1_TXT" << QStringList();
    // The flows arm by arm, then the widths.
    QTest::newRow("rotatoria") << "rotatoria"
                               << "Q12_TXT" << QStringList{QStringLiteral("FermaIterazioni")};
  }
  void calculatorsOpenOnTheirFirstFieldAndTabVisitsEveryControlOnce() {
    QFETCH(QString, command);
    QFETCH(QString, first);
    QFETCH(QStringList, undeclared);
    CalculatorWindow& window = calculator_window(command);
    show_active(window);
    QCOMPARE(focused_name(), first);

    // Tab goes round: every control the calculator declares (a radio group at its choice), the button,
    // the report, then the first field again; each comes into view, nothing else takes the focus.
    QStringList visited{first};
    for (int step = 0; step < 100; ++step) {
      QTest::keyClick(focused(), Qt::Key_Tab);
      if (focused_name() == first) break;
      QVERIFY2(in_view(focused()), qPrintable(focused_name()));
      visited.append(control_of(focused()));
    }
    QStringList expected;
    for (const ControlSpec& declared : window.calculator().controls) {
      QWidget* control = window.findChild<QWidget*>(QString::fromStdString(std::string(declared.name)));
      if (control->isVisible()) expected.append(control->objectName());  // the ramps' hidden boxes are left out
    }
    expected << undeclared << QStringLiteral("Calcola") << window.results()->objectName();
    QCOMPARE(visited.mid(visited.size() - 2), expected.mid(expected.size() - 2));
    visited.sort();
    expected.sort();
    QCOMPARE(visited, expected);
  }

  void radioGroupsMoveWithTheArrowsAndComeIntoView() {
    // State: the weaving zone, its type A1 chosen. Action: Down five times. Expected: type C1 chosen
    // and scrolled into view; Tab then enters the group at C1.
    CalculatorWindow& weaving = calculator_window(QStringLiteral("scambio"));
    show_active(weaving);
    auto* last_type = weaving.findChild<QRadioButton*>("tipo_C1");
    QVERIFY(!in_view(last_type));
    weaving.findChild<QRadioButton*>("tipo_A1")->setFocus();
    for (int step = 0; step < 5; ++step) QTest::keyClick(focused(), Qt::Key_Down);
    QCOMPARE(focused(), last_type);
    QVERIFY(last_type->isChecked());
    QVERIFY(in_view(last_type));
    weaving.findChild<QRadioButton*>("Strada")->setFocus();
    QTest::keyClick(focused(), Qt::Key_Tab);
    QCOMPARE(focused(), last_type);
  }

  void enterCalculatesFromAnyControlButTheReportAndEscapeCloses_data() {
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("from");  // a field, a combo box, a radio button, the stop box
    QTest::newRow("autostrada") << "autostrada"
                                << "VolumeOraPunta_TXT";
    QTest::newRow("strada") << "strada"
                            << "DistrTraff_TXT";
    QTest::newRow("rampa") << "rampa"
                           << "Rampa_E_ingresso";
    QTest::newRow("scambio") << "scambio"
                             << "lunghezza_TXT";
    QTest::newRow("intersezione") << "intersezione"
                                  << "N_TXT";
    QTest::newRow("rotatoria") << "rotatoria"
                               << "FermaIterazioni";
  }
  void enterCalculatesFromAnyControlButTheReportAndEscapeCloses() {
    QFETCH(QString, command);
    QFETCH(QString, from);
    CalculatorWindow& window = calculator_window(command);
    show_active(window);
    window.findChild<QWidget*>(from)->setFocus();
    QTest::keyClick(focused(), Qt::Key_Return);
    QVERIFY(services_.errors.isEmpty());
    const ReportLines report = report_of(window);
    QVERIFY(report.size() > 10);

    // In the report, Enter starts a new line of the user's own, as a text area does.
    services_.reset();
    window.results()->setFocus();
    QTest::keyClick(focused(), Qt::Key_Enter, Qt::KeypadModifier);
    QVERIFY(services_.tones_played.empty());
    QCOMPARE(report_of(window).size(), report.size() + 1);

    window.findChild<QWidget*>(from)->setFocus();
    QTest::keyClick(focused(), Qt::Key_Escape);
    QVERIFY(!window.isVisible());
  }

  void enterWhileTheRoundaboutIteratesStartsNoSecondRun() {
    CalculatorWindow& roundabout = calculator_window(QStringLiteral("rotatoria"));
    show_active(roundabout);
    // Action: Enter, and Enter again as soon as the report starts; the iterations let it through.
    bool pressed_again = false;
    QMetaObject::Connection again = connect(roundabout.results(), &QPlainTextEdit::textChanged, this, [&] {
      if (pressed_again || roundabout.results()->document()->isEmpty()) return;
      pressed_again = true;
      QTest::keyClick(focused(), Qt::Key_Return);
    });
    QTest::keyClick(focused(), Qt::Key_Return);
    disconnect(again);
    QVERIFY(pressed_again);
    QCOMPARE(report_of(roundabout).size(), std::size_t{2966});  // one run of the example flows
    QCOMPARE(services_.tones_played, completion_chime());
  }

  void aConversionErrorPointsAtItsFieldInEveryCalculator_data() {
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("error");
    QTest::addColumn<QString>("hint");
    QTest::newRow("autostrada") << "autostrada"
                                << "LargCorsia_TXT"
                                << "3,5"
                                << "'3,5' is not a valid floating point value."
                                << "Il separatore decimale è il punto: scrivi «3.5» invece di «3,5».";
    QTest::newRow("strada") << "strada"
                            << "PHF_TXT"
                            << "0,85"
                            << "'0,85' is not a valid floating point value."
                            << "Il separatore decimale è il punto: scrivi «0.85» invece di «0,85».";
    QTest::newRow("rampa") << "rampa"
                           << "Rampa_E_velocita_TXT"
                           << "abc"
                           << "'abc' is not a valid floating point value."
                           << "";
    QTest::newRow("scambio") << "scambio"
                             << "lunghezza_TXT"
                             << "1,2,3"
                             << "'1,2,3' is not a valid floating point value."
                             << "Il separatore decimale è il punto, non la virgola.";
    // At the foot of its panel, below what the window shows at first.
    QTest::newRow("intersezione") << "intersezione"
                                  << "N_TXT"
                                  << "1,0"
                                  << "'1,0' is not a valid integer value."
                                  << "Qui va un numero intero, senza virgola.";
    QTest::newRow("rotatoria") << "rotatoria"
                               << "ENT_3_TXT"
                               << "x"
                               << "'x' is not a valid floating point value."
                               << "";
  }
  void aConversionErrorPointsAtItsFieldInEveryCalculator() {
    QFETCH(QString, command);
    QFETCH(QString, control);
    QFETCH(QString, text);
    QFETCH(QString, error);
    QFETCH(QString, hint);
    // State: the window shown on its first field, one field made wrong. Action: Enter. Expected: the
    // error box as ever, the hint of a decimal comma, the field focused in view with its text selected.
    CalculatorWindow& window = calculator_window(command);
    show_active(window);
    auto* wrong = window.findChild<QLineEdit*>(control);
    wrong->setText(text);
    QTest::keyClick(focused(), Qt::Key_Return);
    QCOMPARE(services_.errors, QStringList{error});
    QCOMPARE(services_.messages, hint.isEmpty() ? std::vector<std::string>{} : std::vector{hint.toStdString()});
    QCOMPARE(focused(), wrong);
    QCOMPARE(wrong->selectedText(), text);
    QVERIFY(in_view(wrong));
  }

  void everyCalculatorControlHasANameOfItsOwn_data() { rows_of_the_six_calculators(); }
  void everyCalculatorControlHasANameOfItsOwn() {
    // What a screen reader reads for each control the keyboard reaches (the radio buttons of a
    // group too): never nothing, never the same for two ("Rampa in ingresso" three times, "3 corsie").
    QFETCH(QString, command);
    CalculatorWindow& window = calculator_window(command);
    window.show();  // the names are set as it first shows
    QStringList names;
    for (QWidget* control : window.client_area()->findChildren<QWidget*>()) {
      if (!(control->focusPolicy() & Qt::ClickFocus) || !control->isVisible()) continue;
      const QString name = accessible(control, QAccessible::Name);
      QVERIFY2(!name.isEmpty(), qPrintable(control->objectName()));
      QVERIFY2(!names.contains(name), qPrintable(control->objectName() + QStringLiteral(": ") + name));
      names.append(name);
    }
    QVERIFY(names.size() >= 13);
  }

  void calculatorNamesAndTooltipsSayWhatTheCaptionsMean() {
    const struct {
      const char* command;
      const char* widget;
      const char* name;       // what a screen reader reads; nullptr: not checked
      const char* tip_holds;  // part of the tooltip, which is the accessible description too
    } cases[] = {
        {"rotatoria", "ENT_1_TXT", "Larghezza entrata braccio 1 [m]", "in metri. Un numero con il punto"},
        {"rotatoria", "ENT_4_TXT", nullptr, "Con 0 o meno il braccio manca."},
        {"rotatoria", "SEP_2_TXT", "Larghezza spartitraffico braccio 2 [m]", "ad esempio 6.5"},
        {"rotatoria", "ANN_TXT", "Larghezza anello [m]", "Larghezza anello, in metri."},
        {"rotatoria", "Q12_TXT", "Flusso dal braccio 1 al braccio 2 [veq/h]", "veicoli equivalenti all'ora"},
        {"rotatoria", "rotatoria_IMG", "Schema della rotatoria", "ENT: larghezza dell'entrata"},
        {"rotatoria", "Console_TXT", "Risultati", "Ctrl+C"},
        {"intersezione", "Phv_4_TXT", "Manovra 4, veicoli pesanti [%]", "veicoli pesanti, in per cento."},
        {"intersezione", "i_12_TXT", "Manovra 12, pendenza [%]", "ad esempio 0"},
        {"intersezione", "Phv_LAB", nullptr, "Phv: percentuale di veicoli pesanti"},
        {"intersezione", "N_TXT", "Corsie per manovre 2 e 5", "Un numero intero, ad esempio 1."},
        {"rampa", "Rampa_M_ingresso", "Rampa in ingresso a monte", "Rampa a monte (M)"},
        {"rampa", "Rampa_E_uscita", "Rampa in uscita in esame", "Rampa in esame (E)"},
        {"rampa", "Rampa_E_lunghezza_TXT",
         "Lunghezza della corsia di accelerazione o decelerazione della rampa in esame [m]", "in metri"},
        {"rampa", "corsie_TXT", "Numero di corsie della carreggiata", "Almeno 2"},
        {"scambio", "Q_AD_TXT", "Portata da A a D, in scambio [v/h]", "in veicoli all'ora"},
        {"scambio", "tipo_A2", "Tipo A2", "Rampe con scambio"},
        {"strada", "DistrTraff_TXT", "Distribuzione del traffico tra i due sensi di marcia",
         "Una delle voci: 50/50, 60/40, 70/30, 80/20, 90/10."},
        {"strada", "AndTerreno_TXT", "Andamento del terreno", "pianeggiante, ondulato, montuoso"},
        {"autostrada", "corsie_TXT", "Numero delle corsie", "Un numero intero, ad esempio 2."},
        {"autostrada", "FattOraPunta_TXT", "Fattore ora di punta", "senza unità"},
        {"autostrada", "Calcola", "Calcola livello di servizio", "Invio"},
    };
    for (const auto& c : cases) {
      CalculatorWindow& window = calculator_window(QString::fromLatin1(c.command));
      window.show();
      QWidget* widget = window.findChild<QWidget*>(QString::fromLatin1(c.widget));
      const QString trace = QStringLiteral("%1 %2").arg(c.command, c.widget);
      if (c.name != nullptr) QCOMPARE(accessible(widget, QAccessible::Name), QString::fromUtf8(c.name));
      // The keyboard's controls say it to a screen reader, the captions and pictures in their tooltips.
      const QString said =
          widget->focusPolicy() != Qt::NoFocus ? accessible(widget, QAccessible::Description) : widget->toolTip();
      QVERIFY2(said.contains(QString::fromUtf8(c.tip_holds)), qPrintable(trace + ": " + said));
      if (qobject_cast<QLineEdit*>(widget) != nullptr || qobject_cast<QComboBox*>(widget) != nullptr) {
        QCOMPARE(widget->toolTip(), widget->accessibleDescription());
      }
    }
    // A field's captions explain it as the field does.
    CalculatorWindow& motorway = calculator_window(QStringLiteral("autostrada"));
    QCOMPARE(motorway.findChild<QWidget*>("LargCorsia_UNT")->toolTip(),
             motorway.findChild<QWidget*>("LargCorsia_TXT")->toolTip());
  }

  void calculatorsOpenAtTheirSizeAndGiveTheRoomToTheReport_data() { rows_of_the_six_calculators(); }
  void calculatorsOpenAtTheirSizeAndGiveTheRoomToTheReport() {
    QFETCH(QString, command);
    CalculatorWindow& window = calculator_window(command);
    show_active(window);
    const QSize declared = window.client_area()->size();
    QCOMPARE(window.size(), declared + QSize(0, window.menu_bar()->height()));
    QPlainTextEdit& report = *window.results();
    const QRect report_box = report.geometry();
    QWidget& button = *window.calculate_button();
    const QPoint button_at = button.mapTo(&window, QPoint(0, 0));

    // Enlarged, the report takes the room and shows every line whole (the weaving zone's longest takes
    // about 1100 pixels); the rest stays where it was.
    const QSize extra(900, 160);
    window.resize(window.size() + extra);
    QTRY_COMPARE(report.geometry(), report_box.adjusted(0, 0, extra.width(), extra.height()));
    QCOMPARE(button.mapTo(&window, QPoint(0, 0)), button_at);
    QTest::keyClick(focused(), Qt::Key_Return);
    QApplication::processEvents();
    QCOMPARE(report.horizontalScrollBar()->maximum(), 0);

    // Made smaller, as on a small screen, the client area keeps its size and scrolls to the focus.
    window.resize(400, 300);
    QTRY_COMPARE(window.client_area()->size(), declared);
    QLineEdit* last_field = nullptr;
    for (QLineEdit* field : window.findChildren<QLineEdit*>()) {
      if (field->isVisible()) last_field = field;
    }
    QVERIFY(!in_view(last_field));
    last_field->setFocus();
    QVERIFY2(in_view(last_field), qPrintable(last_field->objectName()));
  }

  void aMenuBarStandsAboveTheClientArea() {
    // The window's bar, set on its layout: the window opens that much taller.
    CalculatorWindow& motorway = calculator_window(QStringLiteral("autostrada"));
    const QMenuBar* bar = motorway.menu_bar();
    QCOMPARE(motorway.layout()->menuBar(), bar);
    show_active(motorway);
    QCOMPARE(motorway.client_area()->size(), QSize(720, 450));
    QCOMPARE(motorway.client_area()->mapTo(&motorway, QPoint(0, 0)), QPoint(0, bar->height()));
    QCOMPARE(motorway.height(), 450 + bar->height());
  }

  void calculatorReportColumnsNeverRunTogether_data() { rows_of_the_six_calculators(); }
  void calculatorReportColumnsNeverRunTogether() {
    QFETCH(QString, command);
    CalculatorWindow& window = calculator_window(command);
    show_active(window);
    calculate(window);
    QVERIFY2(narrowest_column_gap(*window.results()) >= 8, qPrintable(window.results()->toPlainText()));
  }
};

}  // namespace vialtra::testing

QTEST_MAIN(vialtra::testing::KeyboardTest)
#include "keyboard_test.moc"
