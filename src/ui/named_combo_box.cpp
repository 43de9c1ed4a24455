// A combo box that screen readers know by its accessible name, its selected item as its value.
#include "named_combo_box.hpp"

#include <QAbstractItemView>
#include <QAccessibleWidget>

namespace vialtra {
namespace {

// Gives a NamedComboBox the combo-box role. Its value is the selected item's text, and that text
// also becomes its name when no accessible name has been set.
class AccessibleNamedComboBox final : public QAccessibleWidget {
 public:
  explicit AccessibleNamedComboBox(QComboBox* box) : QAccessibleWidget(box, QAccessible::ComboBox) {}

  QString text(QAccessible::Text kind) const override {
    if (kind == QAccessible::Value) return box().currentText();
    if (kind == QAccessible::Name && box().accessibleName().isEmpty()) return box().currentText();
    return QAccessibleWidget::text(kind);
  }

  // The list of items, as Qt's own combo box presents it.
  int childCount() const override { return 1; }
  // The only child, at index 0, is the popup's item view, whose interface Qt builds. Any other
  // index has no child, and indexOfChild answers 0 only for that view.
  QAccessibleInterface* child(int index) const override {
    return index == 0 ? QAccessible::queryAccessibleInterface(box().view()) : nullptr;
  }
  int indexOfChild(const QAccessibleInterface* child) const override {
    return child != nullptr && child->object() == box().view() ? 0 : -1;
  }

  // Show-menu and press come first, and both open the popup; every other action goes to the base
  // widget's handling.
  QStringList actionNames() const override {
    return QStringList{showMenuAction(), pressAction()} + QAccessibleWidget::actionNames();
  }
  void doAction(const QString& action) override {
    if (action == showMenuAction() || action == pressAction()) return box().showPopup();
    QAccessibleWidget::doAction(action);
  }

 private:
  // The cast holds because the factory builds this interface only for a NamedComboBox.
  QComboBox& box() const { return *static_cast<QComboBox*>(widget()); }
};

QAccessibleInterface* named_combo_box_interface(const QString& class_name, QObject* object) {
  // Qt asks the factory with each object's class name. Matching on this class's own name leaves
  // every other class, plain QComboBox included, to Qt's own interfaces.
  if (class_name != QLatin1String(NamedComboBox::staticMetaObject.className())) return nullptr;
  auto* box = qobject_cast<NamedComboBox*>(object);
  return box != nullptr ? new AccessibleNamedComboBox(box) : nullptr;
}

}  // namespace

NamedComboBox::NamedComboBox(QWidget* parent) : QComboBox(parent) {
  // The function-local static runs installFactory once, when the first box is built, however many
  // boxes follow.
  static const bool installed = (QAccessible::installFactory(named_combo_box_interface), true);
  (void)installed;
}

}  // namespace vialtra
