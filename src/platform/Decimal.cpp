/*
 * Turns text or a double into normalised digits with a power of ten, and back into text, doubles
 * and integers. parse gathers digits and exponent, the private constructor strips the zeros, and
 * only then does parse apply the final limits, so they hold for the normalised number. fromDouble
 * goes through parse, and both integer readers share integralMagnitude. The other methods count on
 * the normal form.
 */
#include "platform/Decimal.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <system_error>

namespace qv {

namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

Decimal::Decimal(bool negative, std::string digits, int32_t exponent)
    : negative_(negative), digits_(std::move(digits)), exponent_(exponent) {
  // Leading zeros just go, while each trailing zero adds one to the exponent, counted before the
  // digits are cut: "1500" with exponent 0 becomes "15" with 2. No digits, or zeros alone, give
  // plain zero without sign or exponent.
  const size_t first = digits_.find_first_not_of('0');
  if (first == std::string::npos) {
    *this = Decimal();
    return;
  }
  const size_t last = digits_.find_last_not_of('0');
  exponent_ += static_cast<int32_t>(digits_.size() - 1 - last);
  digits_ = digits_.substr(first, last - first + 1);
}

std::optional<Decimal> Decimal::parse(std::string_view text) {
  size_t at = 0;
  bool negative = false;
  if (at < text.size() && (text[at] == '+' || text[at] == '-')) negative = text[at++] == '-';
  std::string digits;
  int64_t exponent = 0;
  bool point = false, anyDigit = false;
  for (; at < text.size() && (isDigit(text[at]) || (text[at] == '.' && !point)); ++at) {
    if (text[at] == '.') {
      point = true;
      continue;
    }
    anyDigit = true;
    // In "0.05" the zero after the point takes the exponent to -1 and the 5 takes it to -2,
    // leaving the digits "5".
    if (digits.empty() && text[at] == '0') {  // a leading zero carries nothing but its place
      if (point) --exponent;
      continue;
    }
    digits.push_back(text[at]);
    if (point) --exponent;
    if (digits.size() > MaxDigits + MaxExponent) return std::nullopt;  // bounds the trailing zeros
  }
  if (!anyDigit) return std::nullopt;
  if (at < text.size() && (text[at] == 'e' || text[at] == 'E')) {
    ++at;
    bool negativeExponent = false;
    if (at < text.size() && (text[at] == '+' || text[at] == '-')) negativeExponent = text[at++] == '-';
    int64_t written = 0;
    const size_t start = at;
    for (; at < text.size() && isDigit(text[at]); ++at) {
      written = written * 10 + (text[at] - '0');
      // Stops the sum long before it could overflow. The bound is looser than MaxExponent because
      // the point can offset the exponent: "0.001e402" is 1e399 and fits.
      if (written > 10 * int64_t{MaxExponent}) return std::nullopt;
    }
    if (at == start) return std::nullopt;
    exponent += negativeExponent ? -written : written;
  }
  if (at != text.size()) return std::nullopt;
  Decimal decimal(negative, std::move(digits), static_cast<int32_t>(exponent));
  if (decimal.digits_.size() > MaxDigits || decimal.exponent_ > MaxExponent || decimal.exponent_ < -MaxExponent) {
    return std::nullopt;
  }
  return decimal;
}

std::optional<Decimal> Decimal::fromDouble(double number) {
  if (!std::isfinite(number)) return std::nullopt;
  // The shortest form of a double takes at most 24 characters, so this is ample.
  char buffer[64];
  const auto written = std::to_chars(buffer, buffer + sizeof buffer, number);
  return parse(std::string_view(buffer, static_cast<size_t>(written.ptr - buffer)));
}

std::string Decimal::text() const {
  if (isZero()) return "0";
  std::string text = negative_ ? "-" : "";
  const int64_t size = static_cast<int64_t>(digits_.size());
  // With the digits "125", exponent 1 gives "1250", -1 gives "12.5" and -5 gives "0.00125".
  if (exponent_ >= 0) {
    text.append(digits_).append(static_cast<size_t>(exponent_), '0');
  } else if (size + exponent_ > 0) {
    text.append(digits_, 0, static_cast<size_t>(size + exponent_)).append(".").append(digits_, static_cast<size_t>(size + exponent_));
  } else {
    text.append("0.").append(static_cast<size_t>(-exponent_ - size), '0').append(digits_);
  }
  return text;
}

double Decimal::doubleValue() const {
  if (isZero()) return 0.0;
  const std::string scientific = digits_ + "e" + std::to_string(exponent_);
  double magnitude = 0;
  const auto read = std::from_chars(scientific.data(), scientific.data() + scientific.size(), magnitude);
  // from_chars leaves the result untouched here, so the place of the first digit decides: 1e400
  // has 1 + 400 above 0 and becomes infinity, 1e-400 becomes zero.
  if (read.ec == std::errc::result_out_of_range) {
    const bool large = static_cast<int64_t>(digits_.size()) + exponent_ > 0;
    magnitude = large ? std::numeric_limits<double>::infinity() : 0.0;
  }
  return negative_ ? -magnitude : magnitude;
}

Decimal Decimal::truncated() const {
  if (exponent_ >= 0) return *this;
  // Counts the digits before the point: "1005" with exponent -1 keeps "100", which the constructor
  // turns into "1" with exponent 2. At 0 or below nothing is left, so -0.5 becomes zero without a
  // sign.
  const int64_t kept = static_cast<int64_t>(digits_.size()) + exponent_;
  if (kept <= 0) return Decimal();
  return Decimal(negative_, digits_.substr(0, static_cast<size_t>(kept)), 0);
}

std::optional<uint64_t> Decimal::integralMagnitude() const {
  // The last digit is never zero, so a negative exponent means a real fraction.
  if (exponent_ < 0) return std::nullopt;
  constexpr uint64_t Largest = std::numeric_limits<uint64_t>::max();
  uint64_t magnitude = 0;
  const auto append = [&magnitude](unsigned digit) {
    // Tested before multiplying, since unsigned overflow would wrap unnoticed: after
    // 1844674407370955161 a 5 still fits and a 6 is refused.
    if (magnitude > (Largest - digit) / 10) return false;
    magnitude = magnitude * 10 + digit;
    return true;
  };
  for (const char digit : digits_) {
    if (!append(static_cast<unsigned>(digit - '0'))) return std::nullopt;
  }
  for (int32_t i = 0; i < exponent_; ++i) {
    if (!append(0)) return std::nullopt;
  }
  return magnitude;
}

std::optional<int64_t> Decimal::int64Value() const {
  const std::optional<uint64_t> magnitude = integralMagnitude();
  constexpr uint64_t Largest = static_cast<uint64_t>(std::numeric_limits<int64_t>::max());
  if (!magnitude || *magnitude > Largest + (negative_ ? 1 : 0)) return std::nullopt;
  if (!negative_) return static_cast<int64_t>(*magnitude);
  // The lowest int64_t has no positive counterpart, so it cannot be reached by negating.
  return *magnitude == Largest + 1 ? std::numeric_limits<int64_t>::min() : -static_cast<int64_t>(*magnitude);
}

std::optional<uint64_t> Decimal::uint64Value() const {
  const std::optional<uint64_t> magnitude = integralMagnitude();
  if (!magnitude || negative_) return std::nullopt;  // a normalised negative is never zero
  return magnitude;
}

}  // namespace qv
