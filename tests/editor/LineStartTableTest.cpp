/*
 * Checks how a table of line starts is built from the line terminators in a text, and how a
 * character index is looked up in it afterwards.
 */
#include "editor/textview/LineStartTable.h"

#include <gtest/gtest.h>

namespace qv::editor {
namespace {

std::vector<int64_t> startsOf(StringView text) {
  const LineStartTable table(text);
  std::vector<int64_t> starts;
  for (size_t i = 0; i < table.lineCount(); ++i) starts.push_back(table.lineStart(i));
  return starts;
}

TEST(LineStartTable, StartsALineAfterEveryTerminatorButTheLast) {
  struct Case {
    StringView text;
    std::vector<int64_t> starts;
  };
  // In the last case the LF at 1 ends the first line and the CR LF at 2 and 3 ends an empty one,
  // which gives starts 0, 2 and 4.
  const Case cases[] = {
      {u"", {}},
      {u"a", {0}},
      {u"a\nb", {0, 2}},
      {u"a\nb\n", {0, 2}},         // a final break starts no line
      {u"\n", {0}},
      {u"\n\n", {0, 1}},
      {u"a\r\nb", {0, 3}},         // CR LF is one break
      {u"a\rb\r\rc", {0, 2, 4, 5}},
      {u"a\u2028b\u2029c\u0085d", {0, 2, 4, 6}},
      {u"a\n\r\nb", {0, 2, 4}},
  };
  for (const Case& c : cases) EXPECT_EQ(startsOf(c.text), c.starts) << toUtf8(c.text);
}

TEST(LineStartTable, FindsOnlyExactLineStarts) {
  // The lines start at 0, 3, 6 and 7, and the third is empty.
  const LineStartTable table(u"ab\ncd\n\nef");
  EXPECT_EQ(table.lineIndexForCharacterIndex(0), 0);
  EXPECT_EQ(table.lineIndexForCharacterIndex(3), 1);
  EXPECT_EQ(table.lineIndexForCharacterIndex(6), 2);
  EXPECT_EQ(table.lineIndexForCharacterIndex(7), 3);
  EXPECT_EQ(table.lineIndexForCharacterIndex(1), NotFound);
  // 9 is the length of the text, where no line starts.
  EXPECT_EQ(table.lineIndexForCharacterIndex(9), NotFound);
  EXPECT_EQ(table.lineIndexForCharacterIndex(-1), NotFound);
  EXPECT_EQ(table.firstLineStartingAtOrAfter(4), 2u);
  // Past the last start the result is the line count, here 4.
  EXPECT_EQ(table.firstLineStartingAtOrAfter(8), 4u);
  EXPECT_EQ(LineStartTable().lineIndexForCharacterIndex(0), NotFound);
}

}  // namespace
}  // namespace qv::editor
