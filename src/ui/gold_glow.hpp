// The gold glow that marks a picture button while the pointer is over it.
#pragma once

class QWidget;

namespace vialtra {

/// Gives the widget a gold glow (a shadow without offset) that is on only while
/// the pointer is over the widget.
void add_gold_glow(QWidget& widget);

}  // namespace vialtra
