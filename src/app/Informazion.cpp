// The about box: name, logo and version of the program.
#include "Informazion.hpp"

#include <QLabel>
#include <QPalette>
#include <QPushButton>

#include "svg_picture.hpp"
#include "window_keys.hpp"
#include "window_style.hpp"

namespace vialtra {
namespace {

constexpr QSize kClientSize{384, 567};
constexpr int kBandHeight = 64;
constexpr int kGap = 10;  // below the title band and above the button band
// The bands, the gaps and the captions (54, 40 and twice 40) leave the logo 245 of the window's 567,
// 11 less than the menu's 256 high picture: it keeps its proportions, and the gap above the button
// band stays clear.
constexpr int kLogoHeight = 245;
static_assert(kBandHeight + kGap + kLogoHeight + 54 + 40 + 2 * 40 + kGap + kBandHeight == kClientSize.height());

QWidget* add_band(QWidget& parent, const char* name, int top) {
  auto* band = new QWidget(&parent);
  band->setObjectName(QString::fromLatin1(name));
  band->setGeometry(0, top, kClientSize.width(), kBandHeight);
  QPalette palette = band->palette();
  palette.setColor(QPalette::Window, kOliveGreen);
  band->setPalette(palette);
  band->setAutoFillBackground(true);
  return band;
}

QLabel* add_label(QWidget& parent, const char* name, const QString& text, int top, int height, int pixels, bool bold) {
  auto* label = new QLabel(text, &parent);
  label->setObjectName(QString::fromLatin1(name));
  label->setGeometry(0, top, parent.width(), height);
  label->setAlignment(Qt::AlignCenter);
  label->setFont(pixel_font(pixels, bold));
  return label;
}

}  // namespace

TInformazioni::TInformazioni(QWidget* parent) : QWidget(parent, Qt::Window) {
  setObjectName(QStringLiteral("TInformazioni"));
  setWindowTitle(QStringLiteral("Informazioni"));
  resize(kClientSize);

  QWidget* title_band = add_band(*this, "Titolo_REC", 0);
  add_label(*title_band, "Titolo_LAB", QStringLiteral("Vialtra"), 0, kBandHeight, 36, true);

  auto* logo = new SvgPicture(QStringLiteral(":/pictures/logo.svg"), this);  // a picture, not a button
  logo->setObjectName(QStringLiteral("logo_IMG"));
  logo->setCursor(Qt::ArrowCursor);
  logo->setGeometry(0, kBandHeight + kGap, kClientSize.width(), kLogoHeight);

  int top = kBandHeight + kGap + kLogoHeight;
  add_label(*this, "Descrizione_LAB", QStringLiteral("Vialtra"), top, 54, 38, true);
  top += 54;
  add_label(*this, "Label2", QStringLiteral("versione 1.0.0"), top, 40, 28, false);
  top += 40;
  add_label(*this, "Label3", QStringLiteral("Capacità e livello di servizio"), top, 40, 20, false);
  top += 40;
  add_label(*this, "Label4", QStringLiteral("per strade e intersezioni"), top, 40, 20, false);

  QWidget* button_band = add_band(*this, "Pulsanti_REC", kClientSize.height() - kBandHeight);
  auto* cancel = new QPushButton(QStringLiteral("Annulla"), button_band);
  cancel->setObjectName(QStringLiteral("Annulla_BTN"));
  cancel->setGeometry(10, 14, 100, 36);
  cancel->setFlat(true);
  cancel->setCursor(Qt::PointingHandCursor);
  QPalette palette = cancel->palette();
  palette.setColor(QPalette::ButtonText, Qt::white);
  cancel->setPalette(palette);
  cancel->setFont(pixel_font(16));
  connect(cancel, &QPushButton::clicked, this, &TInformazioni::Annulla_BTNClick);
  close_on_escape(*this);  // as Annulla_BTNClick does

  place_window(*this, kClientSize);
}

void TInformazioni::Annulla_BTNClick() { close(); }

}  // namespace vialtra
