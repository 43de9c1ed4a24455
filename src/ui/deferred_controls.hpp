// Controls of a window built as it first shows or as code first reaches into them, so that the
// windows nobody opens cost the program's start-up little.
#pragma once

#include <QObject>

#include <functional>

class QWidget;

namespace vialtra {

/// Holds, as a child of its window, the building of the window's controls until it is first needed.
/// The window's own accessors, its first show and build_deferred_controls() run it, once; it then
/// goes, leaving the window exactly as if the controls had been built at its creation.
class DeferredControls final : public QObject {
  Q_OBJECT

 public:
  DeferredControls(QWidget& window, std::function<void()> build);

 signals:
  /// The controls stand, wired: what watches them may now connect to them.
  void built();

 private:
  friend void build_deferred_controls(const QWidget& widget);

  /// Runs `then` once the controls of the window that holds `widget` are built: at once when they are,
  /// else right after their building, as long as `context` lives.
  void when_controls_built(const QWidget& widget, QObject& context, std::function<void()> then);
  std::function<void()> build_;
  bool building_ = false;
};

/// Builds the controls of the window that holds `widget` (or is it), unless they are built already
/// or being built. Code that finds a window's controls by name calls it first.
void build_deferred_controls(const QWidget& widget);

/// Runs `then` once the controls of the window that holds `widget` are built: at once when they are,
/// else right after their building, as long as `context` lives.
void when_controls_built(const QWidget& widget, QObject& context, std::function<void()> then);

}  // namespace vialtra
