// What screen readers see of a picture button: a push button named after its caption.
#include "accessible_picture_button.hpp"

#include <QAccessibleWidget>

#include "picture_button.hpp"

namespace vialtra {
namespace {

class AccessiblePictureButton final : public QAccessibleWidget {
 public:
  explicit AccessiblePictureButton(PictureButton* button) : QAccessibleWidget(button, QAccessible::Button) {}

  QString text(QAccessible::Text kind) const override {
    QString text = QAccessibleWidget::text(kind);
    if (kind == QAccessible::Name && text.isEmpty()) text = static_cast<PictureButton*>(widget())->caption();
    return text;
  }

  QStringList actionNames() const override { return QStringList{pressAction()} + QAccessibleWidget::actionNames(); }

  void doAction(const QString& action) override {
    // Queued: the command may open a dialog, which must not run inside the accessibility call.
    if (action == pressAction()) {
      QMetaObject::invokeMethod(static_cast<PictureButton*>(widget()), &PictureButton::clicked, Qt::QueuedConnection);
      return;
    }
    QAccessibleWidget::doAction(action);
  }
};

QAccessibleInterface* picture_button_interface(const QString& class_name, QObject* object) {
  if (class_name != QLatin1String(PictureButton::staticMetaObject.className())) return nullptr;
  auto* button = qobject_cast<PictureButton*>(object);
  return button != nullptr ? new AccessiblePictureButton(button) : nullptr;
}

}  // namespace

void install_picture_button_accessibility() {
  static const bool installed = (QAccessible::installFactory(picture_button_interface), true);
  (void)installed;
}

}  // namespace vialtra
