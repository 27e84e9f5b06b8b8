/*
 * Tests how HtmlReader turns HTML into attributed text: its layout, its character styles, and its
 * endurance on very deep or very large input. Short snippets pin down single rules, while
 * clipboard fixtures are checked through a table of Look rows that expectLooks compares with the
 * rendered runs. The last test goes through HTMLtoRTFAction, which puts the rendering in place of
 * the source text. The fixture installs a fixed set of fonts, because tags and CSS are resolved to
 * faces of the shared FontManager.
 */
#include "platform/HtmlReader.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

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

  // The index must lie in the text and carry a font, since the attribute is dereferenced
  // unchecked.
  static const Font& fontAt(const AttributedString& text, int64_t index) {
    return std::get<Font>(*text.attribute(AttributeName::Font, index));
  }

  // A clipboard's HTML, read.
  static AttributedString readFixture(const char* name) {
    std::ifstream file(std::string(QV_FIXTURE_DIR "/html/") + name, std::ios::binary);
    // The extra parentheses keep this from being parsed as a function declaration.
    const std::string html((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    std::optional<AttributedString> text = HtmlReader::read(html);
    // A missing file fails here too: it gives an empty string, for which read returns nothing.
    EXPECT_TRUE(text) << name;
    return text.value_or(AttributedString());
  }
};

// What a run of the rendered text should carry: its font's face and size, its colours, its lines.
struct Look {
  const char16_t* words;
  const char16_t* face;
  double points;
  // An empty colour means that the run must have no such attribute, not that any colour will do.
  std::optional<Color> color;
  std::optional<Color> background;
  bool underline = false;
  bool strikethrough = false;
};

// Looks up the first occurrence of the words and checks the attributes at its first character
// only. The words must therefore be chosen so that their first occurrence is the run meant: "bold"
// has to come before "not bold" in the text.
void expectLooks(const AttributedString& text, std::initializer_list<Look> looks) {
  for (const Look& look : looks) {
    const size_t found = text.string().find(look.words);
    // Leaves this helper only; the calling test goes on.
    ASSERT_NE(found, String::npos) << toUtf8(look.words) << " in " << toUtf8(text.string());
    const int64_t at = static_cast<int64_t>(found);
    const Font& font = std::get<Font>(*text.attribute(AttributeName::Font, at));
    EXPECT_EQ(font.postScriptName, look.face) << toUtf8(look.words);
    EXPECT_NEAR(font.pointSize, look.points, 0.01) << toUtf8(look.words);
    // Turns a missing attribute into an empty optional, so that it compares directly with the row.
    auto colorAt = [&](const String& name) -> std::optional<Color> {
      const AttributeValue* value = text.attribute(name, at);
      return value ? std::optional<Color>(std::get<Color>(*value)) : std::nullopt;
    };
    EXPECT_EQ(colorAt(AttributeName::Color), look.color) << toUtf8(look.words);
    EXPECT_EQ(colorAt(AttributeName::BackgroundColor), look.background) << toUtf8(look.words);
    // Only the presence of the line attributes counts here, not their value.
    EXPECT_EQ(text.attribute(AttributeName::Underline, at) != nullptr, look.underline) << toUtf8(look.words);
    EXPECT_EQ(text.attribute(AttributeName::Strikethrough, at) != nullptr, look.strikethrough) << toUtf8(look.words);
  }
}

// Scales the usual 0 to 255 components to 0 to 1; dividing by 255.0 avoids integer division.
Color rgb255(int red, int green, int blue, double alpha = 1) { return Color::rgb(red / 255.0, green / 255.0, blue / 255.0, alpha); }

// Blocks are separated by one line break, however deeply they nest: "text<div><p>deep" gives a
// single break. Whitespace between blocks vanishes, but an explicit br at the end stays as a line
// break. List items start with a bullet and a tab, and table cells are separated by a tab.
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
  // Empty input gives nothing here, while HtmlDocument::read gives an empty document for it.
  EXPECT_FALSE(HtmlReader::read(""));
}

TEST_F(HtmlReaderTest, RendersCharacterStyles) {
  const auto text = HtmlReader::read("n<b>b</b><i>i</i><u>u</u><a href=\"http://x.org/?a&amp;b\">l</a><code>c</code>");
  ASSERT_TRUE(text);
  // The checks below rely on these positions: n is 0, b 1, i 2, u 3, l 4 and c 5.
  ASSERT_EQ(text->string(), u"nbiulc");
  EXPECT_EQ(fontAt(*text, 0).postScriptName, u"Sans");
  EXPECT_EQ(fontAt(*text, 1).postScriptName, u"Sans-Bold");
  EXPECT_EQ(fontAt(*text, 2).postScriptName, u"Sans-Italic");
  EXPECT_EQ(*text->attribute(AttributeName::Underline, 3), AttributeValue(int64_t{1}));
  EXPECT_EQ(*text->attribute(AttributeName::Link, 4), AttributeValue(Url{u"http://x.org/?a&b"}));
  // The link must end with its element and not run on into the code.
  EXPECT_EQ(text->attribute(AttributeName::Link, 5), nullptr);
  EXPECT_EQ(fontAt(*text, 5).postScriptName, u"Mono");
}

