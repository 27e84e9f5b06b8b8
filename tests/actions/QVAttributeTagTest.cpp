/*
 * Checks that a raw integer turns into an attribute tag or a substring mode only when it is one of
 * the defined values, and gives no value otherwise.
 */
#include "actions/QVAttributeTag.h"

#include <gtest/gtest.h>

#include "library/QVSubstringCmd.h"

namespace qv {
namespace {

TEST(QVAttributeTag, OnlyTheTableValuesNameATag) {
  EXPECT_EQ(attributeTag(350), QVAttributeTag::strikethroughColor);
  EXPECT_EQ(attributeTag(700), QVAttributeTag::shadow);
  // 351 is one past the valid 350: a near miss is not rounded.
  for (int64_t raw : {0, 102, 204, 351, 403, 800, -100}) EXPECT_FALSE(attributeTag(raw)) << raw;
}

TEST(QVSubstringCmd, OnlyZeroToTwoNameAMode) {
  EXPECT_EQ(substringCmd(2), QVSubstringCmd::fromStart);
  EXPECT_FALSE(substringCmd(3));
  EXPECT_FALSE(substringCmd(-1));
}

}  // namespace
}  // namespace qv
