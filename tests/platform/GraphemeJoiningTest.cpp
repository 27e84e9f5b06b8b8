/*
 * Compares graphemeJoining with ICU's grapheme cluster break property for each code point from 0
 * to 0x10FFFF, so a table that differs from the linked ICU shows up here.
 */
#include "platform/GraphemeJoining.h"

#include <gtest/gtest.h>
#include <unicode/uchar.h>

namespace qv::platform {
namespace {

TEST(GraphemeJoining, AgreesWithTheClusterPropertyForEveryCharacter) {
  int64_t disagreements = 0;
  for (char32_t code = 0; code <= 0x10FFFF; ++code) {
    GraphemeJoining expected = GraphemeJoining::None;
    switch (u_getIntPropertyValue(static_cast<UChar32>(code), UCHAR_GRAPHEME_CLUSTER_BREAK)) {
      case U_GCB_EXTEND:
      case U_GCB_ZWJ:
      case U_GCB_SPACING_MARK: expected = GraphemeJoining::ExtendsBefore; break;
      case U_GCB_PREPEND: expected = GraphemeJoining::PrependsAfter; break;
      default: break;
    }
    // The count goes up only on a mismatch, because && stops at a match. The first ten are printed
    // and the rest only counted, which keeps the output short when whole ranges differ.
    if (graphemeJoining(code) != expected && ++disagreements <= 10) {
      ADD_FAILURE() << "U+" << std::hex << static_cast<uint32_t>(code);
    }
  }
  EXPECT_EQ(disagreements, 0);
}

}  // namespace
}  // namespace qv::platform
