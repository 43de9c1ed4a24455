// The two-lane road, ramp and weaving windows under the offscreen platform.
#include <QApplication>
#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include "MenuGE.hpp"
#include "Ramp.hpp"
#include "Strade_ExtraurbaneSecondarie.hpp"
#include "ZoneDiScambi.hpp"
#include "fake_services.hpp"
#include "picture_button.hpp"
#include "program.hpp"
#include "report_area.hpp"
#include "svg_picture.hpp"
#include "watchdog.hpp"

namespace vialtra::testing {
namespace {

std::vector<Tone> tones(std::span<const Tone> chime) { return {chime.begin(), chime.end()}; }

void click(QWidget* widget) { QTest::mouseClick(widget, Qt::LeftButton, Qt::NoModifier, widget->rect().center()); }

QString picture_of(QWidget& window, const char* name) { return window.findChild<SvgPicture*>(name)->picture(); }

const QString kEntry = QStringLiteral(":/ui_pictures/rampa_ingresso.svg");
const QString kExit = QStringLiteral(":/ui_pictures/rampa_uscita.svg");
const QString kPlain = QStringLiteral(":/ui_pictures/rampa_nessuna.svg");

}  // namespace

class SegmentWindowsTest : public QObject {
  Q_OBJECT

 private:
  FakeServices services_;
  std::unique_ptr<Program> program_;

  TStradeExtraurbaneSecondarie& road() { return *program_->windows().two_lane_road; }
  TRampe& ramps() { return *program_->windows().ramps; }
  TZoneDiScambio& weaving() { return *program_->windows().weaving; }
  QLineEdit* field(QWidget& window, const char* name) { return window.findChild<QLineEdit*>(name); }
  QRadioButton* radio(QWidget& window, const char* name) { return window.findChild<QRadioButton*>(name); }
  void calculate(QWidget& window) { click(window.findChild<QPushButton*>("Calcola")); }
  ReportLines report_of(QWidget& window) {
    return report_lines(*window.findChild<QPlainTextEdit*>("Risultati_TXT"));
  }
  // A report to be kept or cleared by the next calculation.
  void put_previous_report(QWidget& window) {
    ReportArea area(*window.findChild<QPlainTextEdit*>("Risultati_TXT"));
    area.append(std::vector<std::string>{"previous report"});
  }

 private slots:
  // Each test starts from fresh windows with their initial texts and no recorded calls.
  void init() {
    program_ = std::make_unique<Program>(services_);
    services_.reset();
  }

  void cleanup() {
    program_.reset();
    if (a_dialog_is_open()) QFAIL("a dialog was left open");
  }

  void menuOpensEachWindowModallyAfterTheMenuChime() {
    const struct {
      const char* picture;
      QWidget* window;
      const char* title;
      QSize size;
    } cases[] = {
        {"StradeExtraurbaneSecondarie_IMG", &road(), "Livello di Servizio per strade extraurbane secondarie",
         QSize(720, 450)},
        {"Rampe_IMG", &ramps(), "Vialtra per le Rampe", QSize(600, 505)},
        {"ZoneDiScambio_IMG", &weaving(), "Vialtra per le Zone di Scambio", QSize(740, 530)},
    };
    TMenuGEN& menu = *program_->windows().menu;
    menu.show();
    for (const auto& c : cases) {
      services_.reset();
      click(menu.findChild<PictureButton*>(c.picture));
      QCOMPARE(services_.tones_played, tones(kMenuChime));
      QVERIFY(c.window->isVisible());
      QCOMPARE(c.window->windowModality(), Qt::ApplicationModal);
      QCOMPARE(c.window->windowTitle(), QString::fromUtf8(c.title));
      QCOMPARE(c.window->size(), c.size);
      c.window->close();
    }
  }

  // ---- Two-lane road ------------------------------------------------------------------------

