// Our DOCX and ODT against another word processor's: LibreOffice converts what we write to HTML,
// and HTML to DOCX and ODT that we read. Skipped where LibreOffice is not installed.
#include <gtest/gtest.h>

#include "platform/DocxReader.h"
#include "platform/DocxWriter.h"
#include "platform/LibreOfficeTesting.h"
#include "platform/OdtReader.h"
#include "platform/OdtWriter.h"

namespace qv::platform {
namespace {

class OfficeInteropTest : public testing::LibreOfficeTest {};

TEST_F(OfficeInteropTest, LibreOfficeReadsOurDocxAndOdt) {
  Result<std::string> docx = DocxWriter::write(markedWords());
  ASSERT_TRUE(docx.ok());
  expectMarkedWords(convert("ours.docx", *docx, "html"));
  Result<std::string> odt = OdtWriter::write(markedWords());
  ASSERT_TRUE(odt.ok());
  expectMarkedWords(convert("ours.odt", *odt, "html"));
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

}  // namespace
}  // namespace qv::platform
