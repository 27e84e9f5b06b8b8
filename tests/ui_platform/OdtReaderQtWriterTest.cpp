// An ODT that Qt's own writer made reads back with its text, bold runs and alignment.
#include <gtest/gtest.h>

#include <QBuffer>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextDocumentWriter>

#include "platform/OdtReader.h"

namespace qv::platform {
namespace {

// Qt's writer produces the file in memory and OdtReader parses its bytes, so the test needs no
// stored sample.
TEST(OdtReader, ReadsWhatQtsDocumentWriterWrites) {
  QTextDocument document;
  QTextCursor cursor(&document);
  cursor.insertText("plain ");
  QTextCharFormat bold;
  bold.setFontWeight(QFont::Bold);
  cursor.insertText("bold", bold);
  QTextBlockFormat centred;
  centred.setAlignment(Qt::AlignHCenter);
  // The fresh character format keeps the bold of the previous insertion out of the new paragraph.
  cursor.insertBlock(centred, QTextCharFormat());
  cursor.insertText("centred");
  QBuffer buffer;
  QTextDocumentWriter writer(&buffer, "ODF");
  ASSERT_TRUE(writer.write(&document));

  Result<RichTextDocument> read = OdtReader::read(buffer.data().toStdString());
  ASSERT_TRUE(read.ok()) << read.error().message;
  const AttributedString& text = read->text;
  EXPECT_EQ(text.string(), u"plain bold\ncentred");
  // Dereferences the attribute and takes its Font, so the index must lie on text that has one.
  // Index 0 is in "plain " (0 to 5) and index 6 is the first letter of "bold".
  auto fontAt = [&](int64_t index) { return std::get<Font>(*text.attribute(AttributeName::Font, index)); };
  EXPECT_FALSE(fontAt(0).traits.bold);
  EXPECT_TRUE(fontAt(6).traits.bold);
  // The line break is index 10, so index 12 is inside "centred".
  const AttributeValue* style = text.attribute(AttributeName::ParagraphStyle, 12);
  ASSERT_NE(style, nullptr);
  EXPECT_EQ(std::get<ParagraphStyle>(*style).alignment, TextAlignment::Center);
}

}  // namespace
}  // namespace qv::platform