  void roadOffersItsCombosAndUnits() {
    auto* terrain = road().findChild<QComboBox*>("AndTerreno_TXT");
    auto* split = road().findChild<QComboBox*>("DistrTraff_TXT");
    QCOMPARE(terrain->currentText(), QStringLiteral("ondulato"));
    QCOMPARE(terrain->count(), 3);
    QCOMPARE(terrain->itemText(2), QStringLiteral("montuoso"));
    QCOMPARE(split->currentText(), QStringLiteral("60/40"));
    QCOMPARE(split->count(), 5);
    QCOMPARE(road().findChild<QLabel*>("DistrTraff_LAB")->text(), QStringLiteral("Distribuz. traffico nelle corsie"));
    QCOMPARE(road().findChild<QLabel*>("BVFL_LAB")->text(), QStringLiteral("Velocita' di progetto"));
    QCOMPARE(road().findChild<QLabel*>("AccessiKM_UNT")->text(), QStringLiteral("[accessi/km]"));
    QCOMPARE(road().findChild<QLabel*>("VHP_UNT")->text(), QStringLiteral("[veicoli/h]"));
    QCOMPARE(field(road(), "VHP_TXT")->text(), QStringLiteral("750"));
  }

  void roadReportsTheDefaultsAndChimes() {
    calculate(road());
    const ReportLines lines = report_of(road());
    QCOMPARE(lines.size(), std::size_t{17});
    QCOMPARE(lines[12], std::string("Vs      : \t64.483"));
    QCOMPARE(lines[15], std::string("\t\tLivello di servizio \tD"));
    QCOMPARE(services_.tones_played, tones(kCompletionChime));
  }

  void roadRejectsMountainousTerrainAndKeepsTheReport() {
    // State: a previous report. Action: mountainous terrain. Expected: message, same report, no chime.
    put_previous_report(road());
    road().findChild<QComboBox*>("AndTerreno_TXT")->setCurrentText(QStringLiteral("montuoso"));
    calculate(road());
    QCOMPARE(services_.messages.size(), std::size_t{1});
    QVERIFY(services_.messages[0].find("pendenza specifica") != std::string::npos);
    QVERIFY(services_.errors.isEmpty());
    QVERIFY(services_.tones_played.empty());
    QCOMPARE(report_of(road()), ReportLines{"previous report"});
  }

  void roadKeepsTheReportOnAConversionError() {
    put_previous_report(road());
    field(road(), "PHF_TXT")->setText(QStringLiteral("0,85"));
    calculate(road());
    QCOMPARE(services_.errors, QStringList{QStringLiteral("'0,85' is not a valid floating point value.")});
    QCOMPARE(report_of(road()), ReportLines{"previous report"});
    QVERIFY(services_.tones_played.empty());
  }

  // ---- Ramps ----------------------------------------------------------------------------------

  void rampPositionsStartWithoutAdjacentRamps() {
    QCOMPARE(picture_of(ramps(), "Rampa_M_IMG"), kPlain);
    QCOMPARE(picture_of(ramps(), "Rampa_E_IMG"), kEntry);
    QCOMPARE(picture_of(ramps(), "Rampa_V_IMG"), kPlain);
    QVERIFY(radio(ramps(), "Rampa_M_nessuna")->isChecked());
    QVERIFY(radio(ramps(), "Rampa_E_ingresso")->isChecked());
    QVERIFY(ramps().findChild<QWidget*>("Rampa_M_REC")->isHidden());
    QVERIFY(ramps().findChild<QWidget*>("Rampa_V_REC")->isHidden());
    QVERIFY(!ramps().findChild<QWidget*>("Rampa_E_REC")->isHidden());
    QVERIFY(ramps().findChild<SvgPicture*>("ingresso_IMG")->isHidden());
    QCOMPARE(ramps().findChild<SvgPicture*>("Rampa_E_IMG")->size(), QSize(200, 105));
  }

  void rampKindsSwapPicturesAndShowBoxes() {
    const struct {
      const char* button;
      const char* picture;
      QString expected;
      const char* box;
      bool box_shown;
    } steps[] = {
        {"Rampa_M_ingresso", "Rampa_M_IMG", kEntry, "Rampa_M_REC", true},
        {"Rampa_M_uscita", "Rampa_M_IMG", kExit, "Rampa_M_REC", true},
        {"Rampa_M_nessuna", "Rampa_M_IMG", kPlain, "Rampa_M_REC", false},
        {"Rampa_V_uscita", "Rampa_V_IMG", kExit, "Rampa_V_REC", true},
        {"Rampa_V_ingresso", "Rampa_V_IMG", kEntry, "Rampa_V_REC", true},
        {"Rampa_E_uscita", "Rampa_E_IMG", kExit, "Rampa_E_REC", true},
        {"Rampa_E_ingresso", "Rampa_E_IMG", kEntry, "Rampa_E_REC", true},
    };
    for (const auto& step : steps) {
      radio(ramps(), step.button)->click();
      QCOMPARE(picture_of(ramps(), step.picture), step.expected);
      QCOMPARE(!ramps().findChild<QWidget*>(step.box)->isHidden(), step.box_shown);
    }
    QVERIFY(services_.messages.empty());
  }

