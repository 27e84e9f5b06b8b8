// Our DOCX, ODT and Word 2003 XML against another word processor's: LibreOffice converts what we
// write to HTML, and HTML to DOCX and ODT that we read; binary Word goes both ways through it.
// Skipped where LibreOffice is not installed.
#include <gtest/gtest.h>

#include "platform/DocReader.h"
#include "platform/DocWriter.h"
#include "platform/DocxReader.h"
#include "platform/DocxWriter.h"
#include "platform/LibreOfficeTesting.h"
#include "platform/OdtReader.h"
#include "platform/OdtWriter.h"
#include "platform/OfficeConverter.h"
#include "platform/PictureFormat.h"
#include "platform/WordMlReader.h"
#include "platform/WordMlWriter.h"

namespace qv::platform {
namespace {

class OfficeInteropTest : public testing::LibreOfficeTest {
 protected:
  // A heading of 12 points before and 6 after, then a paragraph with a bold word and a 4x2 PNG
  // shown at 30 by 15 points.
  static AttributedString styledWithPicture() {
    ParagraphStyle heading;
    heading.paragraphSpacingBefore = 12;
    heading.paragraphSpacing = 6;
    heading.styleName = u"Heading 1";
    static constexpr uint8_t kPng[] = {
        0x89, 0x50, 0x4E, 0x47, 0x0D, 0x0A, 0x1A, 0x0A, 0x00, 0x00, 0x00, 0x0D, 0x49, 0x48, 0x44, 0x52, 0x00,
        0x00, 0x00, 0x04, 0x00, 0x00, 0x00, 0x02, 0x08, 0x02, 0x00, 0x00, 0x00, 0xF0, 0xCA, 0xEA, 0x34, 0x00,
        0x00, 0x00, 0x10, 0x49, 0x44, 0x41, 0x54, 0x78, 0x9C, 0x63, 0xF8, 0xCF, 0xC0, 0x00, 0x47, 0x0C, 0xC8,
        0x1C, 0x00, 0x6F, 0xAA, 0x07, 0xF9, 0x80, 0xDC, 0x00, 0x28, 0x00, 0x00, 0x00, 0x00, 0x49, 0x45, 0x4E,
        0x44, 0xAE, 0x42, 0x60, 0x82};
    Attachment picture{u"dot.png", u"", std::vector<uint8_t>(std::begin(kPng), std::end(kPng)), Size{30, 15}};
    return text({{u"Title\n", with(plain(), AttributeName::ParagraphStyle, heading)},
                 {u"a ", plain()},
                 {u"bold", {{AttributeName::Font, testing::helvetica(12, true)}}},
                 {u" ", plain()},
                 {u"\uFFFC", with(plain(), AttributeName::Attachment, picture)}});
  }
};

TEST_F(OfficeInteropTest, LibreOfficeReadsOurDocxAndOdt) {
  Result<std::string> docx = DocxWriter::write(markedWords());
  ASSERT_TRUE(docx.ok());
  expectMarkedWords(convert("ours.docx", *docx, "html"));
  Result<std::string> odt = OdtWriter::write(markedWords());
  ASSERT_TRUE(odt.ok());
  expectMarkedWords(convert("ours.odt", *odt, "html"));
}

// LibreOffice's import of Word 2003 XML keeps no formatting (not even of the files it writes), so
// only our words and link can be checked on that way. Its export drops the spaces between runs and
// nests a link's run in another (which Word's schema has no place for), so of its file we check
// the formatting its character and paragraph styles give.
TEST_F(OfficeInteropTest, LibreOfficeOpensOurWordXmlAndWeReadItsOwn) {
  Result<std::string> ours = WordMlWriter::write(markedWords());
  ASSERT_TRUE(ours.ok());
  const std::string html = toUtf8(lowercase(fromUtf8(convert("ours.xml", *ours, "html"))));
  EXPECT_TRUE(testing::marked(html, "<a href=\"https://example.org/page\"", "linkword")) << html;
  for (const char* word : {"plain", "boldword", "italicword", "redword", "markedword", "centredword"}) {
    EXPECT_NE(html.find(word), std::string::npos) << word << " in " << html;
  }

  // Its export fails on the properties a head's meta elements give.
  std::string headless = theirMarkedWords();
  const size_t head = headless.find("<head>");
  headless.erase(head, headless.find("</head>") + 7 - head);
  Result<RichTextDocument> theirs = WordMlReader::read(
      convert("theirs.html", headless, "xml:MS Word 2003 XML", {"--infilter=HTML (StarWriter)"}));
  ASSERT_TRUE(theirs.ok()) << theirs.error().message;
  const AttributedString& read = theirs->text;
  EXPECT_FALSE(fontOfWord(read, u"plain").traits.bold);
  EXPECT_TRUE(fontOfWord(read, u"bold").traits.bold);
  EXPECT_TRUE(fontOfWord(read, u"italic").traits.italic);
  const AttributeValue* red = read.attribute(AttributeName::Color, wordAt(read, u"red"));
  ASSERT_NE(red, nullptr);
  EXPECT_EQ(std::get<Color>(*red), Color::rgb(1, 0, 0));
  const AttributeValue* centred = read.attribute(AttributeName::ParagraphStyle, wordAt(read, u"centred"));
  ASSERT_NE(centred, nullptr);
  EXPECT_EQ(std::get<ParagraphStyle>(*centred).alignment, TextAlignment::Center);
}

TEST_F(OfficeInteropTest, WeReadLibreOfficesDocxAndOdt) {
  Result<RichTextDocument> docx =
      DocxReader::read(convert("theirs.html", theirMarkedWords(), "docx", {"--infilter=HTML (StarWriter)"}));
  ASSERT_TRUE(docx.ok()) << docx.error().message;
  expectReadMarkedWords(docx->text);
  Result<RichTextDocument> odt =
      OdtReader::read(convert("theirs.html", theirMarkedWords(), "odt", {"--infilter=HTML (StarWriter)"}));
  ASSERT_TRUE(odt.ok()) << odt.error().message;
  expectReadMarkedWords(odt->text);
}

TEST_F(OfficeInteropTest, TabStopsStayInPlaceThroughLibreOffice) {
  // DOCX places stops from the page's margin, ODT from the paragraph's: an indented paragraph
  // shows whether both sides count alike. Each of our files comes back in the other format.
  ParagraphStyle indented;
  indented.headIndent = 36;
  indented.firstLineHeadIndent = 36;
  indented.tabStops = {{72, TextAlignment::Left}, {144, TextAlignment::Center}, {216, TextAlignment::Right}};
  const AttributedString original = text({{u"a\tb\tc\td", with(plain(), AttributeName::ParagraphStyle, indented)}});
  auto expectStops = [&](const Result<RichTextDocument>& read) {
    ASSERT_TRUE(read.ok()) << read.error().message;
    const AttributeValue* style = read->text.attribute(AttributeName::ParagraphStyle, 0);
    ASSERT_NE(style, nullptr);
    const std::vector<TextTab>& stops = std::get<ParagraphStyle>(*style).tabStops;
    ASSERT_EQ(stops.size(), indented.tabStops.size());
    for (size_t i = 0; i < stops.size(); ++i) {
      EXPECT_NEAR(stops[i].location, indented.tabStops[i].location, 0.1) << i;  // they keep hundredths of a mm
      EXPECT_EQ(stops[i].alignment, indented.tabStops[i].alignment) << i;
    }
  };
  expectStops(OdtReader::read(convert("ours.docx", *DocxWriter::write(original), "odt")));
  expectStops(DocxReader::read(convert("ours.odt", *OdtWriter::write(original), "docx")));
}

// What a word processor's file of styledWithPicture() must give back: the heading's style name
// and spacing, the bold word and the picture at its size.
void expectStyledWithPicture(const Result<RichTextDocument>& read) {
  ASSERT_TRUE(read.ok()) << read.error().message;
  const AttributedString& text = read->text;
  ASSERT_EQ(text.string().substr(0, 6), u"Title\n");
  const AttributeValue* style = text.attribute(AttributeName::ParagraphStyle, 0);
  ASSERT_NE(style, nullptr);
  EXPECT_EQ(std::get<ParagraphStyle>(*style).styleName, u"Heading 1");
  EXPECT_NEAR(std::get<ParagraphStyle>(*style).paragraphSpacingBefore, 12, 0.1);
  EXPECT_NEAR(std::get<ParagraphStyle>(*style).paragraphSpacing, 6, 0.1);
  const size_t bold = text.string().find(u"bold");
  ASSERT_NE(bold, String::npos);
  EXPECT_TRUE(std::get<Font>(*text.attribute(AttributeName::Font, static_cast<int64_t>(bold))).traits.bold);
  const size_t at = text.string().find(AttachmentCharacter);
  ASSERT_NE(at, String::npos);
  const AttributeValue* attachment = text.attribute(AttributeName::Attachment, static_cast<int64_t>(at));
  ASSERT_NE(attachment, nullptr);
  const Attachment& picture = std::get<Attachment>(*attachment);
  ASSERT_TRUE(picture.displaySize);
  EXPECT_NEAR(picture.displaySize->width, 30, 0.5);
  EXPECT_NEAR(picture.displaySize->height, 15, 0.5);
  std::optional<Pixels> pixels = picturePixels(picture.contents);
  ASSERT_TRUE(pixels);
  EXPECT_EQ(pixels->width, 4u);
}

TEST_F(OfficeInteropTest, PicturesSpacingAndStyleNamesSurviveLibreOffice) {
  expectStyledWithPicture(DocxReader::read(convert("ours.docx", *DocxWriter::write(styledWithPicture()), "docx")));
  Result<RichTextDocument> odt = OdtReader::read(convert("ours.odt", *OdtWriter::write(styledWithPicture()), "odt"));
  ASSERT_TRUE(odt.ok()) << odt.error().message;
  EXPECT_NE(odt->text.string().find(AttachmentCharacter), String::npos);
}

TEST_F(OfficeInteropTest, BinaryWordIsWrittenAndReadThroughLibreOffice) {
  Result<std::string> doc = DocWriter::write(styledWithPicture());
  ASSERT_TRUE(doc.ok()) << doc.error().message;
  EXPECT_TRUE(doc->starts_with("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1"));
  expectStyledWithPicture(DocReader::read(*doc));
}

TEST_F(OfficeInteropTest, ListsStayListsThroughLibreOffice) {
  const AttributedString original = text({{u"1.\tone\n2.\ttwo\n\u2022\tdot\nend", plain()}});
  for (const auto& [name, written] : {std::pair{"ours.docx", DocxWriter::write(original)},
                                      std::pair{"ours.odt", OdtWriter::write(original)}}) {
    ASSERT_TRUE(written.ok());
    const std::string html = toUtf8(lowercase(fromUtf8(convert(name, *written, "html"))));
    EXPECT_TRUE(testing::marked(html, "<ol>", "one")) << html;
    EXPECT_TRUE(testing::marked(html, "<ul>", "dot")) << html;
    EXPECT_EQ(html.find(">1."), std::string::npos) << html;  // the list numbers the items
  }
  Result<RichTextDocument> docx = DocxReader::read(convert("again.docx", *DocxWriter::write(original), "docx"));
  ASSERT_TRUE(docx.ok()) << docx.error().message;
  EXPECT_EQ(docx->text.string(), original.string());
  Result<RichTextDocument> odt = OdtReader::read(convert("again.odt", *OdtWriter::write(original), "odt"));
  ASSERT_TRUE(odt.ok()) << odt.error().message;
  EXPECT_EQ(odt->text.string(), original.string());
}

TEST_F(OfficeInteropTest, TheConverterReportsWhatFails) {
  EXPECT_EQ(OfficeConverter::convert({"x", "doc", "MS Word 97"}, "docx", "docx", "").error().message,
            "LibreOffice's converter soffice is not installed.");
  EXPECT_EQ(OfficeConverter::convert({"x", "doc", "MS Word 97"}, "docx", "docx", "/nonexistent/soffice").error().message,
            "LibreOffice's converter could not start.");
  // A damaged Word document is no document, never its bytes taken for text.
  const std::string damaged = "\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1 and then nothing";
  EXPECT_FALSE(OfficeConverter::convert({damaged, "doc", "MS Word 97"}, "docx", "docx").ok());
  EXPECT_FALSE(DocReader::read(damaged).ok());
}

}  // namespace
}  // namespace qv::platform
