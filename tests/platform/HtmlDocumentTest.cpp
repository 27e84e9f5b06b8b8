/*
 * Tests HtmlDocument in both directions. Some tests write a document and read it back, comparing
 * text, traits, links and title; others read hand-made bytes to pin down how the charset is
 * chosen, how invalid bytes are reported and how the title is kept out of the text. Fonts come
 * from the shared FontManager, which the fixture replaces with a fixed set, so results do not
 * depend on the fonts installed.
 */
#include "platform/HtmlDocument.h"

#include <gtest/gtest.h>

#include "platform/FontManager.h"

namespace qv::platform {
namespace {

class HtmlDocumentTest : public ::testing::Test {
 protected:
  void SetUp() override {
    FontManager::setShared(FontManager::inMemory(
        {{u"Sans", u"Sans", u"Regular", 12, {}}, {u"Sans-Bold", u"Sans", u"Bold", 12, {true, false}},
         {u"Sans-Italic", u"Sans", u"Italic", 12, {false, true}},
         {u"Sans-BoldItalic", u"Sans", u"Bold Italic", 12, {true, true}}, {u"Mono", u"Mono", u"Regular", 12, {}}},
        u"Sans", u"Mono"));
  }
  // The shared manager outlives a test, so the fonts set above are taken out again.
  void TearDown() override { FontManager::setShared(nullptr); }

