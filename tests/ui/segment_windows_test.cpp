// The ramp and weaving windows under the offscreen platform: their pictures, radio groups and field handlers.
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTest>

#include "Ramp.hpp"
#include "ZoneDiScambi.hpp"
#include "svg_picture.hpp"
#include "window_test.hpp"

namespace vialtra::testing {
namespace {

// Looks up an SvgPicture child by object name and returns its picture path. The result is
// dereferenced at once, so every name passed must exist.
QString picture_of(QWidget& window, const char* name) { return window.findChild<SvgPicture*>(name)->picture(); }

const QString kEntry = QStringLiteral(":/ui_pictures/rampa_ingresso.svg");
const QString kExit = QStringLiteral(":/ui_pictures/rampa_uscita.svg");
const QString kPlain = QStringLiteral(":/ui_pictures/rampa_nessuna.svg");

}  // namespace

class SegmentWindowsTest : public WindowTest {
  Q_OBJECT

 private:
  TRampe& ramps() { return *windows().ramps; }
  TZoneDiScambio& weaving() { return *windows().weaving; }

 private slots:
  // ---- Ramps ----------------------------------------------------------------------------------

  void rampPositionsStartWithoutAdjacentRamps() {
    // At start Rampa_E has an entry ramp with its box shown, while Rampa_M and Rampa_V show the
    // plain drawing with their boxes hidden. ingresso_IMG is hidden and serves as the reference
    // drawing in aSwappedPictureDrawsItsNewDrawing.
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
    // The steps run in order on one window, so each starts from the state the previous one left.
    // For example, Rampa_M_nessuna comes after Rampa_M_uscita and must hide the box the two
    // earlier steps showed. Rampa_E is never set to nessuna here.
    for (const auto& step : steps) {
      radio(ramps(), step.button)->click();
      QCOMPARE(picture_of(ramps(), step.picture), step.expected);
      QCOMPARE(!ramps().findChild<QWidget*>(step.box)->isHidden(), step.box_shown);
    }
    // Switching between ramp kinds must not raise any message box.
    QVERIFY(services_.messages.empty());
  }

  void aSwappedPictureDrawsItsNewDrawing() {
    // Pictures are parsed when first drawn and shared. State: no upstream ramp. Action: an
    // entry ramp. Expected: the picture draws what the hidden entry picture draws.
    SvgPicture* upstream = ramps().findChild<SvgPicture*>("Rampa_M_IMG");
    // This grab shows the plain drawing. Comparing the later grab with the hidden ingresso_IMG
    // shows that the swapped picture does not keep drawing its first drawing.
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
    // 3.5 passes, as does 2 itself, and the emptied field raises no message.
    for (const char* accepted : {"2", "3.5", ""}) field(ramps(), "corsie_TXT")->setText(QString::fromLatin1(accepted));
    QVERIFY(services_.messages.empty());
    // A text that is no number goes to the error box instead of the message box, and the field
    // keeps it rather than being reset.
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
        // clang-format off
        {&ramps(), "VFL_TXT", "0"},          {&ramps(), "portata_monte_TXT", "0"},
        {&ramps(), "lunghezza_monte_TXT", ""}, {&weaving(), "VFL_TXT", "0"},
        {&weaving(), "lunghezza_TXT", "0"},  {&weaving(), "Q_AC_TXT", ""},
        // clang-format on
    };
    // Each field is filled with 120 and then emptied. The expected text tells which fields turn an
    // emptied value into 0 and which stay empty, all without a message box.
    for (const auto& c : cases) {
      QLineEdit* edit = field(*c.window, c.name);
      edit->setText(QStringLiteral("120"));
      edit->clear();
      QCOMPARE(edit->text(), QString::fromLatin1(c.after));
    }
    QVERIFY(services_.messages.empty());
  }

  // ---- Weaving zones ----------------------------------------------------------------------------

  void weavingShowsSixTypesAndColouredCaptions() {
    const char* types[] = {"tipo_A1", "tipo_A2", "tipo_B1", "tipo_B2", "tipo_B3", "tipo_C1"};
    // Starting at -1 lets a first picture at y 0 pass, and each later type must sit strictly
    // lower, so the six are stacked top to bottom in this order.
    int previous_top = -1;
    for (const char* type : types) {
      auto* picture = weaving().findChild<SvgPicture*>(QString::fromLatin1(type) + QStringLiteral("_IMG"));
      QCOMPARE(picture->size(), QSize(384, 130));
      QVERIFY(picture->y() > previous_top);
      previous_top = picture->y();
      QVERIFY(radio(weaving(), type) != nullptr);
    }
    QCOMPARE(radio(weaving(), "Strada")->text(), QStringLiteral("Strada a piu' corsie"));
    // clang-format off
    const struct {
      const char* caption;
      QColor colour;
    } colours[] = {{"Q_AC_LAB", Qt::yellow}, {"Q_AD_LAB", Qt::yellow}, {"Q_BC_LAB", Qt::cyan},
                   {"Q_BD_LAB", Qt::cyan},   {"corsie_LAB", QColor(0xAD, 0xFF, 0x2F)}};
    // clang-format on
    for (const auto& c : colours) {
      // Q_AC and Q_AD share yellow, Q_BC and Q_BD share cyan, and corsie_LAB has its own colour,
      // all read from the label's WindowText palette role.
      QCOMPARE(weaving().findChild<QLabel*>(c.caption)->palette().color(QPalette::WindowText), c.colour);
    }
  }

  // The weaving window's minimum is 1, against the ramp's 2, so 0.5 is raised to 1 with its own
  // message.
  void weavingLaneCountBelowOneIsRefused() {
    field(weaving(), "corsie_TXT")->setText(QStringLiteral("0.5"));
    QCOMPARE(field(weaving(), "corsie_TXT")->text(), QStringLiteral("1"));
    QCOMPARE(services_.messages, std::vector<std::string>{"Il numero di corsie non può essere inferiore a 1"});
  }
};

}  // namespace vialtra::testing

QTEST_MAIN(vialtra::testing::SegmentWindowsTest)
#include "segment_windows_test.moc"
