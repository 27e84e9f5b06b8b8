#include "platform/HtmlReader.h"

#include <gtest/gtest.h>

#include "actions/HTMLtoRTFAction.h"
#include "platform/FontManager.h"

namespace qv::platform {
namespace {

class HtmlReaderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    FontManager::setShared(FontManager::inMemory(
        {{u"Sans", u"Sans", u"Regular", 12, {}}, {u"Sans-Bold", u"Sans", u"Bold", 12, {true, false}},
         {u"Sans-Italic", u"Sans", u"Italic", 12, {false, true}}, {u"Mono", u"Mono", u"Regular", 12, {}}},
        u"Sans", u"Mono"));
  }
  void TearDown() override { FontManager::setShared(nullptr); }

  static const Font& fontAt(const AttributedString& text, int64_t index) {
    return std::get<Font>(*text.attribute(AttributeName::Font, index));
  }
};

TEST_F(HtmlReaderTest, RendersTextLayoutAndEntities) {
  const struct {
    const char* html;
    const char16_t* text;
  } cases[] = {
      {"<p>one\n   two</p><p>three &amp; &eacute;</p>", u"one two\nthree & \u00e9"},
      {"a<br>b", u"a\nb"},
      {"<ul><li>x</li><li>y</li></ul>", u"\u2022\tx\n\u2022\ty"},
      {"<table><tr><td>1</td><td>2</td></tr></table>", u"1\t2"},
      {"<pre>a  b\n c</pre>", u"a  b\n c"},
      {"<head><title>T</title><style>p{}</style></head><body>x<script>y()</script></body>", u"x"},
      {"<p>unclosed <b>bold", u"unclosed bold"},
      {"<h1>T</h1>text<div><p>deep</p></div>end<br>", u"T\ntext\ndeep\nend\n"},
      {"<body>\n<p>a</p>\n  <p>b <i>c</i> </p>\n</body>\n", u"a\nb c"},
  };
  for (const auto& row : cases) {
    const auto text = HtmlReader::read(row.html);
    ASSERT_TRUE(text) << row.html;
    EXPECT_EQ(text->string(), row.text) << row.html;
  }
  EXPECT_FALSE(HtmlReader::read(""));
}

TEST_F(HtmlReaderTest, RendersCharacterStyles) {
  const auto text = HtmlReader::read("n<b>b</b><i>i</i><u>u</u><a href=\"http://x.org/?a&amp;b\">l</a><code>c</code>");
  ASSERT_TRUE(text);
  ASSERT_EQ(text->string(), u"nbiulc");
  EXPECT_EQ(fontAt(*text, 0).postScriptName, u"Sans");
  EXPECT_EQ(fontAt(*text, 1).postScriptName, u"Sans-Bold");
  EXPECT_EQ(fontAt(*text, 2).postScriptName, u"Sans-Italic");
  EXPECT_EQ(*text->attribute(AttributeName::Underline, 3), AttributeValue(int64_t{1}));
  EXPECT_EQ(*text->attribute(AttributeName::Link, 4), AttributeValue(Url{u"http://x.org/?a&b"}));
  EXPECT_EQ(text->attribute(AttributeName::Link, 5), nullptr);
  EXPECT_EQ(fontAt(*text, 5).postScriptName, u"Mono");
}

TEST_F(HtmlReaderTest, KeepsTheTextOfDeepNesting) {
  // 256 levels is where the parser gave up by default; far deeper must not exhaust the stack.
  for (int depth : {255, 256, 300, 100000}) {
    std::string html = "a";
    for (int i = 0; i < depth; ++i) html += "<b>";
    html += "inner";
    for (int i = 0; i < depth; ++i) html += "</b>";
    html += "z";
    const auto text = HtmlReader::read(html);
    ASSERT_TRUE(text) << depth;
    ASSERT_EQ(text->string(), u"ainnerz") << depth;
    EXPECT_EQ(fontAt(*text, 1).postScriptName, u"Sans-Bold") << depth;
    EXPECT_EQ(fontAt(*text, 6).postScriptName, u"Sans") << depth;
  }
  EXPECT_TRUE(HtmlReader::read(std::string("\xff\xfe<b>\0z", 7)));
}

TEST_F(HtmlReaderTest, KeepsATextNodeLargerThanTheParsersDefaultLimit) {
  const std::string body(11 * 1000 * 1000, 'x');
  const auto text = HtmlReader::read("<p>" + body + "</p><p>end</p>");
  ASSERT_TRUE(text);
  EXPECT_EQ(text->length(), static_cast<int64_t>(body.size()) + 4);
}

TEST_F(HtmlReaderTest, TheActionReplacesTheTextWithItsRendering) {
  AttributedString text(u"<b>bold</b>");
  HTMLtoRTFAction().performAction(text);
  EXPECT_EQ(text.string(), u"bold");
  EXPECT_EQ(fontAt(text, 0).postScriptName, u"Sans-Bold");
  AttributedString empty;
  HTMLtoRTFAction().performAction(empty);
  EXPECT_TRUE(empty.empty());
}

}  // namespace
}  // namespace qv::platform
