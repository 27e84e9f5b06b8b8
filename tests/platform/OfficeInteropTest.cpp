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

}  // namespace
}  // namespace qv::platform
