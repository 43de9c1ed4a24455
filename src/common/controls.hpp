// The input controls of a calculator, declared once for its window and its runner.
#pragma once

#include <map>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace vialtra {

/// How a field's text is turned into a number.
enum class ReadingRule { Decimal, Float, Integer };

/// What kind of control holds the text.
enum class ControlKind {
  Field,       ///< a single-line text field
  ComboBox,    ///< its text is the selected item's
  RadioGroup,  ///< its text is the name of the selected button
};

/// One input control: its name, caption, unit caption and initial text.
/// A combo box lists its items; a radio group lists its buttons' names.
struct ControlSpec {
  std::string_view name;
  std::string_view label;
  std::string_view unit;
  std::string_view default_text;
  ReadingRule rule = ReadingRule::Decimal;
  ControlKind kind = ControlKind::Field;
  std::vector<std::string_view> items = {};
  /// What the control holds, in words, where its caption is short, shared or missing
  /// ("Manovra 4, veicoli pesanti"): the name a screen reader reads. Empty: the caption says it.
  std::string_view meaning = {};
};

/// The live texts of a calculator's controls: the window's widgets, or the
/// runner's table of NAME=TEXT settings over the defaults.
class ControlTexts {
 public:
  virtual ~ControlTexts() = default;
  virtual std::string text(std::string_view control) const = 0;
  virtual void set_text(std::string_view control, std::string_view text) = 0;
};

/// Control texts held in a table: the declared initial texts, changed by set_text.
/// The headless runner's controls, and the tests'. Cheap to copy and to read: the texts stand in
/// the declared order, and a handler's reads, which name the declared controls, find theirs by
/// the name's address before comparing any characters.
class TextTable final : public ControlTexts {
 public:
  explicit TextTable(std::span<const ControlSpec> controls);
  std::string text(std::string_view control) const override;
  void set_text(std::string_view control, std::string_view text) override;

 private:
  /// The declared control's place, looked for from `first` on and then from the start;
  /// controls.size() for a name that is not declared.
  std::size_t place(std::string_view control, std::size_t first = 0) const;

  std::span<const ControlSpec> controls_;
  std::vector<std::string> texts_;  // in the declared order
  std::map<std::string, std::string, std::less<>> undeclared_;
  std::size_t next_set_ = 0;  // where the next set_text likely goes: texts are mostly set in the declared order
};

/// The declared control of that name, or null when there is none.
const ControlSpec* find_control(std::span<const ControlSpec> controls, std::string_view name);

/// The declared control of that name; std::out_of_range when there is none.
const ControlSpec& control_named(std::span<const ControlSpec> controls, std::string_view name);

/// Reads one control by its declared rule (decimal, float or integer input).
double read_number(const ControlTexts& controls, const ControlSpec& declared);

}  // namespace vialtra
