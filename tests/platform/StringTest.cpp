/*
 * Checks conversion between UTF-8 and UTF-16 in both directions, including the edges of each
 * sequence length and ill-formed input, then the arithmetic of ranges.
 */
#include "platform/String.h"

#include <gtest/gtest.h>

namespace qv {
namespace {

TEST(String, ConvertsBetweenUtf8AndUtf16) {
  // One character of each UTF-8 length, 1 to 4 bytes. The last is U+1F600: less 0x10000 it is
  // 0xF600, which splits into D83D and DE00.
  const std::string text = "a\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80";  // a é € 😀
  String wide = fromUtf8(text);
  EXPECT_EQ(wide, (String{u'a', 0xE9, 0x20AC, 0xD83D, 0xDE00}));
  EXPECT_EQ(toUtf8(wide), text);

  // The first and last code point of each sequence length.
  struct Case {
    std::string utf8;
    String utf16;
  };
  const Case edges[] = {
      {"\x7F", u"\u007F"},
      {"\xC2\x80", u"\u0080"},
      {"\xDF\xBF", u"\u07FF"},
      {"\xE0\xA0\x80", u"\u0800"},
      {"\xEF\xBF\xBF", String(1, 0xFFFF)},
      {"\xF0\x90\x80\x80", u"\U00010000"},
      {"\xF4\x8F\xBF\xBF", u"\U0010FFFF"},
  };
  for (const Case& edge : edges) {
    EXPECT_EQ(fromUtf8(edge.utf8), edge.utf16) << toUtf8(edge.utf16);
    EXPECT_EQ(toUtf8(edge.utf16), edge.utf8) << toUtf8(edge.utf16);
    EXPECT_TRUE(isValidUtf8(edge.utf8)) << toUtf8(edge.utf16);
  }
}

TEST(String, ReplacesIllFormedInputWithReplacementCharacter) {
  struct Case {
    std::string bytes;
    String expected;
  };
  // The number of replacements matters. After ED only 80 to 9F may follow, so ED A0 80 is no
  // partial sequence and its three bytes are replaced one by one.
  const Case cases[] = {
      {"\xC3", u"\uFFFD"},                  // truncated sequence
      {"\xC0\xAF", u"\uFFFD\uFFFD"},        // overlong
      {"\xED\xA0\x80x", u"\uFFFD\uFFFD\uFFFDx"},  // encoded surrogate
      {"\xFFok", u"\uFFFDok"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(fromUtf8(c.bytes), c.expected);
    EXPECT_FALSE(isValidUtf8(c.bytes));
  }
  EXPECT_TRUE(isValidUtf8("plain \xE2\x82\xAC"));
}

TEST(String, LoneSurrogateBecomesReplacementOnOutput) {
  EXPECT_EQ(toUtf8(String{u'x', 0xD800, u'y'}), "x\xEF\xBF\xBDy");
  EXPECT_EQ(toUtf8(String{0xDC00}), "\xEF\xBF\xBD");
}

TEST(Range, IntersectsAndUnites) {
  EXPECT_EQ(intersection({0, 5}, {3, 5}), (Range{3, 2}));
  // Only the length is checked, so the location of an empty intersection is left open.
  EXPECT_EQ(intersection({0, 2}, {5, 1}).length, 0);
  // The union also covers the gap from 2 to 5.
  EXPECT_EQ(unionRange({0, 2}, {5, 1}), (Range{0, 6}));
}

}  // namespace
}  // namespace qv
