// Controls of a window built as it first shows or as code first reaches into them.
#include "deferred_controls.hpp"

#include <QWidget>

namespace vialtra {

DeferredControls::DeferredControls(QWidget& window, std::function<void()> build)
    : QObject(&window), build_(std::move(build)) {}

void build_deferred_controls(const QWidget& widget) {
  const QWidget* window = widget.window();
  auto* deferred = window->findChild<DeferredControls*>(QString(), Qt::FindDirectChildrenOnly);
  // A build reaches into the controls it has made so far: they are what there is.
  if (deferred == nullptr || deferred->building_) return;
  deferred->building_ = true;
  deferred->build_();
  emit deferred->built();
  delete deferred;
}

void when_controls_built(const QWidget& widget, QObject& context, std::function<void()> then) {
  auto* deferred = widget.window()->findChild<DeferredControls*>(QString(), Qt::FindDirectChildrenOnly);
  if (deferred == nullptr) {
    then();
    return;
  }
  QObject::connect(deferred, &DeferredControls::built, &context, std::move(then), Qt::SingleShotConnection);
}

}  // namespace vialtra
