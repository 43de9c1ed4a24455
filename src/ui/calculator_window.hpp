// The one frame of every calculator window: built from its declared layout, it runs its calculator.
#pragma once

#include <QWidget>

#include <functional>
#include <memory>

#include "calculator.hpp"
#include "services.hpp"
#include "window_layout.hpp"

class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace vialtra {

class WindowMenuBar;

class CalculatorWindow : public QWidget {
  Q_OBJECT

 public:
  /// Builds the window from its layout: the client area of the layout's size holding the parts in
  /// order, the button `Calcola` wired to the calculate handler, the title of the calculator; the
  /// window opens modally, centred on the screen.
  CalculatorWindow(const WindowLayout& layout, Services& services, QWidget* parent = nullptr);

  /// The calculate handler: runs the calculator over the window's controls and results area. While a
  /// calculator that iterates runs (letting events through), its button is disabled.
  void CalcolaClick();

  const Calculator& calculator() const { return calculator_; }
  /// The area of the declared client size that holds every control; bars added to the window go around it.
  QWidget* client_area() const { return client_; }
  QPlainTextEdit* results() const { return results_; }
  /// The key results of the last calculation that ended without an error.
  const KeyResults& key_results() const { return key_results_; }
  QPushButton* calculate_button() const { return calculate_; }
  /// The menu bar above the client area, where every feature puts its commands.
  WindowMenuBar* menu_bar() const { return menu_bar_; }

 signals:
  /// The calculate handler ended, by itself or by an error.
  void calculated();

 protected:
  Services& services() const { return services_; }
  /// The field of that name.
  QLineEdit* field(const char* name) const;
  /// Runs `handler` inside the handler guard whenever the field's text changes.
  void on_text_change(QLineEdit* field, const std::function<void()>& handler);
  /// The hold a person keeps on a calculation that iterates; none by default, so the
  /// calculator stops by itself after its default number of iterations.
  virtual std::unique_ptr<IterationControl> hold_on_iterations();

 private:
  void build(const ScrollPanel& declared);
  void build(const ResultsArea& declared);
  void build(const CalculateButtonAt& declared);
  void build(const Special& declared);
  int build(QWidget& panel, const PanelPart& part, int top);
  void place_calculate_button(QWidget& parent, const QRect& box);

  const Calculator& calculator_;
  Services& services_;
  QWidget* client_ = nullptr;
  WindowMenuBar* menu_bar_ = nullptr;
  QPushButton* calculate_ = nullptr;
  QPlainTextEdit* results_ = nullptr;
  KeyResults key_results_;
};

}  // namespace vialtra
