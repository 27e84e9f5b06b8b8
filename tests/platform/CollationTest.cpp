/*
 * Checks that Collation orders texts the same way by every route it offers: direct comparison,
 * whole sort keys and key prefixes of a fixed size. One table of options, text pairs and expected
 * signs drives all three, so a row added there is held to each of them. A second test sorts with a
 * copied collation, then goes back to the original and gives it ill-formed UTF-16.
 */
#include "platform/Collation.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace qv::platform {
namespace {

// Reduces a result to -1, 0 or 1, because memcmp and string comparison promise only a sign, not a
// magnitude.
int sign(int value) { return (value > 0) - (value < 0); }

TEST(Collation, OptionsDecideWhatCountsAsEqual) {
  struct Case {
    CollationOptions options;
    const char16_t* a;
    const char16_t* b;
    int expected;
  };
  const Case cases[] = {
      {{}, u"a", u"A", -1},
      {{}, u"A", u"b", -1},  // case matters less than the letter
      {{.caseInsensitive = true}, u"a", u"A", 0},
      {{.caseInsensitive = true}, u"e", u"\u00e9", -1},
      {{}, u"e", u"\u00e9", -1},
      {{.diacriticInsensitive = true}, u"e", u"\u00e9", 0},
      {{.diacriticInsensitive = true}, u"e", u"E", -1},  // accents ignored, case still counts
      {{.caseInsensitive = true, .diacriticInsensitive = true}, u"\u00c9", u"e", 0},
      {{}, u"item 10", u"item 9", -1},
      {{.numeric = true}, u"item 10", u"item 9", 1},
      {{}, u"e\u0301", u"\u00e9", 0},  // canonical equivalents are equal
      {{}, u"", u"a", -1},
      {{.locale = "sv"}, u"\u00e4", u"z", 1},  // Swedish puts ä after z
      {{.locale = "de"}, u"\u00e4", u"z", -1},
      {{.locale = "no-such-locale"}, u"a", u"b", -1},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(sign(Collation(c.options).compare(c.a, c.b)), c.expected) << toUtf8(c.a) << " vs " << toUtf8(c.b);
    EXPECT_EQ(sign(Collation(c.options).compare(c.b, c.a)), -c.expected);
    // Sort keys order the texts the same way.
    const Collation collation(c.options);
    EXPECT_EQ(sign(collation.sortKey(c.a).compare(collation.sortKey(c.b))), c.expected) << toUtf8(c.a);
    // Key prefixes never contradict the order; whole ones (shorter than asked for) decide it.
    for (size_t size : {size_t{2}, size_t{64}}) {
      // Both buffers start zeroed, so bytes that a short key leaves unwritten compare equal over
      // the full size.
      uint8_t x[64] = {};
      uint8_t y[64] = {};
      const size_t xLength = collation.sortKeyPrefix(c.a, x, size);
      const size_t yLength = collation.sortKeyPrefix(c.b, y, size);
      const int order = sign(std::memcmp(x, y, size));
      if (order != 0) {
        EXPECT_EQ(order, c.expected) << toUtf8(c.a) << " prefix " << size;
      } else if (xLength < size && yLength < size) {
        // A prefix that fills the buffer may be cut off, so equal bytes then prove nothing. Only
        // when both keys end early must their lengths give the order, and equal lengths mean equal
        // texts.
        EXPECT_EQ(sign(static_cast<int>(xLength) - static_cast<int>(yLength)), c.expected) << toUtf8(c.a);
      }
    }
  }
}

TEST(Collation, SortsAndCopies) {
  Collation original({.caseInsensitive = true, .numeric = true});
  Collation copy = original;
  std::vector<String> lines{u"b", u"item 10", u"A", u"item 9"};
  std::sort(lines.begin(), lines.end(), [&](const String& x, const String& y) { return copy.compare(x, y) < 0; });
  EXPECT_EQ(lines, (std::vector<String>{u"A", u"b", u"item 9", u"item 10"}));
  EXPECT_EQ(original.compare(u"a", u"A"), 0);
  // 0xD800 is a high surrogate without its partner; it must not be skipped, which would make the
  // text equal to "a".
  const String broken{u'a', 0xD800};
  EXPECT_NE(original.compare(broken, u"a"), 0);
}

}  // namespace
}  // namespace qv::platform
