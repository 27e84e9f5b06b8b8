/*
 * Converts stored values to integers by kind, and builds the Bool reading on the integer one.
 */
#include "import/BridgedValue.h"

#include <cmath>

namespace qv {

std::optional<int64_t> bridgedInteger(const Value* value) {
  if (value == nullptr) return std::nullopt;
  if (value->isBool()) return value->boolOr() ? 1 : 0;
  if (value->kind() == Value::Kind::Integer) return value->integerOr();
  if (value->isReal()) {
    const double real = value->realOr();
    // 2^63 is the first double past INT64_MAX.
    if (std::trunc(real) == real && real >= -9223372036854775808.0 && real < 9223372036854775808.0) {
      return static_cast<int64_t>(real);
    }
  }
  return std::nullopt;  // text, an Unsigned past INT64_MAX, a fraction, ...
}

std::optional<bool> bridgedBool(const Value* value) {
  if (value == nullptr) return std::nullopt;
  if (value->isBool()) return value->boolOr();
  const std::optional<int64_t> number = bridgedInteger(value);
  // An empty optional equals neither number, so it falls through to nothing.
  if (number == 0 || number == 1) return *number == 1;
  return std::nullopt;
}

}  // namespace qv
