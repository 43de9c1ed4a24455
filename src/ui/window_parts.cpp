// Pieces the calculator windows share: scrolling panels, the calculate button, field corrections.
#include "window_parts.hpp"

#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>

#include "control_form.hpp"
#include "field_reads.hpp"
#include "field_rules.hpp"
#include "report_area.hpp"
#include "services.hpp"
#include "window_style.hpp"

namespace vialtra {

// Wraps the window in WidgetTexts, so the handler finds controls by object name, and the results
// area in a ReportArea. The iterated handler runs only when the caller passes `iterations` and the
// calculator has one; otherwise the plain handler runs, even for a calculator that iterates.
KeyResults run_calculator(const Calculator& calculator, QWidget& window, QPlainTextEdit& results, Services& services,
                          IterationControl* iterations) {
  WidgetTexts texts(window);
  ReportArea report(results);
  if (iterations != nullptr && calculator.calculate_iterated != nullptr) {
    return calculator.calculate_iterated(texts, report, services, *iterations);
  }
  return calculator.calculate(texts, report, services);
}

QWidget* add_scroll_panel(QWidget& window, const char* name, const QRect& box) {
  auto* scroll = new QScrollArea(&window);
  scroll->setObjectName(QString::fromLatin1(name));
  scroll->setGeometry(box);
  scroll->setFrameShape(QFrame::NoFrame);
  scroll->setFocusPolicy(Qt::NoFocus);  // its controls take the focus, and the window scrolls them into view
  scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  // The panel is made without a parent because setWidget gives it to the scroll area. It starts at
  // the box's size so that a caller that never resizes it gets a panel that does not scroll.
  auto* panel = new QWidget;
  panel->resize(box.size());
  scroll->setWidget(panel);
  // Both the viewport and the panel stay unpainted, so the window's dark palette background shows
  // through.
  scroll->viewport()->setAutoFillBackground(false);
  panel->setAutoFillBackground(false);
  return panel;
}

QPushButton* add_calculate_button(QWidget& panel, const QRect& box) {
  auto* button = new QPushButton(QStringLiteral("Calcola livello di servizio"), &panel);
  button->setObjectName(QStringLiteral("Calcola"));
  button->setFont(pixel_font(16));
  button->setCursor(Qt::PointingHandCursor);
  button->setGeometry(box);
  return button;
}

void enforce_lane_minimum(QLineEdit& lanes, int minimum, Services& services) {
  const std::string text = lanes.text().toStdString();
  note_field_read(lanes, text);  // a text that is not a number gets the decimal comma's hint
  const auto correction = lane_count_correction(text, minimum);
  // No correction means the lane count stands. The field takes the corrected text before the
  // message box opens, so the box reports a value the field already holds.
  if (!correction) return;
  lanes.setText(QString::fromStdString(correction->text));
  services.message_box(correction->message);
}

void refill_emptied_field(QLineEdit& field) {
  // Only an emptied text gets a replacement; any other text is left as typed.
  if (const auto text = emptied_field_text(field.text().toStdString())) field.setText(QString::fromStdString(*text));
}

}  // namespace vialtra
