// The one frame of every calculator window: built from its declared layout, it runs its calculator.
#pragma once

#include <QWidget>

#include <functional>
#include <memory>

#include "calculator.hpp"
#include "deferred_controls.hpp"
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
  /// order, the button `Calcola` wired to the calculate handler (Enter runs it too, Escape closes
  /// the window), the title of the calculator. The parts are built as the window first shows or
  /// is first reached through its accessors or build_deferred_controls() (deferred_controls.hpp).
  /// The window opens modally, centred on the screen, with the first field of the Tab order
  /// focused, each time it opens.
  ///
  /// The window's own layout, a QVBoxLayout without margins, holds the client area, inside a
  /// scrolling area from its first show on; a menu bar set on it stands above. The client area is
  /// never smaller than its declared size, and the window opens at that size plus the menu bar's
  /// height; a larger window gives the extra room to the results area, and to the panels that reach
  /// the bottom edge; a smaller one (a small screen) scrolls.
  CalculatorWindow(const WindowLayout& layout, Services& services, QWidget* parent = nullptr);

  /// The calculate handler: runs the calculator over the window's controls and results area. While a
  /// calculator that iterates runs (letting events through), its button is disabled.
  void CalcolaClick();

  const Calculator& calculator() const { return calculator_; }
  /// The area that holds every control, of the declared client size or larger; bars added to the
  /// window's layout go around it.
  QWidget* client_area() const { return built(client_); }
  /// The size the window opens at: the declared client size, with the layout's menu bar above it.
  QSize natural_size() const;
  QPlainTextEdit* results() const { return built(results_); }
  /// The key results of the last calculation that ended without an error.
  const KeyResults& key_results() const { return key_results_; }
  QPushButton* calculate_button() const { return built(calculate_); }
  /// The menu bar above the client area, where every feature puts its commands.
  WindowMenuBar* menu_bar() const { return menu_bar_; }
  /// Whether the last calculation ran to its end (no error ended it); false before the first.
  bool calculation_ended() const { return calculation_ended_; }
  /// The first time it shows, the window is made ready for the screen (see prepare_for_the_screen).
  void setVisible(bool visible) override;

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
  /// Runs once the parts are built: a window's own wiring of its controls.
  virtual void controls_built() {}
  void showEvent(QShowEvent* event) override;

 private:
  /// The member, once the window's parts are built.
  template <typename Part>
  Part* built(Part* const& part) const {
    build_deferred_controls(*this);
    return part;
  }
  void build_parts();
  void build(const ScrollPanel& declared);
  void build(const ResultsArea& declared);
  void build(const CalculateButtonAt& declared);
  void build(const Special& declared);
  int build(QWidget& panel, const PanelPart& part, int top);
  void place_calculate_button(QWidget& parent, const QRect& box);
  /// The scrolling around the client area, the Tab order, the accessible names, descriptions and
  /// tooltips: set as the window first shows.
  void prepare_for_the_screen();
  void set_tab_order();
  void enter_radio_groups_at_their_choice();
  void describe_for_screen_readers();
  void focus_first_field();

  const WindowLayout& layout_;
  const Calculator& calculator_;
  Services& services_;
  QWidget* client_ = nullptr;
  WindowMenuBar* menu_bar_ = nullptr;
  QPushButton* calculate_ = nullptr;
  QPlainTextEdit* results_ = nullptr;
  KeyResults key_results_;
  bool calculation_ended_ = false;
  qreal narrowest_column_ = 0;  ///< of the report, in pixels: its declared tab distance
  bool prepared_ = false;       ///< for the screen, as the window first showed
};

}  // namespace vialtra
