/*
 * Converts attributed text into a QTextDocument and back, and expects the two ends to agree in
 * characters, attributes and positions. The path runs from an AttributedString through
 * setAttributedString or insertAttributedString into Qt blocks and formats, then out through
 * attributedString or attributedSubstring, which also need a font manager to rebuild fonts. Some
 * tests look at the document between the two halves, since a symmetric mistake in both directions
 * would still compare equal. The last test renders a converted text in an editor instead of
 * reading it back.
 */
#include "ui_platform/TextDocumentConversion.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QImage>
#include <QTextBlock>
#include <QTextEdit>

#include "support/Screenshot.h"
#include "ui_platform/CharFormatConversion.h"
#include "ui_platform/QtString.h"

namespace qv::ui {
namespace {

// Supplies an in-memory font manager, so that fonts read back resolve against these two faces and
// not against what the machine has installed.
class TextDocumentConversion : public testing::Test {
 protected:
  std::shared_ptr<platform::FontManager> fonts = platform::FontManager::inMemory(
      {Font{u"Serif-Roman", u"Serif", u"Roman", 12, {}}, Font{u"Serif-Bold", u"Serif", u"Bold", 12, {true, false}}},
      u"Serif", u"Serif");

  // Uses a new document for each call, so no format of an earlier case can reach the next.
  // Whatever comes back must have been stored in the document, because the source text is not
  // handed to the reading half.
  AttributedString roundTrip(const AttributedString& text) {
    QTextDocument document;
    setAttributedString(document, text);
    return attributedString(document, *fonts);
  }
};

// Encodes a 4 by 4 red image in memory, which gives the attachment tests bytes that really decode
// as an image. The buffer must be open for writing before save, and it writes straight into the
// byte array.
std::vector<uint8_t> pngBytes() {
  QImage image(4, 4, QImage::Format_RGB32);
  image.fill(Qt::red);
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, "PNG");
  return {bytes.begin(), bytes.end()};
}

// Places each attribute set between two plain runs, so a case also fails when an attribute leaks
// into its neighbours or a run boundary moves.
TEST_F(TextDocumentConversion, RoundTripsEachAttribute) {
  // The bold face is registered at size 12 but used here at 14, so the size has to survive in the
  // document's format and cannot come from the registered face.
  const Font bold{u"Serif-Bold", u"Serif", u"Bold", 14, {true, false}};
  const Color red = Color::rgb(1, 0, 0);
  const Color blue = Color::rgb(0, 0, 1);
  // Several cases guard distinctions that are easy to lose: a link given as a Url or as a String
  // keeps its type, and a kern of 0.0 or a ligature of 0 stays an explicit value instead of
  // becoming an absent attribute.
  const Attributes cases[] = {
      {{AttributeName::Font, bold}},
      {{AttributeName::Color, red}, {AttributeName::BackgroundColor, blue}},
      {{AttributeName::Underline, int64_t{1}}, {AttributeName::UnderlineColor, red}},
      {{AttributeName::Underline, int64_t{9}}},       // double: shown single
      {{AttributeName::Underline, int64_t{0x201}}},   // dashed
      {{AttributeName::Strikethrough, int64_t{1}}, {AttributeName::StrikethroughColor, blue}},
      {{AttributeName::Link, Url{u"https://example.org/a?b"}}},
      {{AttributeName::Link, String(u"https://example.org/")}},
      {{AttributeName::SuperScript, int64_t{2}}},
      {{AttributeName::SuperScript, int64_t{-1}}, {AttributeName::BaselineOffset, 3.0}},
      {{AttributeName::Kern, 1.5}},
      {{AttributeName::Kern, 0.0}},
      {{AttributeName::Shadow, Shadow{1, -1, 2, red}}, {AttributeName::Ligature, int64_t{0}}},
  };
  for (const Attributes& attributes : cases) {
    AttributedString text(u"plain ", {});
    text.append(u"styled", attributes);
    text.append(u" tail", {});
    // Reading the first attribute's name for the message requires a non-empty set, so a case
    // without attributes cannot be added to the list as it stands.
    EXPECT_EQ(roundTrip(text), text) << "case with " << attributes.size() << " attributes, first "
                                     << std::string(attributes.begin()->first.begin(), attributes.begin()->first.end());
  }
}

// Ranges taken from the string must address the same characters in the document, so the conversion
// may replace a character but may not add or drop one.
TEST_F(TextDocumentConversion, KeepsPositionsAcrossLineBreaksAndSpecialCharacters) {
  // Every break is one block separator; a no-break space and a line separator stay as they are.
  const String text = u"one\ntwo\u00A0three\u2028four\r\n\nlast\n";
  QTextDocument document;
  setAttributedString(document, AttributedString(text));
  // Qt counts the final block's separator as a character, hence the minus one: the text has 26
  // code units and the document reports 27.
  EXPECT_EQ(document.characterCount() - 1, static_cast<int>(text.size()));
  EXPECT_EQ(fromQString(document.toRawText()).size(), text.size());
  // The carriage return and the line feed each become a break of their own, so "\r\n\n" reads back
  // as three line feeds. Folding the pair into one would shift every later position by one.
  EXPECT_EQ(attributedString(document, *fonts).string(), u"one\ntwo\u00A0three\u2028four\n\n\nlast\n");
  // Range holds a start and a length: 4 skips "one" and its break, and 9 units cover "two", the
  // no-break space and "three".
  EXPECT_EQ(attributedSubstring(document, Range{4, 9}, *fonts).string(), u"two\u00A0three");
  // A start of 30 lies past the 26 units, and the result is an empty string, not an error.
  EXPECT_EQ(attributedSubstring(document, Range{30, 100}, *fonts).string(), u"");
}

// QTextDocument uses U+FDD0 and U+FDD1 internally to mark the start and end of a frame. Each is
// replaced by one U+FFFD, which keeps the length and leaves a single block.
TEST_F(TextDocumentConversion, FrameBoundaryCharactersNeverMakeFrames) {
  QTextDocument document;
  setAttributedString(document, AttributedString(u"a\uFDD0b\uFDD1c"));
  EXPECT_EQ(document.blockCount(), 1);
  EXPECT_EQ(attributedString(document, *fonts).string(), u"a\uFFFDb\uFFFDc");
}

// Qt stores paragraph settings per block, while the attributed text carries them on characters.
// The first two styles cover their line breaks as well, and the last paragraph has none, so it
// must not inherit the indent before it.
TEST_F(TextDocumentConversion, GivesEachParagraphTheStyleOfItsFirstCharacter) {
  ParagraphStyle centered;
  centered.alignment = TextAlignment::Center;
  ParagraphStyle indented;
  indented.headIndent = 24;
  indented.tabStops = {{40, TextAlignment::Right}};
  AttributedString text(u"first\n", {{AttributeName::ParagraphStyle, centered}});
  text.append(u"second\n", {{AttributeName::ParagraphStyle, indented}});
  text.append(u"plain", {});
  QTextDocument document;
  setAttributedString(document, text);
  EXPECT_EQ(document.findBlockByNumber(0).blockFormat().alignment(), Qt::AlignHCenter);
  EXPECT_EQ(document.findBlockByNumber(1).blockFormat().leftMargin(), 24);
  // The full comparison also covers the right-aligned tab stop at 40, which the block checks above
  // leave out.
  EXPECT_EQ(attributedString(document, *fonts), text);
}

// Replaces the five characters "[old]" at positions 5 to 10 with four, one of them a line break.
TEST_F(TextDocumentConversion, InsertsIntoARangeAndReadsBackTheSameRange) {
  QTextDocument document;
  setAttributedString(document, AttributedString(u"keep [old] keep"));
  QTextCursor cursor(&document);
  cursor.setPosition(5);
  cursor.setPosition(10, QTextCursor::KeepAnchor);
  const AttributedString inserted(u"n\new", {{AttributeName::Color, Color::rgb(0, 0.5, 0)}});
  insertAttributedString(cursor, inserted);
  // The cursor ends behind the inserted text: 5 plus the 4 units of "n", the break, "e" and "w". A
  // caller can therefore derive the inserted range from the old start and the new position.
  EXPECT_EQ(cursor.position(), 9);
  EXPECT_EQ(attributedSubstring(document, Range{5, 4}, *fonts), inserted);
  EXPECT_EQ(attributedString(document, *fonts).string(), u"keep n\new keep");
}

// Both attachments occupy one character each, but only the one with decodable image bytes becomes
// a Qt image. The other gets the custom object type, and both must read back equal to what went
// in.
TEST_F(TextDocumentConversion, AttachmentsBecomeImagesOrObjectsAndComeBack) {
  const Attachment image{u"dot.png", u"dot.png", pngBytes()};
  const Attachment file{u"notes.bin", u"", {0, 1, 2, 3}};
  AttributedString text(u"a", {});
  text.append(String(1, AttachmentCharacter), {{AttributeName::Attachment, image}});
  text.append(String(1, AttachmentCharacter), {{AttributeName::Attachment, file}});
  QTextDocument document;
  setAttributedString(document, text);
  QTextCursor cursor(&document);
  // A cursor's charFormat describes the character before it, so position 2 inspects the first
  // attachment at index 1 and position 3 the second at index 2.
  cursor.setPosition(2);
  EXPECT_TRUE(cursor.charFormat().isImageFormat());
  cursor.setPosition(3);
  EXPECT_EQ(cursor.charFormat().objectType(), AttachmentObjectType);
  EXPECT_EQ(attributedString(document, *fonts), text);
}

// Covers a run whose format changes after conversion, as an editor command would change it. The
// strikethrough has to show up while the attributes set earlier stay.
TEST_F(TextDocumentConversion, AFormatEditedInQtIsReadFromQtsProperties) {
  const Attributes attributes{{AttributeName::Underline, int64_t{9}},
                              {AttributeName::Shadow, Shadow{1, 1, 0, std::nullopt}}};
  QTextDocument document;
  setAttributedString(document, AttributedString(u"word", attributes));
  QTextCursor cursor(&document);
  cursor.setPosition(0);
  cursor.setPosition(4, QTextCursor::KeepAnchor);
  QTextCharFormat struck;
  struck.setFontStrikeOut(true);
  // Merging sets only the strikeout property and leaves the run's other properties in place.
  // Setting the format outright would replace them.
  cursor.mergeCharFormat(struck);
  const Attributes expected{{AttributeName::Underline, int64_t{9}},  // still shown as Qt shows it
                            {AttributeName::Shadow, Shadow{1, 1, 0, std::nullopt}},
                            {AttributeName::Strikethrough, int64_t{1}}};
  EXPECT_EQ(attributedString(document, *fonts).attributes(0), expected);
}

// Mixes the main attributes in one editor and passes when the screenshot is saved. Nothing here
// compares the pixels, so the picture has to be judged by eye.
TEST_F(TextDocumentConversion, ShowsAConvertedTextInATextEdit) {
  ParagraphStyle centered;
  centered.alignment = TextAlignment::Center;
  AttributedString text(u"Quorvane\n", {{AttributeName::Font, Font{u"", u"DejaVu Sans", u"", 24, {true, false}}},
                                         {AttributeName::ParagraphStyle, centered}});
  text.append(u"red ", {{AttributeName::Color, Color::rgb(0.8, 0, 0)}});
  text.append(u"underlined ", {{AttributeName::Underline, int64_t{1}}, {AttributeName::UnderlineColor, Color::rgb(0, 0, 1)}});
  text.append(u"struck ", {{AttributeName::Strikethrough, int64_t{1}}});
  text.append(u"marked", {{AttributeName::BackgroundColor, Color::rgb(1, 1, 0)}});
  text.append(u"2", {{AttributeName::SuperScript, int64_t{1}}});
  text.append(u"\n\tafter a tab ", {});
  text.append(String(1, AttachmentCharacter), {{AttributeName::Attachment, Attachment{u"dot.png", u"", pngBytes()}}});
  QTextEdit edit;
  setAttributedString(*edit.document(), text);
  EXPECT_TRUE(saveScreenshot(edit, QStringLiteral("TextDocumentConversion"), QSize(480, 200)));
}

}  // namespace
}  // namespace qv::ui
