// The windows under the offscreen platform: menu, the calculators' opening, the about box, the watchdog.
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMessageBox>
#include <QPushButton>
#include <QStyle>
#include <QTableWidget>
#include <QTest>

#include <clocale>

#include "Autostrade_Extraurbane.hpp"
#include "Esempi_Fasi.hpp"
#include "Informazion.hpp"
#include "Intersezione_NonSemaforizzata.hpp"
#include "Intersezione_Semaforizzata.hpp"
#include "MenuGE.hpp"
#include "Ramp.hpp"
#include "Rotatori.hpp"
#include "Strade_ExtraurbaneSecondarie.hpp"
#include "ZoneDiScambi.hpp"
#include "control_form.hpp"
#include "icons_when_drawn.hpp"
#include "picture_button.hpp"
#include "sound_library.hpp"
#include "window_menu_bar.hpp"
#include "window_test.hpp"

namespace vialtra::testing {

class WindowsTest : public WindowTest {
  Q_OBJECT

 private slots:
  void initTestCase() {
    // A hostile regional setting: the menu's creation must force "." back.
    std::setlocale(LC_ALL, "it_IT.UTF-8");
    QLocale::setDefault(QLocale(QLocale::Italian, QLocale::Italy));
  }

  void menuForcesTheNumberSettings() {
    QCOMPARE(QLocale().decimalPoint(), QStringLiteral("."));
    QCOMPARE(std::localeconv()->decimal_point, std::string("."));
  }

  void menuLaysOutEightCaptionedPictures() {
    TMenuGEN& menu = *windows().menu;
    // The grid of pictures, with the menu bar above it.
    QCOMPARE(menu.findChild<QWidget*>("griglia_IMG")->size(), QSize(800, 400));
    QCOMPARE(menu.size(), QSize(800, 400 + menu.menu_bar()->height_in_window()));
    const QList<PictureButton*> pictures = menu.findChildren<PictureButton*>();
    QCOMPARE(pictures.size(), 8);
    auto* motorway_picture = menu.findChild<PictureButton*>("AutostradeExtraurbane_IMG");
    QCOMPARE(motorway_picture->geometry(), QRect(0, 0, 200, 200));
    QCOMPARE(motorway_picture->caption(), QStringLiteral("Autostrade extraurbane"));
    QCOMPARE(motorway_picture->cursor().shape(), Qt::PointingHandCursor);
    QCOMPARE(menu.findChild<PictureButton*>("informazioni_IMG")->geometry(), QRect(600, 200, 200, 200));
  }

  void menuOpensEachCalculatorModallyAfterTheMenuChime() {
    const struct {
      const char* picture;
      QWidget* window;
      QString title;
      QSize size;
    } cases[] = {
        {"AutostradeExtraurbane_IMG", windows().motorway,
         QStringLiteral("Livello di Servizio per autostrade extraurbane"), QSize(720, 450)},
        {"StradeExtraurbaneSecondarie_IMG", windows().two_lane_road,
         QStringLiteral("Livello di Servizio per strade extraurbane secondarie"), QSize(720, 450)},
        {"Rampe_IMG", windows().ramps, QStringLiteral("Vialtra per le Rampe"), QSize(600, 505)},
        {"ZoneDiScambio_IMG", windows().weaving, QStringLiteral("Vialtra per le Zone di Scambio"), QSize(740, 530)},
        {"IntersezioneNonSemaforizzata_IMG", windows().stop_controlled,
         QStringLiteral("Livello di Servizio per una intersezione non semaforizzata"), QSize(760, 560)},
        {"Rotatorie_IMG", windows().roundabout, QStringLiteral("Livello di servizio per Rotatorie"), QSize(770, 490)},
    };
    TMenuGEN& menu = *windows().menu;
    menu.show();
    for (const auto& c : cases) {
      // State: menu shown. Action: click the picture. Expected: one tone, then the window shown modally.
      services_.reset();
      click(menu.findChild<PictureButton*>(c.picture));
      QCOMPARE(services_.tones_played, menu_chime());
      QVERIFY(c.window->isVisible());
      QCOMPARE(c.window->windowModality(), Qt::ApplicationModal);
      QCOMPARE(c.window->windowTitle(), c.title + QStringLiteral("[*]"));  // the marker of a modified analysis
      auto* calculator = static_cast<CalculatorWindow*>(c.window);
      QCOMPARE(calculator->client_area()->size(), c.size);
      QCOMPARE(c.window->size(), c.size + QSize(0, calculator->menu_bar()->height_in_window()));
      c.window->close();
    }
  }

  void valuesSurviveClosingAndReopening() {
    TMenuGEN& menu = *windows().menu;
    TAutostradeExtraurbane& motorway = *windows().motorway;
    menu.show();
    menu.AutostradeExtraurbane_IMGClick();
    field(motorway, "VolumeOraPunta_TXT")->setText(QStringLiteral("4100"));
    motorway.CalcolaClick();
    const ReportLines report = report_of(motorway);
    motorway.close();
    QVERIFY(!motorway.isVisible());
    menu.AutostradeExtraurbane_IMGClick();
    QVERIFY(motorway.isVisible());
    QCOMPARE(field(motorway, "VolumeOraPunta_TXT")->text(), QStringLiteral("4100"));
    QCOMPARE(report_of(motorway), report);
  }

