// Keys a whole window answers: Escape closes it, Enter runs its main command.
#include "window_keys.hpp"

#include <QKeyEvent>
#include <QWidget>

#include <algorithm>
#include <vector>

namespace vialtra {
namespace {

// A key press reaches its window's filters only when no control on the way took it.
class WindowKey final : public QObject {
 public:
  WindowKey(QWidget& window, std::initializer_list<int> keys, std::function<void()> action)
      : QObject(&window), keys_(keys), action_(std::move(action)) {
    window.installEventFilter(this);
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() != QEvent::KeyPress) return QObject::eventFilter(watched, event);
    const auto* key = static_cast<QKeyEvent*>(event);
    const bool plain = (key->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
    if (!plain || key->isAutoRepeat() || std::find(keys_.begin(), keys_.end(), key->key()) == keys_.end()) {
      return QObject::eventFilter(watched, event);
    }
    action_();
    return true;
  }

 private:
  std::vector<int> keys_;
  std::function<void()> action_;
};

}  // namespace

void close_on_escape(QWidget& window) {
  new WindowKey(window, {Qt::Key_Escape}, [&window] { window.close(); });
}

void run_on_enter(QWidget& window, std::function<void()> command) {
  new WindowKey(window, {Qt::Key_Return, Qt::Key_Enter}, std::move(command));
}

}  // namespace vialtra
