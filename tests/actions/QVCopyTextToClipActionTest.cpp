/*
 * Tests the actions that carry text between an attributed string and the general pasteboard, along
 * with those that delete the text or leave it alone. The pasteboard is shared state, so the
 * fixture resets it before and after each test, and putOnClipboard gives it one known plain
 * string. The tests then run an action on a local text and look at the pasteboard, the text and
 * its attributes.
 */
#include "actions/QVCopyTextToClipAction.h"

#include <gtest/gtest.h>

#include "actions/QVDeleteTextAction.h"
#include "platform/AttributedString.h"
#include "platform/Pasteboard.h"

namespace qv {
namespace {

using platform::Pasteboard;

class ClipboardActions : public testing::Test {
 protected:
  void SetUp() override { Pasteboard::setGeneral(nullptr); }
  void TearDown() override { Pasteboard::setGeneral(nullptr); }
  static void putOnClipboard(const String& text) {
    Pasteboard::general().clearContents();
    Pasteboard::general().setString(text, platform::PasteboardTypeString);
  }
};

TEST_F(ClipboardActions, CopyReplacesTheClipboardWithOneItemAndKeepsTheText) {
  putOnClipboard(u"old");
  // An item without any content is written too; exactly one item may be left after the copy, so
  // neither it nor the old string may survive.
  Pasteboard::general().writeItems({platform::PasteboardItem{}});
  AttributedString text(u"a\nb", {{AttributeName::Link, Url{u"http://x.org/"}}});
  QVCopyTextToClipAction().performAction(text);
  EXPECT_EQ(text.string(), u"a\nb");
  ASSERT_EQ(Pasteboard::general().items().size(), 1u);
  EXPECT_EQ(Pasteboard::general().strings(), std::vector<String>{u"a\nb"});
  // The rich form goes along with the plain one.
  EXPECT_TRUE(Pasteboard::general().items()[0].hasType(platform::PasteboardTypeHTML));
}

TEST_F(ClipboardActions, AppendAddsTheTextAfterTheClipboardsAndKeepsTheText) {
  putOnClipboard(u"abc");
  AttributedString text(u"def");
  AppendToClipAction().performAction(text);
  EXPECT_EQ(text.string(), u"def");
  EXPECT_EQ(Pasteboard::general().strings(), std::vector<String>{u"abcdef"});

  // With nothing on the clipboard to add to, appending amounts to a plain copy.
  Pasteboard::general().clearContents();
  AppendToClipAction().performAction(text);
  EXPECT_EQ(Pasteboard::general().strings(), std::vector<String>{u"def"});
}

TEST_F(ClipboardActions, PasteTakesTheLastStringWithInternalLineBreaks) {
  Pasteboard::general().clearContents();
  AttributedString text(u"kept", {{AttributeName::Link, Url{u"http://x.org/"}}});
  // An empty clipboard empties the text here, whereas QVPasteTextFromClipAction, tested below,
  // keeps it.
  PasteFromClipAction().performAction(text);
  EXPECT_EQ(text.string(), u"");

  platform::PasteboardItem first, second;
  first.setString(u"first", platform::PasteboardTypeString);
  // The second of two items wins, and each carriage return and line feed pair becomes a single
  // line feed.
  second.setString(u"one\r\ntwo\r\n", platform::PasteboardTypeString);
  Pasteboard::general().writeItems({first, second});
  text = AttributedString(u"x", {{AttributeName::Link, Url{u"http://x.org/"}}});
  PasteFromClipAction().performAction(text);
  EXPECT_EQ(text.string(), u"one\ntwo\n");
  EXPECT_EQ(text.attribute(AttributeName::Link, 0), nullptr);
}

TEST_F(ClipboardActions, PasteTextInPlaceKeepsTheFirstAttributesAndANonStringClipboardChangesNothing) {
  const Url link{u"http://x.org/"};
  Pasteboard::general().clearContents();
  AttributedString text(u"kept", {{AttributeName::Link, link}});
  QVPasteTextFromClipAction().performAction(text);
  EXPECT_EQ(text.string(), u"kept");

  // A lone carriage return becomes a line feed as well.
  putOnClipboard(u"one\rtwo");
  QVPasteTextFromClipAction().performAction(text);
  EXPECT_EQ(text.string(), u"one\ntwo");
  // The old text had indexes 0 to 3, so a link at index 4 shows that the first attributes were
  // spread over the longer new text.
  const AttributeValue* attribute = text.attribute(AttributeName::Link, 4);
  ASSERT_NE(attribute, nullptr);
  EXPECT_EQ(*attribute, AttributeValue(link));
}

TEST_F(ClipboardActions, UnboundClassesCopyDeleteOrDoNothing) {
  putOnClipboard(u"old");
  AttributedString text(u"abc");
  // Unlike AppendToClipAction, this class changes neither the clipboard nor the text.
  QVAppendTextToClipAction().performAction(text);
  EXPECT_EQ(text.string(), u"abc");
  EXPECT_EQ(Pasteboard::general().strings(), std::vector<String>{u"old"});

  CopyTextToClipAction().performAction(text);
  EXPECT_EQ(Pasteboard::general().strings(), std::vector<String>{u"abc"});

  DeleteTextAction().performAction(text);
  EXPECT_EQ(text.string(), u"");
}

}  // namespace
}  // namespace qv
