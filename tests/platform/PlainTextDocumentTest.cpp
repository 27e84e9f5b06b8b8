/*
 * Checks a text document that is decoded from bytes, holds its breaks as plain newlines, and is
 * encoded again with the encoding and line ending it remembers. Most tests go from bytes to
 * document and back to bytes. The last two check that text or bytes the encoding cannot represent
 * give an error that says where, not a damaged result.
 */
#include "platform/PlainTextDocument.h"

#include <gtest/gtest.h>

namespace qv::platform {
namespace {

// The name has to be one that withName knows, because its result is dereferenced unchecked.
const TextEncoding& named(std::string_view name) { return *TextEncodings::withName(name); }

TEST(PlainTextDocument, ReadsEveryBreakAsNewlineAndRemembersTheFirstKind) {
  struct Case {
    std::string bytes;
    String text;
    LineEnding ending;
    bool mixed;
  };
  // A CR LF pair counts as one break, and the first break decides the ending. So "a\r\r\n" is a
  // lone CR followed by a pair: two newlines, ending CR, mixed.
  const Case cases[] = {
      {"a\nb\n", u"a\nb\n", LineEnding::LF, false},
      {"a\r\nb\r\n", u"a\nb\n", LineEnding::CRLF, false},
      {"a\rb\r", u"a\nb\n", LineEnding::CR, false},
      {"no break", u"no break", LineEnding::LF, false},
      {"", u"", LineEnding::LF, false},
      {"\r\n\r\n\r", u"\n\n\n", LineEnding::CRLF, true},
      {"a\r\nb\nc\rd", u"a\nb\nc\nd", LineEnding::CRLF, true},
      {"a\n\r\nb", u"a\n\nb", LineEnding::LF, true},
      {"a\r\r\n", u"a\n\n", LineEnding::CR, true},
  };
  for (const Case& c : cases) {
    Result<PlainTextDocument> document = PlainTextDocument::read(c.bytes, TextEncodings::UTF8);
    ASSERT_TRUE(document);
    EXPECT_EQ(document->text(), c.text) << c.bytes;
    EXPECT_EQ(document->lineEnding(), c.ending) << c.bytes;
    EXPECT_EQ(document->hadMixedLineEndings(), c.mixed) << c.bytes;
    // Only one ending is remembered, so the original bytes can be expected back only when the
    // breaks were all of one kind.
    if (!c.mixed) {
      EXPECT_EQ(document->write().value(), c.bytes);
    }
  }
}

TEST(PlainTextDocument, WritesBackTheBytesItRead) {
  struct Case {
    String text;  // written with CR LF breaks in the encoding, then read back
    std::string_view encoding;
  };
  const Case cases[] = {
      {u"caf\u00E9\nna\u00EFve\n", "Western (ISO Latin 1)"},
      {u"\u65E5\u672C\n\u8A9E", "Japanese (Shift JIS)"},
      {u"a\U0001F600\n", "Unicode (UTF-16)"},
      {u"\u041F\u0440\u0438\n", "Cyrillic (KOI8-R)"},
      {u"x\ny", "Non-lossy ASCII"},
  };
  for (const Case& c : cases) {
    const std::string bytes = PlainTextDocument(c.text, named(c.encoding), LineEnding::CRLF).write().value();
    Result<PlainTextDocument> document = PlainTextDocument::read(bytes, named(c.encoding).number);
    ASSERT_TRUE(document) << c.encoding;
    EXPECT_EQ(document->text(), c.text);
    EXPECT_EQ(document->lineEnding(), LineEnding::CRLF);
    EXPECT_EQ(document->write().value(), bytes) << c.encoding;
  }
}

TEST(PlainTextDocument, AutomaticDetectsTheEncoding) {
  // In UTF-8 the byte E9 must be followed by continuation bytes, and a space is not one, so the
  // detector has to settle on another encoding.
  Result<PlainTextDocument> document = PlainTextDocument::read("caf\xE9  bar\r\n", TextEncodings::NoEncoding);
  ASSERT_TRUE(document);
  EXPECT_EQ(document->text(), u"caf\u00E9  bar\n");
  // uchardet's guess for so short a text may be any Latin set that reads it alike.
  EXPECT_EQ(document->write().value(), "caf\xE9  bar\r\n");
  // An encoding passed to write() replaces the remembered one for the characters; the breaks stay
  // CR LF.
  EXPECT_EQ(document->write(TextEncodings::utf8()).value(), "caf\xC3\xA9  bar\r\n");
}

TEST(PlainTextDocument, AWriteThatCannotHoldTheTextFailsAtItsPositionInTheText) {
  PlainTextDocument document(u"a\nb\n\u20AC", named("Western (ISO Latin 1)"), LineEnding::CRLF);
  Result<std::string> bytes = document.write();
  ASSERT_FALSE(bytes);
  // Line 3 of the text, however its breaks are written.
  EXPECT_EQ(bytes.error().message, "The character U+20AC at line 3, column 1 cannot be written in Western (ISO Latin 1).");
}

TEST(PlainTextDocument, AReadFailsOnBadBytesAndUnknownEncodings) {
  // The two letters and the newline take offsets 0 to 2. C3 at offset 3 starts a two-byte sequence
  // that the input ends before completing.
  Result<PlainTextDocument> bad = PlainTextDocument::read("ok\n\xC3", TextEncodings::UTF8);
  ASSERT_FALSE(bad);
  EXPECT_EQ(bad.error().message, "The bytes at offset 3 are not valid Unicode (UTF-8).");
  // The number is hexadecimal here and decimal in the message: 0x12345 is 74565.
  Result<PlainTextDocument> unknown = PlainTextDocument::read("ok", 0x12345);
  ASSERT_FALSE(unknown);
  EXPECT_EQ(unknown.error().message, "There is no text encoding numbered 74565.");
}

}  // namespace
}  // namespace qv::platform
