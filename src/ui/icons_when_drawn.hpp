// The style's standard icons, loaded when first drawn.
#pragma once

#include <QProxyStyle>

namespace vialtra {

/// The application's style, with its standard icons loaded from their image files only when one is
/// first drawn. Every menu bar asks for its overflow button's icon as it is built, and loading that
/// one image file makes the image reader load and ask every image format plugin on the machine.
class IconsWhenDrawnStyle final : public QProxyStyle {
 public:
  QIcon standardIcon(StandardPixmap which, const QStyleOption* option = nullptr,
                     const QWidget* widget = nullptr) const override;
};

}  // namespace vialtra