TEST_F(HtmlReaderTest, RendersTheInlineCssOfABrowsersClipboard) {
  const AttributedString text = readFixture("chromium-clipboard.html");
  const Color ink = rgb255(32, 33, 36);
  const Color white = rgb255(255, 255, 255);
  // CSS pixels become points at three quarters, so 16 px is 12 points, and 1.5em of that is 18.
  // Rows that leave out the last flags require that there is no underline or strikethrough.
  expectLooks(text, {
                        {u"Plain words", u"Sans", 12, ink, white},  // 16 px
                        {u"red words", u"Sans", 12, rgb255(255, 0, 0), white},
                        {u"bold", u"Sans-Bold", 12, ink, white},
                        {u"heavy", u"Sans-Bold", 12, ink, white},
                        {u"italic", u"Sans-Italic", 12, ink, white},
                        {u"underlined", u"Sans", 12, ink, white, true},
                        {u"struck", u"Sans", 12, ink, white, false, true},
                        {u"code()", u"Mono", 10, ink, white},
                        {u"named mono", u"Mono", 18, ink, white},  // 1.5em
                        {u"not bold", u"Sans", 12, ink, white},
                        // A transparent colour shows the one it covers.
                        {u"highlighted", u"Sans", 12, ink, rgb255(255, 255, 0, 0.5)},
                    });
}

TEST_F(HtmlReaderTest, RendersTheFontElementsOfAnOfficeSuitesClipboard) {
  const AttributedString text = readFixture("libreoffice-clipboard.html");
  // The empty colours check that no default black or white is added where the source sets none.
  expectLooks(text, {
                        {u"Red words", u"Sans", 12, rgb255(255, 0, 0), std::nullopt},
                        {u"blue words", u"Sans", 12, rgb255(0, 0, 255), std::nullopt},
                        {u"bold", u"Sans-Bold", 12, std::nullopt, std::nullopt},
                        {u"underlined", u"Sans", 12, std::nullopt, std::nullopt, true},
                        // "Liberation Mono" is not installed: "monospace" is the fixed-pitch font.
                        {u"mono run", u"Mono", 10, std::nullopt, std::nullopt},
                        {u"highlighted", u"Sans", 12, std::nullopt, rgb255(255, 255, 0)},
                        {u"large mono", u"Mono", 13.5, std::nullopt, std::nullopt},
                    });
}

TEST_F(HtmlReaderTest, KeepsTheTextOfDeepNesting) {
  // 256 levels is where the parser gave up by default; far deeper must not exhaust the stack.
  for (int depth : {255, 256, 300, 100000}) {
    // Builds "a", then "inner" inside the given number of b elements, then "z".
    std::string html = "a";
    for (int i = 0; i < depth; ++i) html += "<b>";
    html += "inner";
    for (int i = 0; i < depth; ++i) html += "</b>";
    html += "z";
    const auto text = HtmlReader::read(html);
    ASSERT_TRUE(text) << depth;
    ASSERT_EQ(text->string(), u"ainnerz") << depth;
    EXPECT_EQ(fontAt(*text, 1).postScriptName, u"Sans-Bold") << depth;
    // Index 6 is the "z" after the last closing tag; it is regular only if all the levels were
    // closed again.
    EXPECT_EQ(fontAt(*text, 6).postScriptName, u"Sans") << depth;
  }
  // The mark announces UTF-16, but five bytes follow it, an odd number. The reader must still
  // return a text, although HtmlDocument::read refuses an odd byte at the end.
  EXPECT_TRUE(HtmlReader::read(std::string("\xff\xfe<b>\0z", 7)));
}

TEST_F(HtmlReaderTest, KeepsATextNodeLargerThanTheParsersDefaultLimit) {
  const std::string body(11 * 1000 * 1000, 'x');
  const auto text = HtmlReader::read("<p>" + body + "</p><p>end</p>");
  ASSERT_TRUE(text);
  // The four extra characters are the line break between the paragraphs and "end", so nothing of
  // the 11 million was cut.
  EXPECT_EQ(text->length(), static_cast<int64_t>(body.size()) + 4);
}

TEST_F(HtmlReaderTest, TheActionReplacesTheTextWithItsRendering) {
  AttributedString text(u"<b>bold</b>");
  HTMLtoRTFAction().performAction(text);
  EXPECT_EQ(text.string(), u"bold");
  EXPECT_EQ(fontAt(text, 0).postScriptName, u"Sans-Bold");
  AttributedString empty;
  // Reading empty HTML gives nothing, so the action has to cope with that and leave the text
  // empty.
  HTMLtoRTFAction().performAction(empty);
  EXPECT_TRUE(empty.empty());
}

}  // namespace
}  // namespace qv::platform
