/*
 * Checks that one ligature value ends up on the whole text, replacing a value that covered only a
 * part, and that a number with no matching option gives none.
 */
#include "actions/LigatureAction.h"

#include <gtest/gtest.h>

#include "platform/AttributedString.h"

namespace qv {
namespace {

TEST(LigatureAction, SetsTheLigatureValueEverywhere) {
  AttributedString text(u"fi fl");
  text.addAttribute(AttributeName::Ligature, int64_t{1}, {0, 2});
  LigatureAction(LigatureOption::off).performAction(text);
  EXPECT_EQ(text, AttributedString(u"fi fl", {{AttributeName::Ligature, int64_t{0}}}));
  AttributedString empty;
  // There is no character to carry the attribute.
  LigatureAction(LigatureOption::on).performAction(empty);
  EXPECT_TRUE(empty.empty());
  EXPECT_EQ(ligatureOption(1), LigatureOption::on);
  EXPECT_EQ(ligatureOption(2), std::nullopt);
}

}  // namespace
}  // namespace qv
