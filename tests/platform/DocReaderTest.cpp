#include "platform/DocReader.h"

#include <gtest/gtest.h>

#include "platform/FileIO.h"

namespace qv::platform {
namespace {

TEST(DocReader, ReadsTheParagraphsOfAWordDocument) {
  if (DocReader::defaultExtractor().empty()) GTEST_SKIP() << "catdoc is not installed";
  std::optional<std::string> bytes = readFile(QV_FIXTURE_DIR "/documents/two-paragraphs.doc");
  ASSERT_TRUE(bytes);
  Result<RichTextDocument> read = DocReader::read(*bytes, DocReader::defaultExtractor());
  ASSERT_TRUE(read.ok()) << read.error().message;
  EXPECT_EQ(read->text.string(), u"Hello café world\nSecond paragraph");
}

TEST(DocReader, RefusesOtherBytesAndReportsAFailingExtractor) {
  // Plain text is never shown as a Word document's text, and the extractor is not even started.
  EXPECT_FALSE(DocReader::read("just text", "/nonexistent").ok());
  const std::string header = "\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1 and then nothing";
  Result<RichTextDocument> missing = DocReader::read(header, "/nonexistent/catdoc");
  ASSERT_FALSE(missing.ok());
  EXPECT_EQ(missing.error().message, "The text extractor for Word documents could not start.");
  if (DocReader::defaultExtractor().empty()) return;
  EXPECT_FALSE(DocReader::read(header, DocReader::defaultExtractor()).ok());  // a damaged compound file
}

}  // namespace
}  // namespace qv::platform
