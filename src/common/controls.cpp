// The input controls of a calculator, declared once for its window and its runner.
#include "controls.hpp"

#include "number_input.hpp"

#include <stdexcept>

namespace vialtra {

// Holds each declared control's text, starting from its default, plus texts set for names no
// control declares. place looks for the name first by identity (the very characters the spec's
// name points to), then by equal text from `first` onward, then wrapping to the start; it returns
// the control count when nothing matches. set_text starts that search just after the control it
// set last, so two controls with the same name are set one after the other, while text searches
// from the start and finds the first. read_number reads a control's text by its declared rule.
// control_named throws out_of_range for an unknown name, where find_control returns null.
TextTable::TextTable(std::span<const ControlSpec> controls) : controls_(controls) {
  texts_.reserve(controls.size());
  for (const ControlSpec& declared : controls) texts_.emplace_back(declared.default_text);
}

std::size_t TextTable::place(std::string_view control, std::size_t first) const {
  for (std::size_t i = 0; i < controls_.size(); ++i) {
    const std::string_view name = controls_[i].name;
    if (name.data() == control.data() && name.size() == control.size()) return i;
  }
  for (std::size_t i = first; i < controls_.size(); ++i) {
    if (controls_[i].name == control) return i;
  }
  for (std::size_t i = 0; i < first && i < controls_.size(); ++i) {
    if (controls_[i].name == control) return i;
  }
  return controls_.size();
}

std::string TextTable::text(std::string_view control) const {
  if (const std::size_t i = place(control); i < texts_.size()) return texts_[i];
  const auto found = undeclared_.find(control);
  return found == undeclared_.end() ? std::string() : found->second;
}

void TextTable::set_text(std::string_view control, std::string_view text) {
  if (const std::size_t i = place(control, next_set_); i < texts_.size()) {
    texts_[i].assign(text);
    next_set_ = i + 1;
    return;
  }
  undeclared_.insert_or_assign(std::string(control), std::string(text));
}

const ControlSpec* find_control(std::span<const ControlSpec> controls, std::string_view name) {
  for (const ControlSpec& declared : controls) {
    if (declared.name == name) return &declared;
  }
  return nullptr;
}

const ControlSpec& control_named(std::span<const ControlSpec> controls, std::string_view name) {
  if (const ControlSpec* declared = find_control(controls, name)) return *declared;
  throw std::out_of_range("no control named " + std::string(name));
}

double read_number(const ControlTexts& controls, const ControlSpec& declared) {
  const std::string text = controls.text(declared.name);
  switch (declared.rule) {
    case ReadingRule::Integer: return integer_input(text);
    case ReadingRule::Float: return float_input(text);
    case ReadingRule::Decimal: break;
  }
  return decimal_input(text);
}

}  // namespace vialtra
