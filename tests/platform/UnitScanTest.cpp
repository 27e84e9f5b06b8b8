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

}  // namespace
}  // namespace qv::platform
