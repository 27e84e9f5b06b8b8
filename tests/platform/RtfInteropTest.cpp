// Our RTF against another word processor's: LibreOffice converts what we write to HTML, and HTML to
// RTF that we read. Skipped where LibreOffice is not installed.
#include <gtest/gtest.h>

#include <string>

#include "platform/LibreOfficeTesting.h"
#include "platform/RtfReader.h"
#include "platform/RtfWriter.h"

namespace qv::platform {
namespace {

class RtfInteropTest : public testing::LibreOfficeTest {};

TEST_F(RtfInteropTest, LibreOfficeReadsOurStylesColoursLinksAndAlignment) {
  expectMarkedWords(convert("ours.rtf", RtfWriter::write(markedWords()), "html"));
}

// LibreOffice finds the font by the family the table names, and shows the face by \b.
TEST_F(RtfInteropTest, LibreOfficeShowsOurBoldFaceAsTheBoldOfItsFamily) {
  const AttributedString bold = text({{u"serifword", {{AttributeName::Font, testing::dejaVuSerif(true)}}}});
  const std::string html = toUtf8(lowercase(fromUtf8(convert("font.rtf", RtfWriter::write(bold), "html"))));
  EXPECT_TRUE(testing::marked(html, "face=\"dejavu serif", "serifword")) << html;
  EXPECT_TRUE(testing::marked(html, "<b>", "serifword")) << html;
  EXPECT_EQ(html.find("dejavuserif-bold"), std::string::npos) << html;
}

TEST_F(RtfInteropTest, WeReadLibreOfficesStylesColoursLinksAndAlignment) {
  std::string rtf = convert("theirs.html", theirMarkedWords(), "rtf", {"--infilter=HTML (StarWriter)"});
  auto document = RtfReader::read(rtf);
  ASSERT_TRUE(document.ok()) << rtf;
  expectReadMarkedWords(document->text);
}

}  // namespace
}  // namespace qv::platform
