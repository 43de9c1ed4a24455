// The windows under the offscreen platform: menu, motorway calculator, about box.
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include <clocale>

#include "Autostrade_Extraurbane.hpp"
#include "Informazion.hpp"
#include "MenuGE.hpp"
#include "fake_services.hpp"
#include "picture_button.hpp"
#include "program.hpp"
#include "report_area.hpp"
#include "window_style.hpp"

namespace vialtra::testing {
namespace {

std::vector<Tone> tones(std::span<const Tone> chime) { return {chime.begin(), chime.end()}; }

void click(QWidget* widget) { QTest::mouseClick(widget, Qt::LeftButton, Qt::NoModifier, widget->rect().center()); }

}  // namespace

class WindowsTest : public QObject {
  Q_OBJECT

 private:
  FakeServices services_;
  std::unique_ptr<Program> program_;

  TAutostradeExtraurbane& motorway() { return *program_->windows().motorway; }
  QLineEdit* field(QWidget& window, const char* name) { return window.findChild<QLineEdit*>(name); }
  ReportLines motorway_report() { return report_lines(*motorway().results()); }

 private slots:
  void initTestCase() {
    // A hostile regional setting: the menu's creation must force "." back.
    std::setlocale(LC_ALL, "it_IT.UTF-8");
    QLocale::setDefault(QLocale(QLocale::Italian, QLocale::Italy));
    program_ = std::make_unique<Program>(services_);
  }

  void init() {
    // Each test starts from closed windows, default fields and an empty record of calls.
    program_.reset();
    program_ = std::make_unique<Program>(services_);
    services_.reset();
  }

  void cleanup() {
    // Watchdog: a test must never leave a dialog open (the fake services open none).
    for (QWidget* window : QApplication::topLevelWidgets()) {
      if (window->inherits("QDialog") && window->isVisible()) QFAIL("a dialog was left open");
    }
  }

  void cleanupTestCase() { program_.reset(); }

  void menuForcesTheNumberSettings() {
    QCOMPARE(QLocale().decimalPoint(), QStringLiteral("."));
    QCOMPARE(std::localeconv()->decimal_point, std::string("."));
  }

  void menuLaysOutEightCaptionedPictures() {
    TMenuGEN& menu = *program_->windows().menu;
    QCOMPARE(menu.size(), QSize(800, 400));
    const QList<PictureButton*> pictures = menu.findChildren<PictureButton*>();
    QCOMPARE(pictures.size(), 8);
    auto* motorway_picture = menu.findChild<PictureButton*>("AutostradeExtraurbane_IMG");
    QCOMPARE(motorway_picture->geometry(), QRect(0, 0, 200, 200));
    QCOMPARE(motorway_picture->caption(), QStringLiteral("Autostrade extraurbane"));
    QCOMPARE(motorway_picture->cursor().shape(), Qt::PointingHandCursor);
    QCOMPARE(menu.findChild<PictureButton*>("informazioni_IMG")->geometry(), QRect(600, 200, 200, 200));
  }

  void menuOpensTheMotorwayModallyAfterTheMenuChime() {
    // State: menu shown. Action: click the motorway picture. Expected: one tone, window shown modally.
    program_->windows().menu->show();
    click(program_->windows().menu->findChild<PictureButton*>("AutostradeExtraurbane_IMG"));
    QCOMPARE(services_.tones_played, tones(kMenuChime));
    QVERIFY(motorway().isVisible());
    QCOMPARE(motorway().windowModality(), Qt::ApplicationModal);
    QCOMPARE(motorway().windowTitle(), QStringLiteral("Livello di Servizio per autostrade extraurbane"));
    QCOMPARE(motorway().size(), QSize(720, 450));
  }

  void calculatingTheDefaultsWritesTheReportAndChimes() {
    click(motorway().findChild<QPushButton*>("Calcola"));
    const ReportLines lines = motorway_report();
    QCOMPARE(lines.size(), std::size_t{19});
    QCOMPARE(lines[7], std::string("\tQ\t1793.04\t[veicoli/h]"));
    QCOMPARE(lines[17], std::string("\t\tLivello di servizio \tD"));
    QCOMPARE(services_.tones_played, tones(kCompletionChime));
    QVERIFY(services_.errors.isEmpty());
  }

  void aBadFieldShowsTheErrorBoxAndKeepsThePreviousReport() {
    motorway().CalcolaClick();
    const ReportLines before = motorway_report();
    services_.reset();
    // State: a report is shown. Action: a lane width with a comma. Expected: error box, same report, no chime.
    field(motorway(), "LargCorsia_TXT")->setText(QStringLiteral("3,5"));
    click(motorway().findChild<QPushButton*>("Calcola"));
    QCOMPARE(services_.errors, QStringList{QStringLiteral("'3,5' is not a valid floating point value.")});
    QCOMPARE(motorway_report(), before);
    QVERIFY(services_.tones_played.empty());

    // The lanes are read first: their error is the one shown.
    services_.reset();
    field(motorway(), "corsie_TXT")->setText(QStringLiteral("2.0"));
    click(motorway().findChild<QPushButton*>("Calcola"));
    QCOMPARE(services_.errors, QStringList{QStringLiteral("'2.0' is not a valid integer value.")});
    QCOMPARE(motorway_report(), before);
  }

  void valuesSurviveClosingAndReopening() {
    TMenuGEN& menu = *program_->windows().menu;
    menu.show();
    menu.AutostradeExtraurbane_IMGClick();
    field(motorway(), "VolumeOraPunta_TXT")->setText(QStringLiteral("4100"));
    motorway().CalcolaClick();
    const ReportLines report = motorway_report();
    motorway().close();
    QVERIFY(!motorway().isVisible());
    menu.AutostradeExtraurbane_IMGClick();
    QVERIFY(motorway().isVisible());
    QCOMPARE(field(motorway(), "VolumeOraPunta_TXT")->text(), QStringLiteral("4100"));
    QCOMPARE(motorway_report(), report);
  }

  void motorwayFieldsCarryTheirLabelsUnitsAndDefaults() {
    const struct {
      const char* name;
      const char* text;
    } defaults[] = {{"corsie_TXT", "2"}, {"LargCorsia_TXT", "3.2"}, {"VelocitaProg_TXT", "110"},
                    {"FattOraPunta_TXT", "0.92"}, {"VolumeOraPunta_TXT", "3200"}};
    for (const auto& d : defaults) QCOMPARE(field(motorway(), d.name)->text(), QString::fromLatin1(d.text));
    QCOMPARE(motorway().findChild<QLabel*>("VelocitaProg_LAB")->text(), QStringLiteral("Velocità di progetto"));
    QCOMPARE(motorway().findChild<QLabel*>("VolumeOraPunta_UNT")->text(), QStringLiteral("[veicoli/h]"));
    QCOMPARE(field(motorway(), "LargCorsia_TXT")->size(), QSize(80, 32));
  }

  void aboutBoxIsOneInstanceAndOpensWithoutATone() {
    TMenuGEN& menu = *program_->windows().menu;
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
    QCOMPARE(program_->windows().about->size(), QSize(384, 567));
    QCOMPARE(program_->windows().about->windowModality(), Qt::NonModal);
    click(program_->windows().about->findChild<QPushButton*>("Annulla_BTN"));
    QVERIFY(!program_->windows().about->isVisible());
  }
};

}  // namespace vialtra::testing

QTEST_MAIN(vialtra::testing::WindowsTest)
#include "windows_test.moc"
