/*
 * Turns straight quotes into typographic ones, judging each by the unit just before it. The plain
 * form makes the choice; the attributed form compares its output with the original and replaces
 * just the units that differ.
 */
#include "helpers/KQAttributedStringQuotes.h"

#include <unicode/uchar.h>

namespace qv {
namespace {

bool opensAfter(char16_t previous) {
  switch (previous) {
    case u'(': case u'[': case u'{': case u'<': case u'-': case u'/':
    case u'\u2013': case u'\u2014': case u'\u2018': case u'\u201C':
      return true;
    default:
      return u_isUWhiteSpace(previous) || u_charType(previous) == U_START_PUNCTUATION;
  }
}

}  // namespace

String kq_smartenedQuotes(StringView text) {
  String result(text);
  for (size_t i = 0; i < result.size(); ++i) {
    const char16_t quote = result[i];
    if (quote != u'"' && quote != u'\'') continue;
    // Looks at the result, not the input, so a quote already converted counts: in "'a the second
    // quote follows U+201C and opens too.
    const bool opening = i == 0 || opensAfter(result[i - 1]);
    if (quote == u'"') {
      result[i] = opening ? u'\u201C' : u'\u201D';
    } else {
      result[i] = opening ? u'\u2018' : u'\u2019';
    }
  }
  return result;
}

void kq_smartenQuotes(AttributedString& text) {
  const String original = text.string();
  const String smartened = kq_smartenedQuotes(original);
  for (size_t i = 0; i < original.size(); ++i) {
    if (smartened[i] != original[i]) {
      text.replaceCharacters({static_cast<int64_t>(i), 1}, StringView(&smartened[i], 1));
    }
  }
}

}  // namespace qv
