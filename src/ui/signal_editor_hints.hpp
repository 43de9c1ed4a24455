// The intersection editor's tooltips and the names screen readers read: what each short caption
// means, its unit and the texts it accepts.
#pragma once

class QWidget;

namespace vialtra {

/// Sets the accessible names, descriptions and tooltips of the editor's fields, lane boxes,
/// tables, table headers and commands, found by their object names; the captions of a field
/// get its tooltip too.
void describe_editor_controls(QWidget& editor);

}  // namespace vialtra