  void aboutBoxIsOneInstanceAndOpensWithoutATone() {
    TMenuGEN& menu = *windows().menu;
    menu.show();
    auto* picture = menu.findChild<PictureButton*>("informazioni_IMG");
    click(picture);
    click(picture);
    QVERIFY(services_.tones_played.empty());
    int visible_about_boxes = 0;
    for (QWidget* window : QApplication::topLevelWidgets()) {
      if (qobject_cast<TInformazioni*>(window) != nullptr && window->isVisible()) ++visible_about_boxes;
    }
    QCOMPARE(visible_about_boxes, 1);
    QCOMPARE(windows().about->size(), QSize(384, 567));
    QCOMPARE(windows().about->windowModality(), Qt::NonModal);
    click(windows().about->findChild<QPushButton*>("Annulla_BTN"));
    QVERIFY(!windows().about->isVisible());
  }

  void aboutBoxBandsKeepTheirGaps() {
    // Top to bottom: title band, 10 of space, the logo and the captions, 10 of space, button band.
    const TInformazioni& about = *windows().about;
    const QRect title_band = about.findChild<QWidget*>("Titolo_REC")->geometry();
    const QRect logo = about.findChild<QWidget*>("logo_IMG")->geometry();
    const QRect last_caption = about.findChild<QLabel*>("Label4")->geometry();
    const QRect button_band = about.findChild<QWidget*>("Pulsanti_REC")->geometry();
    QCOMPARE(logo.top() - (title_band.bottom() + 1), 10);
    QCOMPARE(button_band.top() - (last_caption.bottom() + 1), 10);
    QCOMPARE(button_band.bottom() + 1, about.height());
  }

  void controlsAreBuiltWhenFirstNeeded() {
    // A program as it starts: no window's controls reached yet (the other tests find them all built).
    program_.reset();
    program_ = std::make_unique<Program>(services_);
    const Windows& start = program_->windows();
    QCOMPARE(start.ramps->findChild<QLineEdit*>(), nullptr);

    // Shown: built with the window's own wiring, a lane count below 2 corrected.
    start.ramps->show();
    QLineEdit* lanes = field(*start.ramps, "corsie_TXT");
    lanes->setText(QStringLiteral("1"));
    QCOMPARE(lanes->text(), QStringLiteral("2"));
    QCOMPARE(services_.messages.size(), std::size_t{1});
    start.ramps->close();

    // Read by name, as the runner's functions and the documents read a window.
    QCOMPARE(WidgetTexts(*start.weaving).text("corsie_TXT"), std::string("4"));
    field(*start.weaving, "corsie_TXT")->setText(QStringLiteral("0"));
    QCOMPARE(field(*start.weaving, "corsie_TXT")->text(), QStringLiteral("1"));

    // Through an accessor, and calculated without ever being shown.
    QVERIFY(start.roundabout->stop_box() != nullptr);
    QVERIFY(start.two_lane_road->results() != nullptr);
    start.motorway->CalcolaClick();
    QVERIFY(!report_of(*start.motorway).empty());

    // The signalized editor's tables, built when a phase example writes into them through its model;
    // its document watches them from then on.
    TIntersezioneSemaforizzata& editor = *start.signalized;
    QCOMPARE(editor.findChild<QTableWidget*>(), nullptr);
    QVERIFY(!editor.isWindowModified());
    start.phase_examples->Image1Click();
    QVERIFY(editor.findChild<QTableWidget*>("Tabella_Fasi") != nullptr);
    signal::MemoryIntersection example;
    signal::fill_phase_example(example, signal::PhaseExample::SeparateLeftTurns);
    for (int row = 0; row < signal::kPhaseRows; ++row) {
      for (int column = 0; column < signal::kPhaseColumns; ++column) {
        QCOMPARE(editor.model().phase_cell(row, column), example.phase_cell(row, column));
      }
    }
    field(editor, "NomeRete_TXT")->setText(QStringLiteral("Incrocio"));
    QVERIFY(editor.isWindowModified());
  }

  void soundLibraryHasEveryFunctionTheTonesNeed() {
    // Opened on the first tone; a missing function would leave the program silent without a word.
    const SoundLibrary& alsa = sound_library();
    QVERIFY(alsa.snd_pcm_open != nullptr && alsa.snd_pcm_close != nullptr);
  }

  void menuBarOverflowIconIsTheBaseStylesWhenDrawn() {
    // Menu bars ask for the icon as they are built; it is loaded, the same, only when drawn.
    IconsWhenDrawnStyle style;
    QWidget window;
    const auto which = QStyle::SP_ToolBarHorizontalExtensionButton;
    const QIcon deferred = style.standardIcon(which, nullptr, &window);
    const QIcon loaded = style.baseStyle()->standardIcon(which, nullptr, &window);
    QVERIFY(!deferred.isNull());
    QCOMPARE(deferred.availableSizes(), loaded.availableSizes());
    for (qreal scale : {1.0, 2.0})
      QCOMPARE(deferred.pixmap(QSize(16, 16), scale).toImage(), loaded.pixmap(QSize(16, 16), scale).toImage());
  }

  void watchdogClosesAnUnexpectedModalBox() {
    // A real message box, as code that bypassed the services would open: it is closed instead of
    // waiting for a click, and reported (taken here, so that this test passes).
    QMessageBox box(QMessageBox::Warning, QStringLiteral("Vialtra"), QStringLiteral("testo"));
    box.exec();
    QCOMPARE(watchdog_.take_closed(), QStringList{QStringLiteral("QMessageBox 'Vialtra': testo")});
  }
};

}  // namespace vialtra::testing

QTEST_MAIN(vialtra::testing::WindowsTest)
#include "windows_test.moc"
