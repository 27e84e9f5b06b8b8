#include "platform/HtmlWriter.h"

#include <gtest/gtest.h>

#include "actions/RTFtoHTMLAction.h"
#include "platform/HtmlReader.h"

namespace qv::platform {
namespace {

std::string bodyOf(const std::string& html) {
  const size_t start = html.find("<body>\n") + 7;
  return html.substr(start, html.find("</body>") - start);
}

TEST(HtmlWriter, WritesParagraphsAndEscapesMarkup) {
  const std::string html = HtmlWriter::write(AttributedString(u"a<b> & \"c\"\n\nd"));
  EXPECT_EQ(html.substr(0, 16), "<!DOCTYPE html>\n");
  EXPECT_NE(html.find("<meta charset=\"utf-8\">"), std::string::npos);
  EXPECT_EQ(bodyOf(html), "<p>a&lt;b&gt; &amp; &quot;c&quot;</p>\n<p><br></p>\n<p>d</p>\n");
}

TEST(HtmlWriter, WritesCharacterStylesWithoutFontElements) {
  AttributedString text(u"n");
  Font bold{u"X-Bold", u"X", u"Bold", 30, {true, false}};
  text.append(u"b", {{AttributeName::Font, bold}, {AttributeName::Underline, int64_t{1}}});
  text.append(u"l", {{AttributeName::Link, Url{u"http://x.org/?a&b"}}, {AttributeName::SuperScript, int64_t{1}}});
  text.append(u"s", {{AttributeName::Strikethrough, int64_t{1}}, {AttributeName::Color, Color::white()}});
  const std::string html = HtmlWriter::write(text);
  EXPECT_EQ(bodyOf(html), "<p>n<b><u>b</u></b><a href=\"http://x.org/?a&amp;b\"><sup>l</sup></a><s>s</s></p>\n");
  EXPECT_EQ(html.find("<font"), std::string::npos);
}

TEST(HtmlWriter, TheActionLeavesPlainHtmlSourceThatReadsBack) {
  AttributedString text(u"x", {{AttributeName::Font, Font{u"X-Italic", u"X", u"Italic", 12, {false, true}}}});
  RTFtoHTMLAction().performAction(text);
  EXPECT_EQ(text.attributes(0).size(), 0u);
  EXPECT_NE(text.string().find(u"<p><i>x</i></p>"), String::npos);
  const auto back = HtmlReader::read(toUtf8(text.string()));
  ASSERT_TRUE(back);
  EXPECT_EQ(back->string(), u"x");
}

}  // namespace
}  // namespace qv::platform
