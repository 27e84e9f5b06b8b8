/*
 * Checks how a match's range becomes the line or lines around it, the text to show and the
 * underline within that text. Each case is passed alone, so exactly one result is expected, and
 * its three parts are compared separately.
 */
#include "editor/find/QVFindMatchLines.h"

#include <gtest/gtest.h>

namespace qv::editor {
namespace {

TEST(QVFindMatchLines, ShowsEachMatchWithItsLine) {
  struct Case {
    const char* name;
    String text;
    Range match;
    QVFindMatchLine line;
  };
  // Ranges are {start, length}; the line range counts in the whole text, the underline in the
  // shown text. Here 50 of the 60 x's give way to three dots, so the underline starts at 3 + 10 =
  // 13.
  const String longLine = String(60, u'x') + u"cat";
  const Case cases[] = {
      {"middle line", u"one\ntwo cat\nthree", {8, 3}, {{4, 7}, u"two cat", {4, 3}}},
      {"far into the line", longLine, {60, 3}, {{0, 63}, u"..." + String(10, u'x') + u"cat", {13, 3}}},
      {"forty units in stays whole", String(40, u'y') + u"cat", {40, 3}, {{0, 43}, String(40, u'y') + u"cat", {40, 3}}},
      {"leading tabs", u"\t\tcat", {2, 3}, {{0, 5}, u"\u2026 cat", {2, 3}}},
      {"a line break alone", u"ab\ncd", {2, 1}, {{0, 2}, u"ab", {1, 1}}},
      {"over two lines", u"ab\ncd\nef", {1, 3}, {{0, 5}, u"ab\ncd", {1, 3}}},
      {"an empty line", u"a\n\nb", {2, 1}, {{2, 0}, u"", {0, 0}}},
      {"blank match at the start", u"  x", {0, 2}, {{0, 3}, u"\u2026 x", {0, 2}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto lines = calculateLinesForMatches(c.text, {c.match});
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].lineRange, c.line.lineRange);
    EXPECT_EQ(toUtf8(lines[0].text), toUtf8(c.line.text));
    EXPECT_EQ(lines[0].underline, c.line.underline);
  }
}

}  // namespace
}  // namespace qv::editor
