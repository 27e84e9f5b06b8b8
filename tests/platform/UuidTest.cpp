/*
 * Draws a thousand identifiers from makeUuid and checks the form of each and that none repeats.
 */
#include "platform/Uuid.h"

#include <gtest/gtest.h>

#include <regex>
#include <set>

namespace qv::platform {
namespace {

TEST(Uuid, IsRandomUpperCaseVersionFourText) {
  // The fixed 4 is the version digit; 8, 9, A or B marks the variant.
  std::regex form("[0-9A-F]{8}-[0-9A-F]{4}-4[0-9A-F]{3}-[89AB][0-9A-F]{3}-[0-9A-F]{12}");
  std::set<String> seen;
  for (int i = 0; i < 1000; ++i) {
    String uuid = makeUuid();
    EXPECT_TRUE(std::regex_match(toUtf8(uuid), form)) << toUtf8(uuid);
    seen.insert(uuid);
  }
  EXPECT_EQ(seen.size(), 1000u);
}

}  // namespace
}  // namespace qv::platform
