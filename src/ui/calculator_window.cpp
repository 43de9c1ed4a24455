// The common frame of the road-segment calculators: inputs on the left, report on the right.
#include "calculator_window.hpp"

#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>

#include "control_form.hpp"
#include "handler_guard.hpp"
#include "report_area.hpp"
#include "window_style.hpp"

namespace vialtra {
namespace {

constexpr QSize kClientSize{720, 450};
constexpr int kPanelWidth = 346;

}  // namespace

CalculatorWindow::CalculatorWindow(const Calculator& calculator, Services& services, QWidget* parent)
    : QWidget(parent, Qt::Window), calculator_(calculator), services_(services) {
  setWindowTitle(QString::fromUtf8(calculator.title.data(), static_cast<qsizetype>(calculator.title.size())));
  setWindowModality(Qt::ApplicationModal);

  scroll_ = new QScrollArea(this);
  scroll_->setObjectName(QStringLiteral("Scroll_sinistro"));
  scroll_->setGeometry(0, 0, kPanelWidth, kClientSize.height());
  scroll_->setFrameShape(QFrame::NoFrame);
  scroll_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  panel_ = new QWidget;
  const int rows_bottom = add_control_rows(*panel_, calculator.controls);

  calculate_ = new QPushButton(QStringLiteral("Calcola livello di servizio"), panel_);
  calculate_->setObjectName(QStringLiteral("Calcola"));
  calculate_->setFont(pixel_font(16));
  calculate_->setCursor(Qt::PointingHandCursor);
  calculate_->setGeometry(20, rows_bottom + 6, kPanelWidth - 40, 34);
  panel_->setFixedSize(kPanelWidth, rows_bottom + 50);
  scroll_->setWidget(panel_);
  scroll_->viewport()->setAutoFillBackground(false);
  panel_->setAutoFillBackground(false);

  results_ = make_results_area(*this, "Risultati_TXT");
  results_->setGeometry(kPanelWidth, 0, kClientSize.width() - kPanelWidth, kClientSize.height());

  connect_guarded(calculate_, &QPushButton::clicked, this, services_, [this] { CalcolaClick(); });
  place_window(*this, kClientSize);
}

void CalculatorWindow::CalcolaClick() {
  WidgetTexts texts(*this);
  ReportArea report(*results_);
  calculator_.calculate(texts, report, services_);
}

}  // namespace vialtra
