#include "library/NameOrder.h"

#include "platform/CaseMapping.h"

namespace qv {

namespace {

// Moves surrogates above the rest of the BMP, so UTF-16 units compare in code-point order.
char32_t codePointOrder(char16_t unit) {
  if (unit >= 0xD800 && unit < 0xE000) return unit + 0x2000;
  if (unit >= 0xE000) return unit - 0x800;
  return unit;
}

}  // namespace

int compareNames(StringView a, StringView b) {
  const String left = platform::normalized(a, platform::NormalizationForm::NFC);
  const String right = platform::normalized(b, platform::NormalizationForm::NFC);
  const size_t common = std::min(left.size(), right.size());
  for (size_t i = 0; i < common; ++i) {
    if (left[i] != right[i]) return codePointOrder(left[i]) < codePointOrder(right[i]) ? -1 : 1;
  }
  return left.size() < right.size() ? -1 : left.size() > right.size() ? 1 : 0;
}

}  // namespace qv
