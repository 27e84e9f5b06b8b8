#include "actions/RemoveDuplicateLinesAction.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/AttributeValue.h"
#include "platform/AttributedString.h"

namespace qv {
namespace {

TEST(RemoveDuplicateLinesAction, DropsRepeatedNonEmptyLines) {
  const std::vector<std::pair<const char16_t*, const char16_t*>> cases = {
      {u"a\nb\na\n\n\nA", u"a\nb\n\n\nA\n"},
      // White space counts.
      {u"a\na \n a\na", u"a\na \n a\n"},
      // Precomposed and decomposed accents are the same text.
      {u"\u00e9\ne\u0301\ne", u"\u00e9\ne\n"},
      {u"e\u0301\ne\u0301\n\u00e9\nx", u"e\u0301\nx\n"},
      {u"x\r\nx\rx\n", u"x\n"},
      // Nothing dropped and no break at the end: the result outgrows the text by its last "\n".
      {u"a\r\nb\nc", u"a\nb\nc\n"},
      {u"a\nb", u"a\nb\n"},
      {u"", u""},
  };
  for (const auto& [input, expected] : cases) {
    AttributedString text{String(input)};
    RemoveDuplicateLinesAction().performAction(text);
    EXPECT_EQ(text.string(), expected) << toUtf8(input);
  }
}

TEST(RemoveDuplicateLinesAction, FindsRepeatsAmongManyLines) {
  // Enough lines to make the set grow several times; the repeats come back decomposed.
  String input;
  String expected;
  for (int i = 0; i < 5000; ++i) {
    const String line = u"line \u00e9 " + fromUtf8(std::to_string(i)) + u"\n";
    input += line;
    expected += line;
  }
  for (int i = 4999; i >= 0; --i) input += u"line e\u0301 " + fromUtf8(std::to_string(i)) + u"\n";
  AttributedString text{input};
  RemoveDuplicateLinesAction().performAction(text);
  EXPECT_EQ(text.string(), expected);
}

TEST(RemoveDuplicateLinesAction, KeepsTheFirstOccurrenceWithItsAttributes) {
  const Attributes underlined{{AttributeName::Underline, int64_t{1}}};
  const Attributes red{{AttributeName::Color, int64_t{2}}};
  // A run that crosses breaks, and kept lines that move down over a dropped one.
  AttributedString text(u"a", underlined);
  text.append(u"\na\nb", red);
  text.append(u"c\r\nd", {});
  RemoveDuplicateLinesAction().performAction(text);
  ASSERT_EQ(text.string(), u"a\nbc\nd\n");
  EXPECT_EQ(text.attributes(0), underlined);
  EXPECT_TRUE(text.attributes(1).empty());
  EXPECT_EQ(text.attributes(2), red);
  EXPECT_TRUE(text.attributes(3).empty());
  EXPECT_TRUE(text.attributes(4).empty());
}

}  // namespace
}  // namespace qv