  // A failed read is recorded and yields an empty document, so the calling test carries on with
  // its own checks. ASSERT macros cannot be used here, as they need a function that returns void.
  static HtmlDocument read(std::string_view bytes) {
    Result<HtmlDocument> document = HtmlDocument::read(bytes);
    EXPECT_TRUE(document) << (document ? "" : document.error().message);
    return document ? std::move(document).value() : HtmlDocument{};
  }
};

TEST_F(HtmlDocumentTest, StylesLinksParagraphsAndTitleSurviveWriteAndRead) {
  const Font regular = FontManager::shared()->userFontOfSize(12);
  const Font bold = FontManager::shared()->convertFontToHaveTrait(regular, {true, false});
  const Font italic = FontManager::shared()->convertFontToHaveTrait(regular, {false, true});
  const Font both = FontManager::shared()->convertFontToHaveTrait(regular, {true, true});
  HtmlDocument document;
  // The title and the link below hold &, <, > and quotes, which must be escaped in the markup and
  // restored on reading.
  document.title = u"Notes & <drafts> \u00e9";
  AttributedString& text = document.text;
  text.append(u"plain ", {{AttributeName::Font, regular}});
  text.append(u"bold", {{AttributeName::Font, bold}});
  text.append(u" ", {{AttributeName::Font, regular}});
  text.append(u"italic", {{AttributeName::Font, italic}});
  text.append(u"\n\nsecond \u20ac ", {{AttributeName::Font, regular}});
  text.append(u"link", {{AttributeName::Font, both}, {AttributeName::Link, Url{u"https://x.org/?a=1&b=\"2\""}}});
  text.append(u"\nthird", {{AttributeName::Font, regular}});

  const HtmlDocument back = read(document.write());
  EXPECT_EQ(back.title, document.title);
  // The loop below uses one index for both texts, so it needs them to be equal.
  ASSERT_EQ(back.text.string(), text.string());
  for (int64_t index = 0; index < text.length(); ++index) {
    // Compares the traits alone, not the face name or size.
    const Font& expected = std::get<Font>(*text.attribute(AttributeName::Font, index));
    const Font& actual = std::get<Font>(*back.text.attribute(AttributeName::Font, index));
    EXPECT_EQ(actual.traits.bold, expected.traits.bold) << index;
    EXPECT_EQ(actual.traits.italic, expected.traits.italic) << index;
    const AttributeValue* link = back.text.attribute(AttributeName::Link, index);
    const AttributeValue* expectedLink = text.attribute(AttributeName::Link, index);
    // A link must be on both sides or on neither, so one that spreads to neighbouring characters
    // fails as well.
    ASSERT_EQ(link == nullptr, expectedLink == nullptr) << index;
    if (link != nullptr) {
      EXPECT_EQ(*link, *expectedLink) << index;
    }
  }
}

TEST_F(HtmlDocumentTest, LineBreaksComeBackOnce) {
  // A final line break used to come back as two: its empty paragraph's <br> was read as one more.
  for (const StringView text : {u"", u"\n", u"a", u"a\n", u"a\n\n", u"\n\na", u"a\n\nb\n\n", u"a\nb\n"}) {
    HtmlDocument document{AttributedString(String(text)), u""};
    EXPECT_EQ(read(document.write()).text.string(), text) << toUtf8(text);
  }
}

TEST_F(HtmlDocumentTest, WritesUtf8WithACharsetMeta) {
  HtmlDocument document{AttributedString(u"\u00e9"), u""};
  const std::string html = document.write();
  EXPECT_NE(html.find("<meta charset=\"utf-8\">"), std::string::npos);
  // The character is written as its two UTF-8 bytes, not as an entity.
  EXPECT_NE(html.find("\xC3\xA9"), std::string::npos);
  EXPECT_EQ(html.find("<title>"), std::string::npos);  // no title, no element
}

// A byte order mark or a usable meta declaration decides the charset; otherwise the bytes are read
// as UTF-8. Declarations of UTF-16, UTF-32 or ibm037 are ignored: a meta tag readable as ASCII
// cannot stand in such a text. An unknown charset is ignored too, and so is a meta that only has
// "charset" as its name.
TEST_F(HtmlDocumentTest, ReadsTheCharsetOfTheByteOrderMarkOrTheMeta) {
  // With the comment marks, this puts the meta tag at byte 1107. If it were still honoured, C3 A9
  // would read as two Latin 1 characters instead of one é.
  const std::string late(1100, ' ');
  const struct {
    std::string bytes;
    String text;
  } cases[] = {
      {"caf\xC3\xA9", u"caf\u00e9"},
      {"\xEF\xBB\xBF<p>caf\xC3\xA9</p>", u"caf\u00e9"},
      {std::string("\xFF\xFE<\0p\0>\0\xE9\0\xAC\x20", 12), u"\u00e9\u20ac"},
      {std::string("\xFE\xFF\0<\0p\0>\0\xE9\x20\xAC", 12), u"\u00e9\u20ac"},
      {"<meta charset=\"windows-1251\"><p>\xCF\xF0\xE8</p>", u"\u041f\u0440\u0438"},
      {"<META HTTP-EQUIV=\"Content-Type\" CONTENT=\"text/html; charset=ISO-8859-1\"><p>\xE9\x80</p>",
       u"\u00e9\u20ac"},  // read as windows-1252, as browsers do
      {"<meta charset='Shift_JIS'>\x93\xFA\x96\x7B", u"\u65e5\u672c"},
      {"<meta charset=\"no-such-charset\">caf\xC3\xA9", u"caf\u00e9"},
      {"<meta charset=\"utf-16\">caf\xC3\xA9", u"caf\u00e9"},
      {"<meta charset=\"UTF-32BE\">caf\xC3\xA9", u"caf\u00e9"},
      {"<meta charset=\"ibm037\">caf\xC3\xA9", u"caf\u00e9"},
      {"<meta name=\"charset\" content=\"x\">caf\xC3\xA9", u"caf\u00e9"},
      {"<!--" + late + "--><meta charset=\"iso-8859-1\">caf\xC3\xA9", u"caf\u00e9"},  // past the scanned bytes
      // The declaration decides the reading; libxml2 does not switch charsets halfway.
      {"<html><head><meta charset=\"iso-8859-1\"></head><body>\xE9</body></html>", u"\u00e9"},
  };
  for (const auto& row : cases) EXPECT_EQ(read(row.bytes).text.string(), row.text) << row.bytes;
}

// Offsets count from the start of the input, including the mark and markup, and point at the first
// byte of the bad character. After the 3-byte UTF-8 mark and "ab", the cut-off C3 is at byte 5.
// The shift_jis tag takes 26 bytes and one good character 2, so the bad pair starts at 28. In
// UTF-16, a lone low surrogate and a leftover single byte are both errors.
TEST_F(HtmlDocumentTest, BytesInvalidInTheCharsetFailWithTheirOffset) {
  const struct {
    std::string bytes;
    std::string message;
  } cases[] = {
      {"ab\xFF" "cd", "The HTML is not valid UTF-8 text at byte 2"},
      {"\xEF\xBB\xBF" "ab\xC3", "The HTML is not valid UTF-8 text at byte 5"},
      {"<meta charset=\"shift_jis\">\x93\xFA\x85\xFF", "The HTML is not valid shift_jis text at byte 28"},
      {std::string("\xFF\xFE" "a\0\0\xDC", 6), "The HTML is not valid UTF-16LE text at byte 4"},
      {std::string("\xFF\xFE" "a\0b", 5), "The HTML is not valid UTF-16LE text at byte 4"},
  };
  for (const auto& row : cases) {
    const Result<HtmlDocument> document = HtmlDocument::read(row.bytes);
    ASSERT_FALSE(document) << row.bytes;
    EXPECT_EQ(document.error().message, row.message);
  }
}

// Whitespace in the title is trimmed and collapsed and entities are decoded. The first title wins,
// and a later one appears neither in the title nor in the text. Empty or blank input is a valid,
// empty document.
TEST_F(HtmlDocumentTest, ReadsTheTitleApartFromTheText) {
  const struct {
    std::string bytes;
    String title;
    String text;
  } cases[] = {
      {"<html><head><title>\n  Two\t words &amp; more </title></head><body>x</body></html>", u"Two words & more", u"x"},
      {"<title>first</title><p>x</p><title>second</title>", u"first", u"x"},
      {"<p>no title</p>", u"", u"no title"},
      {"", u"", u""},
      {" \n\t", u"", u""},
  };
  for (const auto& row : cases) {
    const HtmlDocument document = read(row.bytes);
    EXPECT_EQ(document.title, row.title) << row.bytes;
    EXPECT_EQ(document.text.string(), row.text) << row.bytes;
  }
}

}  // namespace
}  // namespace qv::platform
