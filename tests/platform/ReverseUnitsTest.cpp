#include "platform/ReverseUnits.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "platform/String.h"

namespace qv::platform {
namespace {

TEST(ReverseUnits, ReversesEveryLengthAroundTheBlockSize) {
  // Lengths below, at and past the sixteen units taken from both ends at a time, and odd middles.
  for (size_t length = 0; length <= 41; ++length) {
    String units;
    for (size_t i = 0; i < length; ++i) units.push_back(static_cast<char16_t>(0xFFF0 - i * 37));
    String expected = units;
    std::reverse(expected.begin(), expected.end());
    reverseUnits(units.data(), units.data() + units.size());
    EXPECT_EQ(units, expected) << length;
  }
}

}  // namespace
}  // namespace qv::platform
