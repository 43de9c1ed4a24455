// A combo box that screen readers know by its accessible name, its selected item as its value.
#pragma once

#include <QComboBox>

namespace vialtra {

/// Qt names a combo box after its selected item on Linux, so the editor's four lane boxes would
/// all read "3 corsie"; this one reads its accessible name ("corsie ovest"), then the item.
class NamedComboBox final : public QComboBox {
  Q_OBJECT

 public:
  explicit NamedComboBox(QWidget* parent);
};

}  // namespace vialtra
