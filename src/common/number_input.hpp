// Text-to-number rules shared by every calculator: how a typed field becomes a number.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

namespace vialtra {

/// The error that ends a handler when a field's text is not a number.
/// what() is the message without the closing full stop (see error_box_text).
class ConversionError : public std::runtime_error {
 public:
  /// What a number of that kind must be.
  enum class Expected { FloatingPoint, Integer };

  ConversionError(std::string_view text, Expected expected);

  /// The text that is not a number, so that a window can find the field that holds it.
  const std::string& text() const { return text_; }
  Expected expected() const { return expected_; }

 private:
  std::string text_;
  Expected expected_;
};

/// @brief Reads a decimal number cut (toward zero) to four decimals, through a
/// signed 64-bit count of ten-thousandths. Leading and trailing spaces (code 32
/// only) are skipped; "." or "e" alone read as 0.
/// @throws ConversionError "'TEXT' is not a valid floating point value".
double decimal_input(std::string_view text);

/// @brief Reads a decimal number at full double precision (same syntax as
/// decimal_input). Overflow fails; underflow reads as 0.
/// @throws ConversionError "'TEXT' is not a valid floating point value".
double float_input(std::string_view text);

/// @brief Reads a signed 32-bit integer: leading spaces, optional sign, decimal
/// digits or hexadecimal digits after "$", "0x", "0X", "x" or "X"; nothing may follow.
/// @throws ConversionError "'TEXT' is not a valid integer value".
std::int32_t integer_input(std::string_view text);

}  // namespace vialtra
