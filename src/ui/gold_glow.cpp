// The gold glow that marks a picture button while the pointer is over it.
#include "gold_glow.hpp"

#include <QEvent>
#include <QGraphicsDropShadowEffect>
#include <QWidget>

namespace vialtra {
namespace {

const QColor kGold{0xFF, 0xD7, 0x00};
constexpr qreal kGlowRadius = 18;

// Switches the effect on when the pointer enters its widget and off when it leaves.
class GlowSwitch final : public QObject {
 public:
  GlowSwitch(QGraphicsEffect& effect, QObject& parent) : QObject(&parent), effect_(effect) {}

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Enter) effect_.setEnabled(true);
    if (event->type() == QEvent::Leave) effect_.setEnabled(false);
    return QObject::eventFilter(watched, event);
  }

 private:
  QGraphicsEffect& effect_;
};

}  // namespace

void add_gold_glow(QWidget& widget) {
  auto* glow = new QGraphicsDropShadowEffect(&widget);
  glow->setOffset(0, 0);
  glow->setColor(kGold);
  glow->setBlurRadius(kGlowRadius);
  glow->setEnabled(false);
  widget.setGraphicsEffect(glow);
  widget.installEventFilter(new GlowSwitch(*glow, widget));
}

}  // namespace vialtra
