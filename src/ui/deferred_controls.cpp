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
  delete deferred;
}

}  // namespace vialtra
