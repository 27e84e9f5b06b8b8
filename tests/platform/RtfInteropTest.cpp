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

TEST_F(RtfInteropTest, WeReadLibreOfficesStylesColoursLinksAndAlignment) {
  std::string rtf = convert("theirs.html", theirMarkedWords(), "rtf", {"--infilter=HTML (StarWriter)"});
  auto document = RtfReader::read(rtf);
  ASSERT_TRUE(document.ok()) << rtf;
  expectReadMarkedWords(document->text);
}

}  // namespace
}  // namespace qv::platform
