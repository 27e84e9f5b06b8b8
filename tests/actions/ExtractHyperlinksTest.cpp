/*
 * Checks that the links of a text are gathered one per line, from Link attributes or from
 * addresses in the plain text, either replacing the text or, with true, added after it.
 */
#include "actions/ExtractHyperlinks.h"

#include <gtest/gtest.h>

#include "platform/AttributedString.h"

namespace qv {
namespace {

const Font kBold{u"Helvetica-Bold", u"Helvetica", u"Bold", 14, {true, false}};

TEST(ExtractHyperlinks, ListsEveryLinkRunIncludingLinksGivenAsText) {
  AttributedString text(u"a ");
  text.append(u"our", {{AttributeName::Link, Url{u"http://x.org/"}}});
  text.append(u" site", {{AttributeName::Link, Url{u"http://x.org/"}}, {AttributeName::Font, kBold}});
  text.append(u" b ", {});
  text.append(u"text", {{AttributeName::Link, String(u"http://t.net")}});
  ExtractHyperlinks(false).performAction(text);
  // One link over two differently styled runs is listed once per run.
  EXPECT_EQ(text.string(), u"http://x.org/\nhttp://x.org/\nhttp://t.net\n");
}

TEST(ExtractHyperlinks, AppendsAfterASeparatorWithTheLastCharactersAttributes) {
  AttributedString text(u"go to ftp://f.io now", {{AttributeName::Font, kBold}});
  ExtractHyperlinks(true).performAction(text);
  EXPECT_EQ(text.string(), u"go to ftp://f.io now\n-------\nftp://f.io\n");
  // The appended list must look like the text it follows, so its last character has the bold font
  // too.
  EXPECT_EQ(text.attributes(text.length() - 1), (Attributes{{AttributeName::Font, kBold}}));
}

}  // namespace
}  // namespace qv
