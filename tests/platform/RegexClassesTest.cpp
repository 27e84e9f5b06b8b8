/*
 * Compares the two character predicates with what Regex matches for the same class, one code point
 * at a time. Each character becomes a text of one or two UTF-16 units, and both answers must
 * agree. The first five differences per pattern are reported singly, the rest only counted.
 */
#include "platform/RegexClasses.h"

#include <gtest/gtest.h>

#include "platform/Regex.h"

namespace qv::platform {
namespace {

// Every code point, lone surrogates included, against the pattern the test stands for.
TEST(RegexClasses, AnswerWhatTheirPatternsMatch) {
  struct Case {
    const char16_t* pattern;
    bool (*test)(char32_t);
  };
  for (const Case& c : {Case{u"\\w", isRegexWordCharacter}, Case{u"\\s", isRegexWhiteSpace}}) {
    const Regex regex = Regex::make(c.pattern).value();
    int64_t differences = 0;
    for (char32_t character = 0; character <= 0x10FFFF; ++character) {
      String text;
      if (character > 0xFFFF) {
        // The high half folds in the 0x10000 offset, as 0xD7C0 is 0xD800 - 0x40: U+1F600 gives
        // 0xD83D, 0xDE00.
        text = {static_cast<char16_t>(0xD7C0 + (character >> 10)), static_cast<char16_t>(0xDC00 + (character & 0x3FF))};
      } else {
        text = {static_cast<char16_t>(character)};
      }
      const bool matched = regex.firstMatch(text, {0, static_cast<int64_t>(text.size())}).has_value();
      if (matched != c.test(character) && ++differences <= 5) {
        ADD_FAILURE() << toUtf8(c.pattern) << " U+" << std::hex << static_cast<uint32_t>(character);
      }
    }
    EXPECT_EQ(differences, 0) << toUtf8(c.pattern);
  }
}

}  // namespace
}  // namespace qv::platform
