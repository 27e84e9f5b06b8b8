#include "platform/LineRanges.h"

#include <gtest/gtest.h>

namespace qv::platform {
namespace {

struct Case {
  const char16_t* text;
  Range range;
  Range line;
  Range paragraph;
};

TEST(LineRanges, CoverWholeUnitsWithTheirTerminators) {
  const Case cases[] = {
      {u"a\nb\nc\n", {2, 0}, {2, 2}, {2, 2}},          // insertion point in the middle line
      {u"a\nb\nc\n", {1, 2}, {0, 4}, {0, 4}},          // from a terminator into the next line
      {u"a\nb\nc\n", {6, 0}, {6, 0}, {6, 0}},          // after the last terminator
      {u"a\nbc", {4, 0}, {2, 2}, {2, 2}},              // the end of a last line without terminator
      {u"ab\r\ncd", {3, 0}, {0, 4}, {0, 4}},           // between CR and LF: the line the CR ends
      {u"ab\r\ncd", {0, 1}, {0, 4}, {0, 4}},           // CR LF is one terminator
      {u"a\u2028b\u2029c", {2, 0}, {2, 2}, {0, 4}},    // U+2028 ends a line, not a paragraph
      {u"a\u0085b", {0, 0}, {0, 2}, {0, 2}},           // NEL
      {u"", {0, 0}, {0, 0}, {0, 0}},
      {u"abc", {1, 99}, {0, 3}, {0, 3}},               // clipped to the text
  };
  for (const Case& c : cases) {
    EXPECT_EQ(lineRangeForRange(c.text, c.range), c.line) << c.range.location;
    EXPECT_EQ(paragraphRangeForRange(c.text, c.range), c.paragraph) << c.range.location;
  }
}

}  // namespace
}  // namespace qv::platform
