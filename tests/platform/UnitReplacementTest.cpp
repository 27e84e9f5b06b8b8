#include "platform/UnitReplacement.h"

#include <gtest/gtest.h>

#include "platform/AttributedString.h"
#include "platform/StringSearch.h"

namespace qv {
namespace {

Attributes tagged(const char16_t* name) { return {{u"tag", AttributeValue(String(name))}}; }

// A text of one run whose buffer has `spare` units of capacity beyond its length, or none.
AttributedString oneRun(const String& units, size_t spare) {
  String buffer;
  buffer.reserve(units.size() + spare);
  buffer.append(units);
  return AttributedString(std::move(buffer), tagged(u"A"));
}

TEST(UnitReplacement, ReplacesEveryUnitWhetherTheTextGrowsInPlaceOrNot) {
  struct Case {
    String text;
    char16_t unit;
    String replacement;
    String expected;
  };
  const Case cases[] = {
      {u"\na\nb\n", u'\n', u"\n\n", u"\n\na\n\nb\n\n"},  // at both ends, growing
      {u"\n\n\n", u'\n', u"<>", u"<><><>"},                // adjacent
      {u"a\u2026b\u2026", u'\u2026', u"...", u"a...b..."},
      {u"", u'\n', u"\n\n", u""},
      {u"abc", u'\n', u"\n\n", u"abc"},
      {u"\ta\t\tb\t", u'\t', u"", u"ab"},  // shrinking
      {u"a\tb", u'\t', u" ", u"a b"},
      {u"\U0001F600\n\U0001F600", u'\n', u"--", u"\U0001F600--\U0001F600"},  // pairs around it
  };
  for (const Case& c : cases) {
    for (const size_t spare : {size_t{0}, size_t{64}, size_t{4096}}) {
      AttributedString text = oneRun(c.text, spare);
      UnitReplacement::eachUnit(c.unit).replaceAll(text, c.replacement);
      EXPECT_EQ(text, AttributedString(c.expected, c.expected.empty() ? Attributes{} : tagged(u"A")))
          << "spare " << spare << " on " << testing::PrintToString(c.text);
    }
  }
}

TEST(UnitReplacement, SkipsUnitsTheSearchRejects) {
  // A canonical search: a break that a mark follows is part of a wider character. Growing from
  // the back counted it, so the result comes out shorter than the room made for it.
  const platform::StringSearch search(u"\n");
  for (const size_t spare : {size_t{0}, size_t{64}}) {
    AttributedString text = oneRun(u"a\n\u0301b\nc\n\u0301", spare);
    EXPECT_EQ(UnitReplacement::eachUnit(u'\n', &search).replaceAll(text, u"<>"), (Range{4, 1}));
    EXPECT_EQ(text.string(), u"a\n\u0301b<>c\n\u0301");
    text = oneRun(u"\n\u0301", spare);
    EXPECT_EQ(UnitReplacement::eachUnit(u'\n', &search).replaceAll(text, u"<>"), NotFoundRange);
    EXPECT_EQ(text.string(), u"\n\u0301");
  }
}

TEST(UnitReplacement, ReplacesWholeRunsOfTheirMinimumLength) {
  struct Case {
    String text;
    int64_t minimum;
    String replacement;
    String expected;
    Range last;
  };
  const Case cases[] = {
      {u"  a b   c  ", 2, u" ", u" a b c ", {9, 2}},
      {u"a b c", 2, u" ", u"a b c", NotFoundRange},
      {u"\n\n\na\n\nb\n", 3, u"\n\n", u"\n\na\n\nb\n", {0, 3}},
      {u"\n\n\n\n", 1, u"", u"", {0, 4}},
  };
  for (const Case& c : cases) {
    const char16_t unit = c.text[0] == u'\n' ? u'\n' : u' ';
    const UnitReplacement runs = UnitReplacement::wholeRuns(unit, c.minimum);
    ASSERT_TRUE(runs.takes(c.replacement));
    AttributedString text = oneRun(c.text, 0);
    EXPECT_EQ(runs.replaceAll(text, c.replacement), c.last);
    EXPECT_EQ(text.string(), c.expected);
  }
  // A run never grows.
  EXPECT_FALSE(UnitReplacement::wholeRuns(u' ', 2).takes(u"   "));
  EXPECT_TRUE(UnitReplacement::eachUnit(u' ').takes(u"   "));
}

}  // namespace
}  // namespace qv