  void aSwappedPictureDrawsItsNewDrawing() {
    // Pictures are parsed when first drawn and shared. State: no upstream ramp. Action: an
    // entry ramp. Expected: the picture draws what the hidden entry picture draws.
    SvgPicture* upstream = ramps().findChild<SvgPicture*>("Rampa_M_IMG");
    const QImage plain = upstream->grab().toImage();
    radio(ramps(), "Rampa_M_ingresso")->click();
    const QImage entry = upstream->grab().toImage();
    QVERIFY(entry != plain);
    QCOMPARE(entry, ramps().findChild<SvgPicture*>("ingresso_IMG")->grab().toImage());
  }

  void rampLaneCountBelowTwoIsRefused() {
    // Action: type 1. Expected: the field shows 2 and the message box explains why.
    field(ramps(), "corsie_TXT")->setText(QStringLiteral("1"));
    QCOMPARE(field(ramps(), "corsie_TXT")->text(), QStringLiteral("2"));
    QCOMPARE(services_.messages, std::vector<std::string>{"Il numero di corsie non può essere inferiore a 2"});
    services_.reset();
    for (const char* accepted : {"2", "3.5", ""}) field(ramps(), "corsie_TXT")->setText(QString::fromLatin1(accepted));
    QVERIFY(services_.messages.empty());
    field(ramps(), "corsie_TXT")->setText(QStringLiteral("tre"));
    QCOMPARE(services_.errors, QStringList{QStringLiteral("'tre' is not a valid floating point value.")});
    QCOMPARE(field(ramps(), "corsie_TXT")->text(), QStringLiteral("tre"));
  }

  void emptiedSpeedAndFlowFieldsBecomeZero() {
    const struct {
      QWidget* window;
      const char* name;
      const char* after;
    } cases[] = {
        {&ramps(), "VFL_TXT", "0"},          {&ramps(), "portata_monte_TXT", "0"},
        {&ramps(), "lunghezza_monte_TXT", ""}, {&weaving(), "VFL_TXT", "0"},
        {&weaving(), "lunghezza_TXT", "0"},  {&weaving(), "Q_AC_TXT", ""},
    };
    for (const auto& c : cases) {
      QLineEdit* edit = field(*c.window, c.name);
      edit->setText(QStringLiteral("120"));
      edit->clear();
      QCOMPARE(edit->text(), QString::fromLatin1(c.after));
    }
    QVERIFY(services_.messages.empty());
  }

  void rampClearsTheReportBeforeReading() {
    // A hidden box's field is still read: emptied, it ends the calculation with an empty report.
    put_previous_report(ramps());
    field(ramps(), "Rampa_V_portata_TXT")->clear();
    calculate(ramps());
    QCOMPARE(services_.errors, QStringList{QStringLiteral("'' is not a valid floating point value.")});
    QVERIFY(report_of(ramps()).empty());
    QVERIFY(services_.tones_played.empty());
  }

  void rampReportsTheThreeLaneEntry() {
    const struct {
      const char* name;
      const char* text;
    } inputs[] = {{"corsie_TXT", "3"},           {"VFL_TXT", "110"},
                  {"portata_monte_TXT", "3000"}, {"Rampa_E_portata_TXT", "600"},
                  {"Rampa_E_lunghezza_TXT", "250"}, {"Rampa_E_velocita_TXT", "60"}};
    for (const auto& input : inputs) field(ramps(), input.name)->setText(QString::fromLatin1(input.text));
    calculate(ramps());
    const ReportLines lines = report_of(ramps());
    QCOMPARE(lines.size(), std::size_t{15});
    QCOMPARE(lines[0], std::string("Pf(1)"));
    QCOMPARE(lines[9], std::string("500 <= Qo <= 2300"));
    QCOMPARE(lines[13], std::string("***** Livello di Servizio B *****"));
    QCOMPARE(services_.tones_played, tones(kCompletionChime));

    radio(ramps(), "Rampa_E_uscita")->click();  // the kinds are read with the fields
    calculate(ramps());
    QCOMPARE(report_of(ramps())[5], std::string("Ds :\t0.457"));
  }

