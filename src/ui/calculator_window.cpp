// The common frame of the road-segment calculators: inputs on the left, report on the right.
#include "calculator_window.hpp"

#include <QPlainTextEdit>
#include <QPushButton>

#include "control_form.hpp"
#include "handler_guard.hpp"
#include "report_area.hpp"
#include "window_parts.hpp"
#include "window_style.hpp"

namespace vialtra {
namespace {

constexpr QSize kClientSize{720, 450};
constexpr int kPanelWidth = 346;

}  // namespace

CalculatorWindow::CalculatorWindow(const Calculator& calculator, Services& services, QWidget* parent,
                                   const PanelExtension& extend_panel)
    : QWidget(parent, Qt::Window), calculator_(calculator), services_(services) {
  setWindowTitle(QString::fromUtf8(calculator.title.data(), static_cast<qsizetype>(calculator.title.size())));
  setWindowModality(Qt::ApplicationModal);

  panel_ = add_scroll_panel(*this, "Scroll_sinistro", QRect(0, 0, kPanelWidth, kClientSize.height()));
  int rows_bottom = add_control_rows(*panel_, calculator.controls);
  if (extend_panel) rows_bottom = extend_panel(*panel_, rows_bottom);
  calculate_ = add_calculate_button(*panel_, QRect(20, rows_bottom + 6, kPanelWidth - 40, 34));
  panel_->setFixedSize(kPanelWidth, rows_bottom + 50);

  results_ = make_results_area(*this, "Risultati_TXT");
  results_->setGeometry(kPanelWidth, 0, kClientSize.width() - kPanelWidth, kClientSize.height());

  connect_guarded(calculate_, &QPushButton::clicked, this, services_, [this] { CalcolaClick(); });
  place_window(*this, kClientSize);
}

void CalculatorWindow::CalcolaClick() { run_calculator(calculator_, *this, *results_, services_); }

}  // namespace vialtra
