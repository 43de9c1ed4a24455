// Pieces the calculator windows share: scrolling panels, the calculate button, field corrections.
#pragma once

#include <QRect>

#include "calculator.hpp"

class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QWidget;

namespace vialtra {

class Services;

/// A window's calculate handler: the calculator's handler over the window's controls,
/// found by name, and its results area. A calculator that iterates is held by `iterations`
/// when given; without, it stops after its default number of iterations. Returns the handler's key results.
KeyResults run_calculator(const Calculator& calculator, QWidget& window, QPlainTextEdit& results, Services& services,
                          IterationControl* iterations = nullptr);

/// A borderless scrolling area on the window's background, named `name`, holding a
/// panel that the caller fills and sizes; returns the panel.
QWidget* add_scroll_panel(QWidget& window, const char* name, const QRect& box);

/// The button `Calcola`, "Calcola livello di servizio", with a hand cursor.
QPushButton* add_calculate_button(QWidget& panel, const QRect& box);

/// A lane count below the minimum becomes the minimum, then the message box says so.
/// A text that is not a number raises the conversion error.
void enforce_lane_minimum(QLineEdit& lanes, int minimum, Services& services);

/// A field the user has emptied becomes "0".
void refill_emptied_field(QLineEdit& field);

}  // namespace vialtra
