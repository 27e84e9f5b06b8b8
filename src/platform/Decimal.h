// Decimal is a decimal number that keeps its digits exactly: a sign, at most MaxDigits significant
// decimal digits and a power of ten within ±MaxExponent (wide enough for every finite double).
//
// What callers may rely on:
//  - It is held normalised (no leading or trailing zeros in the digits; zero has no sign), so two
//    decimals are equal exactly when their values are: "1.50" equals "1.5", "-0" equals "0".
//  - Text never goes through the C locale: parse and text use "." as the point.
//  - Nothing here throws or rounds silently: text with more digits than fit gives no decimal.
// Cost: linear in the number of digits. A plain value; thread-safe.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace qv {

class Decimal {
 public:
  static constexpr size_t MaxDigits = 38;
  static constexpr int32_t MaxExponent = 400;

  Decimal() = default;  // zero

  // The decimal written by `text`: an optional sign, digits with an optional point (at least one
  // digit), an optional exponent ("e" or "E", an optional sign, digits): "12.50", "-.5", "1e-3".
  // None for text of another shape, or a value beyond the digit or exponent limits.
  static std::optional<Decimal> parse(std::string_view text);
  // The decimal of the shortest text that reads back to `number` (0.1 gives 0.1, not the digits of
  // the double nearest to it); none for an infinite or NaN number.
  static std::optional<Decimal> fromDouble(double number);

  // Positional notation with every digit: "12.5", "-0.001", "100", "0".
  std::string text() const;
  // The double nearest to the value; ±infinity beyond the double range, ±0 below it.
  double doubleValue() const;
  // The value without its fraction (toward zero).
  Decimal truncated() const;
  // The value when it is an integer within the type's range; else none.
  std::optional<int64_t> int64Value() const;
  std::optional<uint64_t> uint64Value() const;

  bool isZero() const { return digits_.empty(); }
  bool isNegative() const { return negative_; }

  friend bool operator==(const Decimal&, const Decimal&) = default;

 private:
  Decimal(bool negative, std::string digits, int32_t exponent);
  // The magnitude when it is an integer within the uint64_t range, else none.
  std::optional<uint64_t> integralMagnitude() const;

  bool negative_ = false;
  std::string digits_;  // '1'-'9' first and last; empty for zero
  int32_t exponent_ = 0;  // value = digits × 10^exponent
};

}  // namespace qv
