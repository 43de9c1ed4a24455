// The style's standard icons, loaded when first drawn.
#include "icons_when_drawn.hpp"

#include <QIconEngine>
#include <QPainter>
#include <QPointer>
#include <QWidget>

#include <optional>

namespace vialtra {
namespace {

// Stands for one of the base style's standard icons and asks the style for it on first use.
class StandardIconWhenDrawn final : public QIconEngine {
 public:
  StandardIconWhenDrawn(const QStyle* style, QStyle::StandardPixmap which, const QWidget* widget)
      : style_(style), which_(which), widget_(widget) {}

  QIconEngine* clone() const override { return new StandardIconWhenDrawn(style_, which_, widget_); }
  QString key() const override { return QStringLiteral("vialtra.standard-icon-when-drawn"); }

  void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override {
    icon().paint(painter, rect, Qt::AlignCenter, mode, state);
  }
  QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
    return icon().pixmap(size, mode, state);
  }
  QPixmap scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State state, qreal scale) override {
    return icon().pixmap(size, scale, mode, state);
  }
  QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
    return icon().actualSize(size, mode, state);
  }
  QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override {
    return icon().availableSizes(mode, state);
  }
  bool isNull() override { return icon().isNull(); }

 private:
  const QIcon& icon() {
    if (!icon_) icon_ = style_ != nullptr ? style_->standardIcon(which_, nullptr, widget_) : QIcon();
    return *icon_;
  }

  QPointer<const QStyle> style_;
  QStyle::StandardPixmap which_;
  QPointer<const QWidget> widget_;  // null once the widget is gone, which the style allows
  std::optional<QIcon> icon_;
};

}  // namespace

QIcon IconsWhenDrawnStyle::standardIcon(StandardPixmap which, const QStyleOption* option, const QWidget* widget) const {
  // An option lives only for the call: such icons are loaded now.
  if (option != nullptr) return QProxyStyle::standardIcon(which, option, widget);
  return QIcon(new StandardIconWhenDrawn(baseStyle(), which, widget));
}

}  // namespace vialtra
