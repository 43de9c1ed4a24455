// A calculator window declared as data: its panels and what each holds, its calculate button, its results area.
#pragma once

#include <QRect>
#include <QSize>

#include <string_view>
#include <variant>
#include <vector>

#include "calculator.hpp"
#include "control_form.hpp"

class QWidget;

namespace vialtra {

/// What a window holds beyond the declared rows (pictures, radio groups, grids): built into `parent`
/// from `top` down; returns the y below what it built.
using BuildSpecial = int (*)(QWidget& parent, int top);

/// Caption, field and unit side by side, one row per listed field from the geometry's top down;
/// an empty list stands for every declared field, in the declared order.
struct FieldRows {
  std::vector<std::string_view> controls;
  RowGeometry geometry;
};

/// A captioned combo box for each declared combo box, one below the other.
struct ComboRows {
  int combo_width;
};

/// The button `Calcola` at a place of its own.
struct CalculateButtonAt {
  QRect box;
};

/// The button `Calcola` across the panel below what it holds, `side` from either edge and `above`
/// under what stands above it; the panel's content ends `below` under the button.
struct CalculateButtonBelow {
  int side;
  int above;
  int below;
  int height = 34;
};

/// A part that only its window knows how to build.
struct Special {
  BuildSpecial build;
};

using PanelPart = std::variant<FieldRows, ComboRows, CalculateButtonAt, CalculateButtonBelow, Special>;

/// How big a panel's content is: the panel scrolls when it is taller than its box.
enum class PanelSize {
  Box,                     ///< the box's size
  Content,                 ///< as high as what it holds, `content_width` wide (the box's width when 0)
  ContentBesideScrollBar,  ///< as high as what it holds, leaving room for the vertical scroll bar
};

/// A borderless scrolling panel and its parts, built top down in the listed order.
struct ScrollPanel {
  const char* name;
  QRect box;
  std::vector<PanelPart> parts;
  PanelSize size = PanelSize::Box;
  int content_width = 0;
};

/// The results area, where the report is written.
struct ResultsArea {
  const char* name;  ///< `Risultati_TXT`, or `Console_TXT` for the roundabout
  QRect box;
  qreal tab_stop = 44;  ///< pixels between the report's columns
};

using WindowPart = std::variant<ScrollPanel, ResultsArea, CalculateButtonAt, Special>;

/// What a window says of one of its widgets beyond what the declarations say: a picture, a
/// caption over a column, a radio button whose caption its neighbours share.
struct WidgetHint {
  const char* widget;          ///< its object name
  const char* name = nullptr;  ///< the name a screen reader reads, when not its caption
  /// Its tooltip and accessible description; for a declared control, added to what its
  /// declaration says.
  const char* tip = nullptr;
};

/// A calculator window: its class, its calculator and its client area of the given size, holding the
/// parts in creation order (the order the keyboard's Tab follows too, unless `tab_order` lists it).
struct WindowLayout {
  std::string_view class_name;
  const Calculator& calculator;
  QSize client_size;
  std::vector<WindowPart> parts;
  /// The order in which Tab goes through the controls, by object name (a radio group stands for
  /// its buttons); empty for the creation order.
  std::vector<std::string_view> tab_order = {};
  std::vector<WidgetHint> hints = {};
};

}  // namespace vialtra
