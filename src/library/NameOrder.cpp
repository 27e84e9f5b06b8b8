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

String nameKey(StringView name) { return platform::normalized(name, platform::NormalizationForm::NFC); }

int compareNameKeys(StringView a, StringView b) {
  const size_t common = std::min(a.size(), b.size());
  for (size_t i = 0; i < common; ++i) {
    if (a[i] != b[i]) return codePointOrder(a[i]) < codePointOrder(b[i]) ? -1 : 1;
  }
  return a.size() < b.size() ? -1 : a.size() > b.size() ? 1 : 0;
}

int compareNames(StringView a, StringView b) { return compareNameKeys(nameKey(a), nameKey(b)); }

}  // namespace qv
