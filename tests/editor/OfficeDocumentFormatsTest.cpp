// The word-processor formats in the document format table: which can be saved, and that a file
// written through the table reads back through it.
#include "editor/document/OfficeDocumentFormats.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "platform/FileIO.h"
#include "platform/FontManager.h"
#include "platform/OfficeConverter.h"

namespace qv::editor {
namespace {

TEST(OfficeDocumentFormats, WritesAndReadsDocxOdtWordXmlAndMacText) {
  // Binary Word is saved where LibreOffice can convert it.
  EXPECT_EQ(TextDocumentFormats::format(kTypeWordDoc)->write != nullptr,
            !platform::OfficeConverter::defaultProgram().empty());

  QTemporaryDir folder;
  const std::filesystem::path root = folder.path().toStdString();
  DocumentContents contents;
  Font bold = platform::FontManager::shared()->userFontOfSize(12);
  // The bold trait shows whether character attributes survive the round trip, and the é whether
  // the text encoding does.
  bold.traits.bold = true;
  contents.text = AttributedString(u"café", {{AttributeName::Font, bold}});
  contents.attributes.title = u"T";
  for (StringView type : {kTypeOfficeOpenXML, kTypeOpenDocumentText, kTypeWordML}) {
    const TextDocumentFormat* format = TextDocumentFormats::format(type);
    ASSERT_NE(format, nullptr);
    // Naming each file after its type keeps the three apart in one folder.
    const std::filesystem::path file = root / toUtf8(type);
    ASSERT_TRUE(format->write(file, contents).ok());
    Result<DocumentContents> read = format->read(file, platform::TextEncodings::NoEncoding);
    ASSERT_TRUE(read.ok()) << read.error().message;
    EXPECT_EQ(read->text.string(), u"café");
    EXPECT_TRUE(std::get<Font>(*read->text.attribute(AttributeName::Font, 0)).traits.bold);
    EXPECT_EQ(read->attributes.title, u"T");
    EXPECT_FALSE(read->converted);
  }

  // The byte 8E is é in Mac Roman, and a lone CR is the classic Mac line break. The write returns
  // an error, so false means success.
  ASSERT_FALSE(platform::writeFileAtomically(root / "mac.txt", std::string_view("caf\x8E\rend")));
  const TextDocumentFormat* mac = TextDocumentFormats::format(kTypeMacSimpleText);
  Result<DocumentContents> read = mac->read(root / "mac.txt", platform::TextEncodings::NoEncoding);
  ASSERT_TRUE(read.ok());
  // Reading decodes the byte and turns CR into LF; writing has to undo both, which the byte
  // comparison below checks.
  EXPECT_EQ(read->text.string(), u"café\nend");
  ASSERT_TRUE(mac->write(root / "again.txt", *read).ok());
  EXPECT_EQ(platform::readFile(root / "again.txt"), "caf\x8E\rend");
}

}  // namespace
}  // namespace qv::editor
