// The texts of a calculator window's controls, taken as they stand.
#include "window_texts.hpp"

#include "calculator_window.hpp"
#include "control_form.hpp"

namespace vialtra {

TextTable window_texts(const CalculatorWindow& window) {
  const Calculator& calculator = window.calculator();
  WidgetTexts widgets(*window.client_area());
  TextTable texts(calculator.controls);
  for (const ControlSpec& declared : calculator.controls) texts.set_text(declared.name, widgets.text(declared.name));
  return texts;
}

}  // namespace vialtra