  // ---- Weaving zones ----------------------------------------------------------------------------

  void weavingShowsSixTypesAndColouredCaptions() {
    const char* types[] = {"tipo_A1", "tipo_A2", "tipo_B1", "tipo_B2", "tipo_B3", "tipo_C1"};
    int previous_top = -1;
    for (const char* type : types) {
      auto* picture = weaving().findChild<SvgPicture*>(QString::fromLatin1(type) + QStringLiteral("_IMG"));
      QCOMPARE(picture->size(), QSize(384, 130));
      QVERIFY(picture->y() > previous_top);
      previous_top = picture->y();
      QVERIFY(radio(weaving(), type) != nullptr);
    }
    QVERIFY(radio(weaving(), "tipo_A1")->isChecked());
    QVERIFY(radio(weaving(), "Autostrada")->isChecked());
    QCOMPARE(radio(weaving(), "Strada")->text(), QStringLiteral("Strada a piu' corsie"));
    const struct {
      const char* caption;
      QColor colour;
    } colours[] = {{"Q_AC_LAB", Qt::yellow}, {"Q_AD_LAB", Qt::yellow}, {"Q_BC_LAB", Qt::cyan},
                   {"Q_BD_LAB", Qt::cyan},   {"corsie_LAB", QColor(0xAD, 0xFF, 0x2F)}};
    for (const auto& c : colours) {
      QCOMPARE(weaving().findChild<QLabel*>(c.caption)->palette().color(QPalette::WindowText), c.colour);
    }
  }

  void weavingLaneCountBelowOneIsRefused() {
    field(weaving(), "corsie_TXT")->setText(QStringLiteral("0.5"));
    QCOMPARE(field(weaving(), "corsie_TXT")->text(), QStringLiteral("1"));
    QCOMPARE(services_.messages, std::vector<std::string>{"Il numero di corsie non può essere inferiore a 1"});
  }

  void weavingReadsTheTypeAndRoadKind() {
    const struct {
      const char* name;
      const char* text;
    } inputs[] = {{"corsie_TXT", "4"}, {"VFL_TXT", "110"}, {"lunghezza_TXT", "300"}, {"Q_AC_TXT", "2000"},
                  {"Q_AD_TXT", "400"}, {"Q_BC_TXT", "300"}, {"Q_BD_TXT", "100"}};
    for (const auto& input : inputs) field(weaving(), input.name)->setText(QString::fromLatin1(input.text));
    radio(weaving(), "tipo_B2")->click();
    radio(weaving(), "Strada")->click();
    calculate(weaving());
    const ReportLines lines = report_of(weaving());
    QCOMPARE(lines.size(), std::size_t{17});
    QCOMPARE(lines[9], std::string("Ns :\t1.3882\tNsmax :\t3.5"));
    QCOMPARE(lines[15], std::string("***** Livello di Servizio A *****"));
    QCOMPARE(services_.tones_played, tones(kCompletionChime));
  }

  void weavingInvalidPowerEndsAfterTheFlowLines() {
    field(weaving(), "lunghezza_TXT")->setText(QStringLiteral("-200"));
    field(weaving(), "Q_AC_TXT")->setText(QStringLiteral("2000"));
    calculate(weaving());
    QCOMPARE(services_.errors, QStringList{QStringLiteral("Invalid floating point operation.")});
    const ReportLines lines = report_of(weaving());
    QCOMPARE(lines.size(), std::size_t{5});
    QCOMPARE(lines[4], std::string("VR :\t0"));
    QVERIFY(services_.tones_played.empty());
  }

  void weavingClearsTheReportBeforeReading() {
    put_previous_report(weaving());
    field(weaving(), "Q_BD_TXT")->setText(QStringLiteral("cento"));
    calculate(weaving());
    QCOMPARE(services_.errors, QStringList{QStringLiteral("'cento' is not a valid floating point value.")});
    QVERIFY(report_of(weaving()).empty());
    QVERIFY(services_.tones_played.empty());
  }
};

}  // namespace vialtra::testing

QTEST_MAIN(vialtra::testing::SegmentWindowsTest)
#include "segment_windows_test.moc"
