/*
 * Renders small attributed texts as HTML and compares the result with exact markup, so a change in
 * tag order, escaping or number format shows up here. The fixture first installs a shared font
 * manager with a few known fonts, which decides when a font needs a style at all. Two tests then
 * send the HTML back through the reader, one of them after the action has turned the text into its
 * own source, and compare characters or attributes with what was written.
 */
#include "platform/HtmlWriter.h"

#include <gtest/gtest.h>

#include "actions/RTFtoHTMLAction.h"
#include "platform/FontManager.h"
#include "platform/HtmlReader.h"

namespace qv::platform {
namespace {

class HtmlWriterTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The last two names set the defaults: text in Sans at 12 points gets no font style, and Mono
    // is written with the generic monospace family behind it. Expected strings below depend on
    // both.
    FontManager::setShared(FontManager::inMemory(
        {{u"Sans", u"Sans", u"Regular", 12, {}}, {u"Sans-Bold", u"Sans", u"Bold", 12, {true, false}},
         {u"Mono", u"Mono", u"Regular", 12, {}}, {u"X-Bold", u"X", u"Bold", 12, {true, false}},
         {u"X-Italic", u"X", u"Italic", 12, {false, true}}},
        u"Sans", u"Mono"));
  }
  // The manager is process-wide, so it is reset here to keep these fonts out of later tests.
  void TearDown() override { FontManager::setShared(nullptr); }
};

std::string bodyOf(const std::string& html) {
  // The marker with its newline is 7 characters long, so the body starts right after it. Both body
  // tags must be present in `html`.
  const size_t start = html.find("<body>\n") + 7;
  return html.substr(start, html.find("</body>") - start);
}

TEST_F(HtmlWriterTest, WritesParagraphsAndEscapesMarkup) {
  const std::string html = HtmlWriter::write(AttributedString(u"a<b> & \"c\"\n\nd"));
  EXPECT_EQ(html.substr(0, 16), "<!DOCTYPE html>\n");
  EXPECT_NE(html.find("<meta charset=\"utf-8\">"), std::string::npos);
  // An empty paragraph between two newlines becomes a paragraph with a line break inside, so it
  // still counts when read.
  EXPECT_EQ(bodyOf(html), "<p>a&lt;b&gt; &amp; &quot;c&quot;</p>\n<p><br></p>\n<p>d</p>\n");
}

TEST_F(HtmlWriterTest, WritesCharacterStylesWithoutFontElements) {
  AttributedString text(u"n");
  // Size 30 differs from the default 12 and is written; the run "n" has no attributes and stays
  // bare.
  Font bold{u"X-Bold", u"X", u"Bold", 30, {true, false}};
  text.append(u"b", {{AttributeName::Font, bold}, {AttributeName::Underline, int64_t{1}}});
  text.append(u"l", {{AttributeName::Link, Url{u"http://x.org/?a&b"}}, {AttributeName::SuperScript, int64_t{1}}});
  text.append(u"s", {{AttributeName::Strikethrough, int64_t{1}}, {AttributeName::Color, Color::white()}});
  const std::string html = HtmlWriter::write(text);
  EXPECT_EQ(bodyOf(html),
            "<p>n<span style=\"font-family: 'X'; font-size: 30pt\"><b><u>b</u></b></span>"
            "<a href=\"http://x.org/?a&amp;b\"><sup>l</sup></a><span style=\"color: #ffffff\"><s>s</s></span></p>\n");
  EXPECT_EQ(html.find("<font"), std::string::npos);
}

TEST_F(HtmlWriterTest, TheActionLeavesPlainHtmlSourceThatReadsBack) {
  AttributedString text(u"x", {{AttributeName::Font, Font{u"X-Italic", u"X", u"Italic", 12, {false, true}}}});
  // The action replaces the styled text with its HTML source as plain characters, hence no
  // attributes at index 0. The size 12 is left out of the style.
  RTFtoHTMLAction().performAction(text);
  EXPECT_EQ(text.attributes(0).size(), 0u);
  EXPECT_NE(text.string().find(u"<p><span style=\"font-family: 'X'\"><i>x</i></span></p>"), String::npos)
      << toUtf8(text.string());
  const auto back = HtmlReader::read(toUtf8(text.string()));
  ASSERT_TRUE(back);
  EXPECT_EQ(back->string(), u"x");
}

// What a browser or an office suite pasting the cleaned clipboard sees: the colours, families and
// sizes the text had, which the reader gives back.
TEST_F(HtmlWriterTest, WritesColoursFamiliesAndSizesThatReadBack) {
  const Font sans{u"Sans", u"Sans", u"Regular", 12, {}};
  AttributedString text(u"plain ", {{AttributeName::Font, sans}});
  text.append(u"red", {{AttributeName::Font, sans}, {AttributeName::Color, Color::rgb(1, 0, 0)}});
  // Gray 0.2 gives 0.2 * 255 = 51, or 33 in hex, for each channel, while an alpha below 1 switches
  // the background to the rgba form.
  text.append(u" marked", {{AttributeName::Font, sans},
                           {AttributeName::BackgroundColor, Color::rgb(1, 1, 0, 0.5)},
                           {AttributeName::Color, Color::gray(0.2, 1, ColorSpace::GenericGray)}});
  text.append(u" code", {{AttributeName::Font, Font{u"Mono", u"Mono", u"Regular", 10, {}}}});
  text.append(u" big", {{AttributeName::Font, Font{u"X-Bold", u"X", u"Bold", 20.5, {true, false}}}});
  const std::string html = HtmlWriter::write(text);
  EXPECT_NE(html.find("<span style=\"color: #ff0000\">red</span>"), std::string::npos) << html;
  EXPECT_NE(html.find("<span style=\"color: #333333; background-color: rgba(255, 255, 0, 0.5)\"> marked</span>"),
            std::string::npos)
      << html;
  EXPECT_NE(html.find("<span style=\"font-family: 'Mono', monospace; font-size: 10pt\"> code</span>"), std::string::npos)
      << html;

  const std::optional<AttributedString> back = HtmlReader::read(html);
  ASSERT_TRUE(back);
  ASSERT_EQ(back->string(), text.string());
  // First index of each run: "plain " has 6 characters, "red" 3, " marked" 7 and " code" 5, giving
  // 0, 6, 9, 16 and 21.
  for (int64_t at : {0, 6, 9, 16, 21}) {
    const Attributes& written = text.attributes(at);
    const Attributes& read = back->attributes(at);
    EXPECT_EQ(std::get<Font>(read.at(AttributeName::Font)), std::get<Font>(written.at(AttributeName::Font))) << at;
    for (const String& name : {AttributeName::Color, AttributeName::BackgroundColor}) {
      const bool has = written.contains(name);
      // A colour that appears only after reading fails as well as one that gets lost.
      ASSERT_EQ(read.contains(name), has) << at;
      if (has) {
        // The gray was written in another colour space than the one read back, so it is converted
        // before the comparison.
        const Color expected = *std::get<Color>(written.at(name)).converted(ColorSpace::SRGB);
        EXPECT_EQ(std::get<Color>(read.at(name)), expected) << at;
      }
    }
  }
}

}  // namespace
}  // namespace qv::platform
