// The field factory: every declared control's widget and captions, named after it, and their live texts.
#include "control_form.hpp"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QWidget>

#include <stdexcept>

#include "deferred_controls.hpp"
#include "field_reads.hpp"
#include "named_combo_box.hpp"
#include "qt_text.hpp"
#include "window_style.hpp"

namespace vialtra {
namespace {

// The units the declarations write, in words for a tooltip.
constexpr struct {
  std::string_view unit;
  const char* words;
} kUnitWords[] = {
    {"[]", "senza unità"},
    {"m", "in metri"},
    {"[m]", "in metri"},
    {"[%]", "in per cento"},
    {"km/h", "in km/h"},
    {"[km/h]", "in km/h"},
    {"v/h", "in veicoli all'ora"},
    {"[v/h]", "in veicoli all'ora"},
    {"[veicoli/h]", "in veicoli all'ora"},
    {"[veq/h]", "in veicoli equivalenti all'ora"},
    {"[svincoli/km]", "in svincoli per km"},
    {"[accessi/km]", "in accessi per km"},
};

// An empty unit gives an empty string, and control_tip then adds no unit phrase. A listed unit
// gets its words. Any other unit is prefixed with "in " as written, so "[kg]" becomes "in [kg]".
QString unit_words(std::string_view unit) {
  if (unit.empty()) return {};
  for (const auto& known : kUnitWords) {
    if (known.unit == unit) return QString::fromUtf8(known.words);
  }
  return QStringLiteral("in ") + qt_text(unit);
}

// What the control holds: its meaning, or its caption without the spaces around it.
QString control_title(const ControlSpec& declared) {
  // The meaning is used when it is present, and the label otherwise. Trimming comes after
  // conversion, so spaces around a caption never reach accessible names or tooltips.
  return qt_text(declared.meaning.empty() ? declared.label : declared.meaning).trimmed();
}

// The texts a control accepts, by its kind and reading rule.
QString accepted_texts(const ControlSpec& declared) {
  // A combo box lists its items, so items A and B give "Una delle voci: A, B.". A radio group
  // gives nothing, since each button is read by its own caption. Anything else is a number,
  // integer or decimal by its reading rule.
  if (declared.kind == ControlKind::ComboBox) {
    QStringList items;
    for (std::string_view item : declared.items) items.append(qt_text(item));
    return QStringLiteral("Una delle voci: %1.").arg(items.join(QStringLiteral(", ")));
  }
  if (declared.kind == ControlKind::RadioGroup) return {};
  QString texts = declared.rule == ReadingRule::Integer
                      ? QStringLiteral("Un numero intero")
                      : QStringLiteral("Un numero con il punto come separatore decimale");
  // The default text, when there is one, serves as the example. Without it the sentence ends right
  // after the kind of number.
  if (!declared.default_text.empty()) texts += QStringLiteral(", ad esempio ") + qt_text(declared.default_text);
  return texts + QLatin1Char('.');
}

// A single text serves as both accessible description and tooltip, so what a screen reader reads
// matches what the mouse shows.
void describe(QWidget& control, const QString& name, const QString& tip) {
  control.setAccessibleName(name);
  control.setAccessibleDescription(tip);
  control.setToolTip(tip);
}

}  // namespace

QString caption_name(std::string_view control, CaptionRole role) {
  const QString suffix = role == CaptionRole::Label ? QStringLiteral("_LAB") : QStringLiteral("_UNT");
  // Every "_TXT" in the name is replaced. A name without "_TXT" comes back unchanged, so both of
  // its captions would share the control's own object name.
  return qt_text(control).replace(QStringLiteral("_TXT"), suffix);
}

QLabel* add_caption(QWidget& parent, const QString& text, const QRect& box, Qt::Alignment alignment,
                    const QFont& font) {
  auto* caption = new QLabel(text, &parent);
  caption->setGeometry(box);
  // Vertical centring is always added, so callers pass only the horizontal alignment.
  caption->setAlignment(alignment | Qt::AlignVCenter);
  caption->setFont(font);
  return caption;
}

QLabel* add_control_caption(QWidget& parent, const ControlSpec& declared, CaptionRole role, const QRect& box,
                            Qt::Alignment alignment, const QFont& font, QWidget* buddy) {
  // The unit caption shows the unit string as declared, brackets included; an empty unit gives an
  // empty label, which still takes its name.
  const std::string_view text = role == CaptionRole::Label ? declared.label : declared.unit;
  QLabel* caption = add_caption(parent, qt_text(text), box, alignment, font);
  caption->setObjectName(caption_name(declared.name, role));
  // The buddy is optional here. add_control_rows sets it afterwards instead, because the field is
  // made after its label.
  if (buddy != nullptr) caption->setBuddy(buddy);
  return caption;
}

QLineEdit* add_field(QWidget& parent, const ControlSpec& declared, const QRect& box, const QFont& font) {
  // The default text is the field's starting text. The object name is how WidgetTexts and
  // describe_controls find the field again.
  auto* field = new QLineEdit(qt_text(declared.default_text), &parent);
  field->setObjectName(qt_text(declared.name));
  field->setGeometry(box);
  field->setAlignment(Qt::AlignCenter);
  field->setFont(font);
  return field;
}

QRadioButton* add_radio_button(QWidget& group, const ControlSpec& declared, std::string_view button,
                               const QString& caption, const QFont& font) {
  auto* radio = new QRadioButton(caption, &group);
  radio->setObjectName(qt_text(button));
  radio->setFont(font);
  radio->setCursor(Qt::PointingHandCursor);
  // For a radio group the default text names a button: the button whose name equals it starts
  // checked. If no name matches, every button starts unchecked, and WidgetTexts::text reads the
  // group as empty.
  radio->setChecked(declared.default_text == button);
  return radio;
}

int add_control_rows(QWidget& panel, std::span<const ControlSpec> controls, const RowGeometry& g) {
  int top = g.top;
  // With the default geometry the field starts at 3 + 160 + 4 = 167 and the unit at 167 + 80 + 4 =
  // 251. Rows stand at 5, 40, 75 and so on, so two fields return 75, and no fields return g.top
  // unchanged.
  const int field_left = g.label_left + g.label_width + g.gap;
  const int unit_left = field_left + g.field_width + g.gap;
  const QFont font = pixel_font(g.font_pixels);
  for (const ControlSpec& declared : controls) {
    if (declared.kind != ControlKind::Field) continue;  // combo boxes and radio groups are laid out by their window
    QLabel* label = add_control_caption(panel, declared, CaptionRole::Label,
                                        QRect(g.label_left, top, g.label_width, g.field_height), Qt::AlignLeft, font);
    label->setBuddy(add_field(panel, declared, QRect(field_left, top, g.field_width, g.field_height), font));
    add_control_caption(panel, declared, CaptionRole::Unit, QRect(unit_left, top, g.unit_width, g.field_height),
                        Qt::AlignLeft, font);
    top += g.pitch;
  }
  return top;
}

int add_combo_row(QWidget& panel, const ControlSpec& declared, int top, int combo_width, const RowGeometry& g) {
  // With the default field height of 32, the combo box sits (36 − 32) / 2 = 2 pixels below the
  // row's top.
  constexpr int kRowHeight = 36;  // room for a caption on two lines
  QLabel* label =
      add_control_caption(panel, declared, CaptionRole::Label, QRect(g.label_left, top, g.label_width, kRowHeight),
                          Qt::AlignLeft, pixel_font(g.font_pixels));
  label->setWordWrap(true);
  auto* combo = new NamedComboBox(&panel);  // read by its caption, not by its item
  combo->setObjectName(qt_text(declared.name));
  for (std::string_view item : declared.items) combo->addItem(qt_text(item));
  combo->setCurrentText(qt_text(declared.default_text));
  combo->setFont(pixel_font(g.font_pixels));
  combo->setGeometry(g.label_left + g.label_width + g.gap, top + (kRowHeight - g.field_height) / 2, combo_width,
                     g.field_height);
  label->setBuddy(combo);
  // The next row starts two pixels below this one, so a default row starting at 5 returns 43.
  return top + kRowHeight + 2;
}

QString control_accessible_name(const ControlSpec& declared) {
  QString name = control_title(declared);
  // "[]" means unitless and is treated like no unit. A bare unit is wrapped, so "m" gives
  // "Larghezza corsia [m]". A bracketed one such as "[%]" is appended as it stands.
  if (declared.unit.empty() || declared.unit == "[]") return name;
  const QString unit = qt_text(declared.unit);
  return name + QLatin1Char(' ') + (unit.startsWith(QLatin1Char('[')) ? unit : QStringLiteral("[%1]").arg(unit));
}

QString control_tip(const ControlSpec& declared) {
  QString tip = control_title(declared);
  // With unit "m" the tip reads "Larghezza corsia, in metri." before the accepted texts are added
  // after a space.
  if (const QString unit = unit_words(declared.unit); !unit.isEmpty()) tip += QStringLiteral(", ") + unit;
  tip += QLatin1Char('.');
  if (const QString accepted = accepted_texts(declared); !accepted.isEmpty()) tip += QLatin1Char(' ') + accepted;
  return tip;
}

void describe_controls(QWidget& window, std::span<const ControlSpec> controls) {
  for (const ControlSpec& declared : controls) {
    auto* control = window.findChild<QWidget*>(qt_text(declared.name));
    // A declared control that is not among the window's children is passed over without error.
    if (control == nullptr) continue;
    // A radio group gets only an accessible name and no tooltip. Each button found by its name
    // gets the group's title as its description, so a screen reader gives both the choice and what
    // it chooses.
    if (declared.kind == ControlKind::RadioGroup) {
      // Each button reads its own caption; the group's says what they choose.
      const QString title = control_title(declared);
      control->setAccessibleName(title);
      for (std::string_view button : declared.items) {
        if (auto* radio = control->findChild<QRadioButton*>(qt_text(button))) radio->setAccessibleDescription(title);
      }
      continue;
    }
    const QString tip = control_tip(declared);
    describe(*control, control_accessible_name(declared), tip);
    for (CaptionRole role : {CaptionRole::Label, CaptionRole::Unit}) {
      // Only labels named through caption_name are found, that is, captions made by
      // add_control_caption.
      if (auto* caption = window.findChild<QLabel*>(caption_name(declared.name, role))) caption->setToolTip(tip);
    }
  }
}

// The deferred controls are built before any lookup, so every findChild in text and set_text sees
// the full set of widgets.
WidgetTexts::WidgetTexts(QWidget& window) : window_(window) { build_deferred_controls(window); }

std::string WidgetTexts::text(std::string_view control) const {
  const QString name = qt_text(control);
  // The order of lookups matters. Line edits and combo boxes are QWidgets too, so if the generic
  // lookup came first it would take a combo box for a radio group and read it as empty.
  if (auto* field = window_.findChild<QLineEdit*>(name)) {
    std::string text = field->text().toStdString();
    note_field_read(*field, text);  // a conversion error points at the field that held the text
    return text;
  }
  if (const auto* combo = window_.findChild<QComboBox*>(name)) return combo->currentText().toStdString();
  if (const auto* group = window_.findChild<QWidget*>(name)) {
    for (const QRadioButton* button : group->findChildren<QRadioButton*>()) {
      // The result is the checked button's object name, the same text add_radio_button compared
      // the default against. A text read here can therefore be given back to set_text.
      if (button->isChecked()) return button->objectName().toStdString();
    }
    // A group with no checked button reads as an empty string.
    return {};
  }
  // A name that matches no child is a programming error, not an empty text.
  throw std::logic_error("no control named " + std::string(control));
}

void WidgetTexts::set_text(std::string_view control, std::string_view text) {
  const QString name = qt_text(control);
  if (auto* field = window_.findChild<QLineEdit*>(name)) return field->setText(qt_text(text));
  if (auto* combo = window_.findChild<QComboBox*>(name)) return combo->setCurrentText(qt_text(text));
  if (auto* group = window_.findChild<QWidget*>(name)) {
    // The button is found by an object name equal to the text. If no such button exists, the code
    // falls through to the throw, which names the group.
    if (auto* button = group->findChild<QRadioButton*>(qt_text(text))) return button->setChecked(true);
  }
  throw std::logic_error("no control named " + std::string(control));
}

}  // namespace vialtra
