#include "platform/UnitScan.h"

#include <gtest/gtest.h>

#include "platform/String.h"

namespace qv::platform {
namespace {

TEST(UnitScan, CountsAUnitThroughTextsOfAnyLength) {
  // Long enough to fill the counters more than once, with a tail shorter than a step.
  String text;
  int64_t expected = 0;
  for (int64_t at = 0; at < 600003; ++at) {
    const bool breakHere = at % 7 == 0 || at % 11 == 3;
    text += breakHere ? u'\n' : u'x';
    expected += breakHere ? 1 : 0;
  }
  EXPECT_EQ(countUnit(text.data(), text.data() + text.size(), u'\n'), expected);
  EXPECT_EQ(countUnit(text.data(), text.data() + 5, u'\n'), 2);  // at 0 and 3
  EXPECT_EQ(countUnit(text.data(), text.data(), u'\n'), 0);
}

TEST(UnitScan, FindsTheFirstUnitAboveAscii) {
  for (const size_t at : {size_t{0}, size_t{7}, size_t{8}, size_t{19}}) {
    String text(24, u'a');
    text[at] = u'\u0080';
    EXPECT_EQ(findNonAscii(text.data(), text.data() + text.size()) - text.data(), static_cast<ptrdiff_t>(at));
  }
  const String ascii(20, u'\x7f');
  EXPECT_EQ(findNonAscii(ascii.data(), ascii.data() + ascii.size()), ascii.data() + ascii.size());
}

TEST(UnitScan, FindsTheFirstAndTheLastUnitOnEitherSideOfAStep) {
  // Two occurrences in every text, one at an end, so that the right one must be the answer.
  for (const size_t at : {size_t{1}, size_t{7}, size_t{8}, size_t{9}, size_t{15}, size_t{16}, size_t{17}, size_t{33}}) {
    String text(35, u'a');
    text[0] = u'\n';
    text[at] = u'\n';
    EXPECT_EQ(findLastUnit(text.data(), text.data() + text.size(), u'\n') - text.data(), static_cast<ptrdiff_t>(at));
    EXPECT_EQ(findUnit(text.data() + 1, text.data() + text.size(), u'\n') - text.data(), static_cast<ptrdiff_t>(at));
    // Only units in [from, to) count; none gives `to`.
    EXPECT_EQ(findLastUnit(text.data(), text.data() + at, u'\n'), text.data());
    EXPECT_EQ(findLastUnit(text.data() + 1, text.data() + at, u'\n'), text.data() + at);
    EXPECT_EQ(findUnit(text.data() + 1, text.data() + at, u'\n'), text.data() + at);
  }
}

TEST(UnitScan, FindsTheFirstUnitWithinARange) {
  struct Case {
    char16_t first;
    char16_t last;
    char16_t unit;  // put at each position in turn, among units just outside the range
    bool inside;
  };
  const Case cases[] = {
      {u'\u2018', u'\u201f', u'\u2018', true},  {u'\u2018', u'\u201f', u'\u201f', true},
      {u'\u2018', u'\u201f', u'\u2017', false}, {u'\u2018', u'\u201f', u'\u2020', false},
      {0, 1, 0, true},                             {u'\ufffe', u'\uffff', u'\uffff', true},
      {u'\ufffe', u'\uffff', u'a', false},
  };
  for (const Case& c : cases) {
    const auto outside = static_cast<char16_t>(c.first > 0 ? c.first - 1 : c.last + 1);
    for (const size_t at : {size_t{0}, size_t{7}, size_t{8}, size_t{21}}) {
      String text(22, outside);
      text[at] = c.unit;
      const char16_t* found = findUnitInRange(text.data(), text.data() + text.size(), c.first, c.last);
      EXPECT_EQ(static_cast<size_t>(found - text.data()), c.inside ? at : text.size())
          << int(c.first) << "-" << int(c.last) << " at " << at;
    }
  }
}

}  // namespace
}  // namespace qv::platform
