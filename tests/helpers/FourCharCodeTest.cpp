/*
 * Checks the packing of four-letter codes into 32-bit numbers and back. Literals that cannot be
 * packed give `kUnknown` and one log line, which `Log::Capture` collects for comparison.
 */
#include "helpers/FourCharCode.h"

#include <gtest/gtest.h>

#include "platform/Log.h"

namespace qv {
namespace {

using platform::Log;

TEST(FourCharCode, PacksFourPrintableLettersMostSignificantFirst) {
  Log::Capture capture;
  EXPECT_EQ(FourCharCode("p001").value, 0x70303031u);
  EXPECT_EQ(FourCharCode("Cmd_").value, 0x436D645Fu);
  // Space (0x20) and "~" (0x7E) are the two ends of the printable ASCII range, and both are
  // accepted.
  EXPECT_EQ(FourCharCode("a b~").value, 0x6120627Eu);
  EXPECT_TRUE(capture.outLines().empty());
}

TEST(FourCharCode, AnythingElseIsQuestionMarksAndOneLine) {
  // The third and fourth literals are four bytes long, so they fail for their contents and not
  // their length.
  for (std::string_view literal : {"abc", "abcde", "ab\xC3\xA9", "a\tbc", ""}) {
    Log::Capture capture;
    EXPECT_EQ(FourCharCode(literal).value, FourCharCode::kUnknown);
    ASSERT_EQ(capture.outLines().size(), 1u);
    EXPECT_EQ(capture.outLines()[0], "FourCharCode: Can't initialize with '" + std::string(literal) +
                                         "', only printable ASCII allowed. Setting to '?\?\?\?'.");
  }
}

TEST(FourCharCode, TextEndsBeforeTheFirstZeroByte) {
  EXPECT_EQ(FourCharCode(0x436D645Fu).string(), u"Cmd_");
  EXPECT_EQ(FourCharCode(0u).string(), u"");
  // The "C" behind the zero byte is dropped.
  EXPECT_EQ(FourCharCode(0x41420043u).string(), u"AB");
  EXPECT_EQ(FourCharCode(0xE9414243u).string(), u"\u00e9ABC");  // high bytes never fail
}

}  // namespace
}  // namespace qv
