/*
 * Feeds Word 2003 XML to WordMlReader and compares the text, attributes and document properties it
 * returns. Two tests read hand-written files, so they fix what the markup means without relying on
 * the writer. Round trips through WordMlWriter then check that writing and reading again keeps the
 * attributes. Input that is not such a document must give a failed Result.
 */
#include "platform/WordMlReader.h"

#include <gtest/gtest.h>

#include "platform/OfficeTesting.h"
#include "platform/WordMlWriter.h"

namespace qv::platform {
namespace {

using testing::helvetica;

// Adds nothing to the shared fixture; it gives these tests their own suite name.
class WordMlReaderTest : public testing::OfficeTest {};

TEST_F(WordMlReaderTest, ReadsTextRunPropertiesLinksAndProperties) {
  const std::string file =
      "<?xml version=\"1.0\"?><?mso-application progid=\"Word.Document\"?>"
      "<w:wordDocument xmlns:w=\"http://schemas.microsoft.com/office/word/2003/wordml\" "
      "xmlns:wx=\"http://schemas.microsoft.com/office/word/2003/auxHint\" "
      "xmlns:o=\"urn:schemas-microsoft-com:office:office\">"
      "<o:DocumentProperties><o:Title>T</o:Title><o:Author>A</o:Author><o:Keywords>k1, k2</o:Keywords>"
      "</o:DocumentProperties>"
      "<w:body><wx:sect><w:p><w:r><w:rPr><w:b w:val=\"on\"/></w:rPr><w:t>bold</w:t></w:r>"
      "<w:hlink w:dest=\"https://example.org/\"><w:r><w:t>link</w:t></w:r></w:hlink></w:p>"
      "<w:p><w:pPr><w:jc w:val=\"center\"/></w:pPr><w:r><w:rPr><w:b w:val=\"off\"/><w:u w:val=\"single\"/>"
      "<w:sz w:val=\"20\"/></w:rPr><w:t>small</w:t></w:r></w:p>"
      "<w:sectPr><w:pgSz w:w=\"12240\" w:h=\"15840\"/></w:sectPr></wx:sect></w:body></w:wordDocument>";
  Result<RichTextDocument> read = WordMlReader::read(file);
  ASSERT_TRUE(read.ok()) << read.error().message;
  ParagraphStyle centred;
  centred.alignment = TextAlignment::Center;
  // Font sizes are in half-points, so sz 20 is 10 points, and a run that gives no size gets 12.
  // The paragraph break becomes a newline between paragraphs; the last paragraph ends without one.
  EXPECT_EQ(read->text,
            text({{u"bold", {{AttributeName::Font, helvetica(12, true)}}},
                  {u"link", with(plain(), AttributeName::Link, Url{u"https://example.org/"})},
                  {u"\n", plain()},
                  {u"small", {{AttributeName::Font, helvetica(10)},
                              {AttributeName::Underline, int64_t{1}},
                              {AttributeName::ParagraphStyle, centred}}}}));
  EXPECT_EQ(read->attributes.title, u"T");
  EXPECT_EQ(read->attributes.author, u"A");
  EXPECT_EQ(read->attributes.keywords, (std::vector<String>{u"k1", u"k2"}));
  // Page sizes are in twips, 20 to a point: 12240 / 20 = 612 and 15840 / 20 = 792.
  EXPECT_EQ(read->attributes.paperSize, (Size{612, 792}));
}

TEST_F(WordMlReaderTest, WritesAndReadsBackEveryAttributeItKeeps) {
  expectEveryAttributeRoundTrips<WordMlWriter, WordMlReader>(Size{612, 792});
}

TEST_F(WordMlReaderTest, KeepsSpacingStyleNamesAndIndentsThroughARoundTrip) {
  // Word 2003 names the first-line indent and the font for other characters with hyphens.
  const std::string file =
      "<w:wordDocument xmlns:w=\"http://schemas.microsoft.com/office/word/2003/wordml\">"
      "<w:styles><w:style w:type=\"paragraph\" w:styleId=\"Heading1\"><w:name w:val=\"heading 1\"/>"
      "<w:pPr><w:spacing w:before=\"240\" w:after=\"60\"/></w:pPr></w:style></w:styles><w:body>"
      "<w:p><w:pPr><w:pStyle w:val=\"Heading1\"/></w:pPr><w:r><w:t>Title</w:t></w:r></w:p>"
      "<w:p><w:pPr><w:ind w:left=\"720\" w:first-line=\"360\"/><w:jc w:val=\"both\"/></w:pPr>"
      "<w:r><w:rPr><w:rFonts w:h-ansi=\"Times\"/><w:color w:val=\"0000FF\"/></w:rPr><w:t>body</w:t></w:r></w:p>"
      "</w:body></w:wordDocument>";
  RichTextDocument read = readWith<WordMlReader>(file);
  ParagraphStyle heading;
  // Twips again: 240 / 20 = 12 before and 60 / 20 = 3 after, both taken from the named style,
  // since the paragraph itself gives no spacing.
  heading.paragraphSpacingBefore = 12;
  heading.paragraphSpacing = 3;
  heading.styleName = u"heading 1";
  ParagraphStyle body;
  body.alignment = TextAlignment::Justified;
  body.headIndent = 36;
  // The file measures the first-line indent from the left indent, but this field includes both:
  // 720 / 20 + 360 / 20 = 54.
  body.firstLineHeadIndent = 54;
  EXPECT_EQ(read.text, text({{u"Title\n", with(plain(), AttributeName::ParagraphStyle, heading)},
                             {u"body", {{AttributeName::Font, testing::times(12)},
                                        {AttributeName::Color, Color::rgb(0, 0, 1)},
                                        {AttributeName::ParagraphStyle, body}}}}));
  expectRoundTripsUnchanged<WordMlWriter, WordMlReader>(read);
}

TEST_F(WordMlReaderTest, RefusesWhatIsNotWordXml) {
  // In turn: nothing, a tag cut short, another root element, and the right element name in the
  // wrong namespace.
  for (const char* bytes : {"", "<w:wordDocument", "<html><body/></html>",
                            "<wordDocument xmlns=\"urn:other\"><body/></wordDocument>"}) {
    EXPECT_FALSE(WordMlReader::read(bytes).ok()) << bytes;
  }
}

}  // namespace
}  // namespace qv::platform
