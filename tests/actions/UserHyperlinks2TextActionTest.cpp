/*
 * Checks the replacement of linked text by a pattern in which {text} and {link} stand for the
 * linked characters and their address. Each test builds an action from a pattern, runs it on a
 * text with link attributes, and checks both the new characters and which of them still carry a
 * link.
 */
#include "actions/UserHyperlinks2TextAction.h"

#include <gtest/gtest.h>

#include "engine/QV9ParamKey.h"
#include "platform/AttributedString.h"
#include "platform/Log.h"

namespace qv {
namespace {

const Font kBold{u"Helvetica-Bold", u"Helvetica", u"Bold", 14, {true, false}};
const Url kSite{u"http://x.org/"};
const String kAnchor = u"<a href=\"{link}\">{text}</a>";

// Linking the inserted address is off unless a test asks for it, so by default the result should
// hold no links.
UserHyperlinks2TextAction action(const String& pattern, bool linkTheAddress = false) {
  return UserHyperlinks2TextAction(Value::Dictionary{{String(QV9ParamKey::pattern), pattern},
                                                     {String(QV9ParamKey::hyperlinkUrl), linkTheAddress}});
}

TEST(UserHyperlinks2TextAction, PatternsFillTheFirstPlaceholders) {
  struct Case {
    String pattern;
    String expected;
  };
  // Just the first {link} and the first {text} are filled; a repeated placeholder stays as
  // written. An empty pattern removes the linked characters and leaves the text around them.
  const Case cases[] = {
      {kAnchor, u"see <a href=\"http://x.org/\">our site</a>!"},
      {u"{text} ({link})", u"see our site (http://x.org/)!"},
      {u"{link} {link} {text} {text}", u"see http://x.org/ {link} our site {text}!"},
      {u"", u"see !"},
  };
  for (const Case& row : cases) {
    AttributedString text(u"see ");
    text.append(u"our site", {{AttributeName::Link, kSite}, {AttributeName::Font, kBold}});
    text.append(u"!", {});
    action(row.pattern).performAction(text);
    EXPECT_EQ(text.string(), row.expected) << toUtf8(row.pattern);
    for (int64_t i = 0; i < text.length(); ++i) EXPECT_EQ(text.attribute(AttributeName::Link, i), nullptr);
  }
}

TEST(UserHyperlinks2TextAction, AnchorKeepsTheRunsStyleAndCanLinkTheAddress) {
  AttributedString text(u"our site", {{AttributeName::Link, kSite}, {AttributeName::Font, kBold}});
  action(kAnchor, true).performAction(text);
  // The index checks below rely on this exact text, so a mismatch ends the test here.
  ASSERT_EQ(text.string(), u"<a href=\"http://x.org/\">our site</a>");
  const int64_t address = 9;  // after «<a href="»
  for (int64_t i = 0; i < text.length(); ++i) {
    EXPECT_NE(text.attribute(AttributeName::Font, i), nullptr) << i;
    const bool inAddress = i >= address && i < address + 13;
    EXPECT_EQ(text.attribute(AttributeName::Link, i) != nullptr, inAddress) << i;
  }
}

TEST(UserHyperlinks2TextAction, EachRunOfASplitLinkGetsItsOwnPattern) {
  AttributedString text(u"our ", {{AttributeName::Link, kSite}});
  // Same address but another font, so this is a separate run and gets its own brackets.
  text.append(u"site", {{AttributeName::Link, kSite}, {AttributeName::Font, kBold}});
  text.append(u" and ", {});
  // A link may also be stored as a plain string, and it is inserted as it stands.
  text.append(u"that", {{AttributeName::Link, String(u"t.net")}});
  action(u"[{text}|{link}]").performAction(text);
  EXPECT_EQ(text.string(), u"[our |http://x.org/][site|http://x.org/] and [that|t.net]");
}

TEST(UserHyperlinks2TextAction, TextWithoutLinksOrAddressesIsUnchangedExceptTheLink) {
  AttributedString plain(u"no links here");
  action(kAnchor).performAction(plain);
  EXPECT_EQ(plain, AttributedString(u"no links here"));

  platform::Log::Capture capture;
  // A number is no usable address: the link is removed, the characters stay without the pattern,
  // and one line is logged.
  AttributedString odd(u"odd", {{AttributeName::Link, int64_t{7}}});
  action(kAnchor).performAction(odd);
  EXPECT_EQ(odd, AttributedString(u"odd"));
  // The size is asserted first because the next line reads element 0.
  ASSERT_EQ(capture.outLines().size(), 1u);
  EXPECT_EQ(capture.outLines()[0].rfind("Problem determining link: ", 0), 0u);
}

}  // namespace
}  // namespace qv
