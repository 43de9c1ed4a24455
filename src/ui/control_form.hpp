// The field factory: every declared control's widget and captions, named after it, and their live texts.
#pragma once

#include <QRect>
#include <QString>

#include <span>
#include <string_view>

#include "controls.hpp"

class QComboBox;
class QFont;
class QLabel;
class QLineEdit;
class QRadioButton;
class QWidget;

namespace vialtra {

/// The captions of a control, named after it: `corsie_TXT` has `corsie_LAB` and `corsie_UNT`.
enum class CaptionRole { Label, Unit };

/// The object name of a control's caption: its name with "_LAB" or "_UNT" in place of "_TXT".
QString caption_name(std::string_view control, CaptionRole role);

/// A caption in `font`, vertically centred in its box.
QLabel* add_caption(QWidget& parent, const QString& text, const QRect& box, Qt::Alignment alignment, const QFont& font);

/// The declared control's caption (its label, or its unit), named after the control; a label
/// takes `buddy` as the widget it names.
QLabel* add_control_caption(QWidget& parent, const ControlSpec& declared, CaptionRole role, const QRect& box,
                            Qt::Alignment alignment, const QFont& font, QWidget* buddy = nullptr);

/// The declared field: named after its control, holding its initial text, centred.
QLineEdit* add_field(QWidget& parent, const ControlSpec& declared, const QRect& box, const QFont& font);

/// A button of a declared radio group, named `button`, checked when it is the group's initial choice.
QRadioButton* add_radio_button(QWidget& group, const ControlSpec& declared, std::string_view button,
                               const QString& caption, const QFont& font);

/// Geometry of one input row: caption, field and unit caption side by side.
struct RowGeometry {
  int top = 5;     ///< y of the first row
  int pitch = 35;  ///< distance between rows
  int label_left = 3;
  int label_width = 160;
  int field_width = 80;
  int field_height = 32;
  int unit_width = 95;
  int gap = 4;
  int font_pixels = 14;
};

/// Adds one row per text control to the panel, each field named after its control
/// and holding its initial text; returns the y below the last row.
int add_control_rows(QWidget& panel, std::span<const ControlSpec> controls, const RowGeometry& geometry = {});

/// Adds a captioned combo box for a combo-box control at `top`: the caption (wrapped on two
/// lines when long) where the labels stand, the box where the fields stand, named after the
/// control, listing its items with the initial text selected. Returns the y below the row.
int add_combo_row(QWidget& panel, const ControlSpec& declared, int top, int combo_width,
                  const RowGeometry& geometry = {});

/// The name a screen reader reads for a declared control: its meaning, or else its caption, with
/// its unit ("Manovra 4, veicoli pesanti [%]", "Larghezza corsia [m]").
QString control_accessible_name(const ControlSpec& declared);

/// What a declared control holds, in what unit, and the texts it accepts: its tooltip and
/// accessible description ("Larghezza corsia, in metri. Un numero con il punto come separatore
/// decimale, ad esempio 3.2.").
QString control_tip(const ControlSpec& declared);

/// Gives each declared control found among the window's children its accessible name and
/// description and its tooltip, and its captions the same tooltip; a radio group is named after
/// its caption, which describes each of its buttons.
void describe_controls(QWidget& window, std::span<const ControlSpec> controls);

/// The texts of a window's controls, found by object name among its children: a
/// QLineEdit's text, a QComboBox's selected item, or, for a widget holding
/// QRadioButtons (a radio group), the object name of the checked button.
class WidgetTexts final : public ControlTexts {
 public:
  /// Over the controls of `window` (a window or a part of one), built first if not yet.
  explicit WidgetTexts(QWidget& window);
  std::string text(std::string_view control) const override;
  void set_text(std::string_view control, std::string_view text) override;

 private:
  QWidget& window_;
};

}  // namespace vialtra
