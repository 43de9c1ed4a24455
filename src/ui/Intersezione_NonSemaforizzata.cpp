// The two-way stop-controlled intersection window: twelve movements and the movement-numbering picture.
#include "Intersezione_NonSemaforizzata.hpp"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyle>

#include <array>

#include "control_form.hpp"
#include "handler_guard.hpp"
#include "intersection_pictures.hpp"
#include "qt_text.hpp"
#include "report_area.hpp"
#include "stop_controlled.hpp"
#include "svg_picture.hpp"
#include "window_parts.hpp"
#include "window_style.hpp"

namespace vialtra {
namespace {

constexpr QSize kClientSize{760, 560};
constexpr int kPanelWidth = 361;
constexpr int kLabelPixels = 14;
// The grid: a caption column, then the columns Q, Phv and i.
constexpr int kCaptionLeft = 5;
constexpr int kCaptionWidth = 80;
constexpr std::array<int, 3> kColumnLefts = {88, 173, 258};
constexpr QSize kField{80, 28};
constexpr int kFirstRow = 34;
constexpr int kRowPitch = 33;
constexpr int kPictureSize = 336;
// Wide enough for "1281.13" and "Livello Servizio" to keep the report's columns.
constexpr qreal kReportTabStop = 60;

QLabel* add_caption(QWidget& panel, const QString& text, QRect box, Qt::Alignment alignment) {
  auto* caption = new QLabel(text, &panel);
  caption->setGeometry(box);
  caption->setAlignment(alignment | Qt::AlignVCenter);
  caption->setFont(pixel_font(kLabelPixels));
  return caption;
}

QLineEdit* add_field(QWidget& panel, const ControlSpec& declared, QPoint position) {
  auto* field = new QLineEdit(qt_text(declared.default_text), &panel);
  field->setObjectName(qt_text(declared.name));
  field->setGeometry(QRect(position, kField));
  field->setAlignment(Qt::AlignCenter);
  field->setFont(pixel_font(kLabelPixels));
  return field;
}

}  // namespace

TIntersezioneNonSemaforizzata::TIntersezioneNonSemaforizzata(Services& services, QWidget* parent)
    : QWidget(parent, Qt::Window), services_(services) {
  setObjectName(QStringLiteral("TIntersezioneNonSemaforizzata"));
  setWindowTitle(qt_text(stop_controlled::kCalculator.title));
  setWindowModality(Qt::ApplicationModal);

  QWidget* panel = add_scroll_panel(*this, "Scroll_sinistro", QRect(0, 0, kPanelWidth, kClientSize.height()));
  const int settings_top = add_movement_grid(*panel);
  const int picture_top = add_settings(*panel, settings_top) + 10;
  auto* picture = new SvgPicture(intersection_picture("movimenti.svg"), panel);
  picture->setObjectName(QStringLiteral("Image1"));
  picture->setGeometry(kCaptionLeft, picture_top, kPictureSize, kPictureSize);
  // Taller than the window: the panel leaves room for the vertical scroll bar.
  panel->setFixedSize(kPanelWidth - style()->pixelMetric(QStyle::PM_ScrollBarExtent), picture_top + kPictureSize + 10);

  calculate_ = add_calculate_button(*this, QRect(kPanelWidth + 5, 5, kClientSize.width() - kPanelWidth - 10, 40));

  results_ = make_results_area(*this, "Risultati_TXT", kReportTabStop);
  results_->setGeometry(kPanelWidth, 50, kClientSize.width() - kPanelWidth, kClientSize.height() - 50);

  connect_guarded(calculate_, &QPushButton::clicked, this, services_, [this] { CalcolaClick(); });
  place_window(*this, kClientSize);
}

// Headings over the three columns, then one row per movement: caption and its three fields.
int TIntersezioneNonSemaforizzata::add_movement_grid(QWidget& panel) {
  static constexpr std::array<const char*, 3> kHeadings = {"Q [v/h]", "Phv [%]", "i [%]"};
  static constexpr std::array<const char*, 3> kHeadingNames = {"Q_LAB", "Phv_LAB", "i_LAB"};
  for (std::size_t column = 0; column < kHeadings.size(); ++column) {
    QLabel* heading = add_caption(panel, QString::fromUtf8(kHeadings[column]),
                                  QRect(kColumnLefts[column], 4, kField.width(), 26), Qt::AlignHCenter);
    heading->setObjectName(QString::fromLatin1(kHeadingNames[column]));
  }
  constexpr std::size_t kFirstMovementControl = 4;
  for (int movement = 0; movement < stop_controlled::kMovements; ++movement) {
    const int top = kFirstRow + movement * kRowPitch;
    const std::size_t first = kFirstMovementControl + 3 * static_cast<std::size_t>(movement);
    const ControlSpec& flow = stop_controlled::kControls[first];
    QLabel* caption = add_caption(panel, qt_text(flow.label), QRect(kCaptionLeft, top, kCaptionWidth, kField.height()),
                                  Qt::AlignLeft);
    caption->setObjectName(QStringLiteral("Flusso_%1_LAB").arg(movement + 1));
    for (std::size_t column = 0; column < kColumnLefts.size(); ++column) {
      const ControlSpec& declared = stop_controlled::kControls[first + column];
      QLineEdit* field = add_field(panel, declared, QPoint(kColumnLefts[column], top));
      if (column == 0) caption->setBuddy(field);
    }
  }
  panel.findChild<QLineEdit*>(QStringLiteral("Q_4_TXT"))->setPlaceholderText(QStringLiteral("80"));
  return kFirstRow + stop_controlled::kMovements * kRowPitch + 6;
}

// The four settings under the grid: caption across two columns, field in the third.
int TIntersezioneNonSemaforizzata::add_settings(QWidget& panel, int top) {
  for (std::size_t i = 0; i < 4; ++i) {
    const ControlSpec& declared = stop_controlled::kControls[i];
    QLabel* caption = add_caption(panel, qt_text(declared.label),
                                  QRect(kCaptionLeft, top, kColumnLefts[2] - kCaptionLeft - 4, kField.height()),
                                  Qt::AlignLeft);
    caption->setObjectName(qt_text(declared.name).replace(QStringLiteral("_TXT"), QStringLiteral("_LAB")));
    caption->setBuddy(add_field(panel, declared, QPoint(kColumnLefts[2], top)));
    top += kRowPitch;
  }
  return top;
}

void TIntersezioneNonSemaforizzata::CalcolaClick() {
  run_calculator(stop_controlled::kCalculator, *this, *results_, services_);
}

}  // namespace vialtra
