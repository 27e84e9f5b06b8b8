#include "platform/MacSimpleText.h"

#include <gtest/gtest.h>

namespace qv::platform {
namespace {

TEST(MacSimpleText, IsMacRomanPlainText) {
  Result<PlainTextDocument> read = MacSimpleText::read("caf\x8E\rna\x95ve");
  ASSERT_TRUE(read.ok());
  EXPECT_EQ(read->text(), u"café\nnaïve");
  EXPECT_EQ(read->lineEnding(), LineEnding::CR);
  EXPECT_EQ(MacSimpleText::write(u"café\nnaïve").value(), "caf\x8E\rna\x95ve");
  EXPECT_FALSE(MacSimpleText::write(u"\u4E2D").ok());  // not in Mac OS Roman: no "?" in its place
}

}  // namespace
}  // namespace qv::platform
