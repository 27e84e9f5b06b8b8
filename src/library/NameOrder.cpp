/*
 * Compares names by Unicode code point after composing them, either strictly or with digit runs
 * read as numbers. compareNames composes both names itself, while the two key comparisons expect
 * text that nameKey has already composed.
 */
#include "library/NameOrder.h"

#include "platform/CaseMapping.h"

namespace qv {

namespace {

// Moves surrogates above the rest of the BMP, so UTF-16 units compare in code-point order.
char32_t codePointOrder(char16_t unit) {
  // Surrogates D800-DFFF move to F800-FFFF and E000-FFFF slide down to D800-F7FF, so no two units
  // collide. U+1F600 begins with D83D, which becomes F83D and sorts after U+FFFD, now F7FD.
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

int compareNameKeysReadingNumbers(StringView a, StringView b) {
  auto isDigit = [](char16_t unit) { return unit >= u'0' && unit <= u'9'; };
  auto runEnd = [&isDigit](StringView text, size_t from) {
    while (from < text.size() && isDigit(text[from])) ++from;
    return from;
  };
  auto number = [](StringView run) {  // without leading zeros, one digit at least
    while (run.size() > 1 && run.front() == u'0') run.remove_prefix(1);
    return run;
  };
  size_t i = 0, j = 0;
  while (i < a.size() && j < b.size()) {
    if (isDigit(a[i]) && isDigit(b[j])) {
      const size_t aEnd = runEnd(a, i), bEnd = runEnd(b, j);
      const StringView aRun = a.substr(i, aEnd - i), bRun = b.substr(j, bEnd - j);
      const StringView aNumber = number(aRun), bNumber = number(bRun);
      // With leading zeros gone, the longer run is the larger number, so nothing is converted and
      // nothing can overflow: "10" beats "9" by length.
      if (aNumber.size() != bNumber.size()) return aNumber.size() < bNumber.size() ? -1 : 1;
      if (const int byValue = aNumber.compare(bNumber)) return byValue < 0 ? -1 : 1;
      // Zero here means identical runs, and both indexes then jump past them.
      if (const int asText = compareNameKeys(aRun, bRun)) return asText;
      i = aEnd;
      j = bEnd;
      continue;
    }
    if (a[i] != b[j]) return codePointOrder(a[i]) < codePointOrder(b[j]) ? -1 : 1;
    ++i;
    ++j;
  }
  const size_t aLeft = a.size() - i, bLeft = b.size() - j;
  return aLeft < bLeft ? -1 : aLeft > bLeft ? 1 : 0;
}

int compareNames(StringView a, StringView b) { return compareNameKeys(nameKey(a), nameKey(b)); }

}  // namespace qv
