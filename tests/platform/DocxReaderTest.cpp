#include "platform/DocxReader.h"

#include <gtest/gtest.h>

#include "platform/DocxWriter.h"
#include "platform/OfficeTesting.h"

namespace qv::platform {
namespace {

using testing::helvetica;
using testing::package;

constexpr char kContentTypes[] =
    "<Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\"/>";

std::string document(const std::string& body) {
  return "<w:document xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\" "
         "xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\"><w:body>" +
         body + "</w:body></w:document>";
}

class DocxReaderTest : public testing::OfficeTest {
 protected:
  static RichTextDocument read(const std::string& bytes) { return readWith<DocxReader>(bytes); }
  static std::string docx(const std::string& body, std::vector<std::pair<std::string, std::string>> more = {}) {
    std::vector<std::pair<std::string, std::string>> parts = {{"[Content_Types].xml", kContentTypes},
                                                              {"word/document.xml", document(body)}};
    parts.insert(parts.end(), more.begin(), more.end());
    return package(parts);
  }
};

TEST_F(DocxReaderTest, ReadsABoldWordAndACentredParagraph) {
  RichTextDocument read = this->read(docx(
      "<w:p><w:r><w:t xml:space=\"preserve\">a </w:t></w:r><w:r><w:rPr><w:b/></w:rPr><w:t>bold</w:t></w:r>"
      "<w:r><w:t xml:space=\"preserve\"> word</w:t></w:r></w:p>"
      "<w:p><w:pPr><w:jc w:val=\"center\"/></w:pPr><w:r><w:t>centred</w:t></w:r></w:p>"));
  ParagraphStyle centred;
  centred.alignment = TextAlignment::Center;
  EXPECT_EQ(read.text, text({{u"a ", plain()},
                             {u"bold", {{AttributeName::Font, helvetica(12, true)}}},
                             {u" word\n", plain()},
                             {u"centred", with(plain(), AttributeName::ParagraphStyle, centred)}}));
}

TEST_F(DocxReaderTest, WritesAndReadsBackEveryAttributeItKeeps) {
  expectEveryAttributeRoundTrips<DocxWriter, DocxReader>(Size{595, 842});
}

TEST_F(DocxReaderTest, LayersDefaultsStylesAndDirectFormatting) {
  // The paragraph style is bold and based on a red, centred style; the run turns bold off; its
  // character style adds italic; links come from the relationships.
  const std::string styles =
      "<w:styles xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\">"
      "<w:docDefaults><w:rPrDefault><w:rPr><w:rFonts w:ascii=\"Times\"/><w:sz w:val=\"28\"/></w:rPr></w:rPrDefault>"
      "</w:docDefaults>"
      "<w:style w:type=\"paragraph\" w:styleId=\"Base\"><w:pPr><w:jc w:val=\"center\"/></w:pPr>"
      "<w:rPr><w:color w:val=\"FF0000\"/></w:rPr></w:style>"
      "<w:style w:type=\"paragraph\" w:styleId=\"Strong\"><w:basedOn w:val=\"Base\"/><w:rPr><w:b/></w:rPr></w:style>"
      "<w:style w:type=\"character\" w:styleId=\"Em\"><w:rPr><w:i/></w:rPr></w:style>"
      "<w:style w:type=\"paragraph\" w:styleId=\"Loop\"><w:basedOn w:val=\"Loop\"/></w:style>"
      "</w:styles>";
  const std::string relationships =
      "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
      "<Relationship Id=\"rId9\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/hyperlink\" "
      "Target=\"https://example.org/\" TargetMode=\"External\"/></Relationships>";
  RichTextDocument read = this->read(docx(
      "<w:p><w:pPr><w:pStyle w:val=\"Strong\"/></w:pPr>"
      "<w:r><w:t>S</w:t></w:r><w:r><w:rPr><w:rStyle w:val=\"Em\"/><w:b w:val=\"0\"/></w:rPr><w:t>e</w:t></w:r></w:p>"
      "<w:p><w:pPr><w:pStyle w:val=\"Loop\"/></w:pPr><w:hyperlink r:id=\"rId9\"><w:r><w:t>l</w:t></w:r></w:hyperlink>"
      "<w:r><w:instrText>HYPERLINK \"x\"</w:instrText></w:r><w:del><w:r><w:delText>gone</w:delText></w:r></w:del></w:p>",
      {{"word/styles.xml", styles}, {"word/_rels/document.xml.rels", relationships}}));
  ParagraphStyle centred;
  centred.alignment = TextAlignment::Center;
  Font timesBold = testing::times(14);
  timesBold.traits.bold = true;
  Font timesItalic = testing::times(14);
  timesItalic.traits.italic = true;
  Attributes red = {{AttributeName::Color, Color::rgb(1, 0, 0)}, {AttributeName::ParagraphStyle, centred}};
  EXPECT_EQ(read.text, text({{u"S", with(red, AttributeName::Font, timesBold)},
                             {u"e", with(red, AttributeName::Font, timesItalic)},
                             {u"\n", with(red, AttributeName::Font, timesBold)},
                             {u"l", {{AttributeName::Font, testing::times(14)},
                                     {AttributeName::Link, Url{u"https://example.org/"}}}}}));
}

TEST_F(DocxReaderTest, MalformedFilesAreErrorsNeverCrashes) {
  const std::string good = *DocxWriter::write(everyAttribute());
  const std::vector<std::pair<const char*, std::string>> cases = {
      {"empty", ""},
      {"not a zip", "PK\x03\x04 no more"},
      {"truncated to half", good.substr(0, good.size() / 2)},
      {"truncated before the directory's end", good.substr(0, good.size() - 10)},
      {"no main part", package({{"[Content_Types].xml", kContentTypes}})},
      {"main part not XML", package({{"word/document.xml", "<w:document"}})},
      {"main part not a document", package({{"word/document.xml", "<html/>"}})},
  };
  for (const auto& [name, bytes] : cases) {
    EXPECT_FALSE(DocxReader::read(bytes).ok()) << name;
  }
  // Every truncation fails cleanly or reads (never crashes).
  for (size_t size = 0; size < good.size(); size += 37) (void)DocxReader::read(good.substr(0, size));
}

TEST_F(DocxReaderTest, NeverExpandsEntities) {
  // An external entity would read a local file into the text; an internal one could grow it
  // without bound. Both stay unexpanded references: no text.
  const std::string doctype = "<!DOCTYPE d [<!ENTITY file SYSTEM \"file:///etc/passwd\"><!ENTITY big \"xxxxxxxx\">]>";
  RichTextDocument read = this->read(
      package({{"word/document.xml", doctype + document("<w:p><w:r><w:t>a&amp;&file;&big;b</w:t></w:r></w:p>")}}));
  EXPECT_EQ(read.text.string(), u"a&b");
}

}  // namespace
}  // namespace qv::platform
