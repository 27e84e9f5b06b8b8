// What the office-document codec tests share: packages made of given parts, and one text that
// carries every attribute the codecs keep.
#pragma once

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "platform/RtfTesting.h"
#include "platform/ZipPackage.h"

namespace qv {

// Failures show the runs: their text, then each attribute's name and, for fonts and colours, value.
inline void PrintTo(const AttributedString& text, std::ostream* out) {
  for (int64_t at = 0; at < text.length();) {
    Range run;
    const Attributes& attributes = text.attributes(at, &run);
    *out << "\n  \"" << toUtf8(text.substring(run)) << "\"";
    for (const auto& [name, value] : attributes) {
      *out << " " << toUtf8(name);
      if (const Font* font = std::get_if<Font>(&value)) {
        *out << "=" << toUtf8(font->familyName) << "/" << toUtf8(font->postScriptName) << "/" << font->pointSize
             << (font->traits.bold ? "b" : "") << (font->traits.italic ? "i" : "");
      } else if (const Color* color = std::get_if<Color>(&value)) {
        *out << "=" << color->red << "," << color->green << "," << color->blue;
      } else if (const Url* url = std::get_if<Url>(&value)) {
        *out << "=" << toUtf8(url->absoluteString);
      } else if (const ParagraphStyle* style = std::get_if<ParagraphStyle>(&value)) {
        *out << "=align" << static_cast<int>(style->alignment) << ",indents" << style->headIndent << "/"
             << style->firstLineHeadIndent << "/" << style->tailIndent << ",spacing" << style->paragraphSpacingBefore
             << "/" << style->paragraphSpacing << ",name" << toUtf8(style->styleName) << ",tabs";
        for (const TextTab& tab : style->tabStops) *out << " " << tab.location << "/" << static_cast<int>(tab.alignment);
      }
    }
    at = run.location + run.length;
  }
}

}  // namespace qv

namespace qv::platform::testing {

inline std::string package(const std::vector<std::pair<std::string, std::string>>& parts) {
  ZipPackageWriter writer;
  for (const auto& [name, contents] : parts) writer.add(name, contents);
  Result<std::string> archive = writer.archive();
  EXPECT_TRUE(archive.ok());
  return archive.ok() ? archive.value() : std::string();
}

class OfficeTest : public RtfTest {
 protected:
  // What `Reader` reads from `bytes`; an empty document, and a failure, when it refuses them.
  template <class Reader>
  static RichTextDocument readWith(const std::string& bytes) {
    Result<RichTextDocument> read = Reader::read(bytes);
    EXPECT_TRUE(read.ok()) << (read.ok() ? "" : read.error().message);
    return read.ok() ? std::move(read.value()) : RichTextDocument{};
  }

  // `read` written by `Writer` and read back by `Reader`, once and twice, is what was read: its
  // measures are within what the formats hold, so no round trip changes them.
  template <class Writer, class Reader>
  static void expectRoundTripsUnchanged(const RichTextDocument& read) {
    RichTextDocument document = read;
    for (int cycle = 1; cycle <= 2; ++cycle) {
      Result<std::string> written = Writer::write(document.text, document.attributes);
      ASSERT_TRUE(written.ok());
      document = readWith<Reader>(*written);
      EXPECT_EQ(document.text, read.text) << "cycle " << cycle;
      EXPECT_EQ(document.attributes, read.attributes) << "cycle " << cycle;
    }
  }

  // Every attribute `Writer` keeps, with margins and every document property on a page of
  // `paperSize`, comes back unchanged through `Reader`.
  template <class Writer, class Reader>
  static void expectEveryAttributeRoundTrips(Size paperSize) {
    AttributedString original = everyAttribute();
    DocumentAttributes attributes;
    attributes.paperSize = paperSize;
    attributes.leftMargin = 72;
    attributes.rightMargin = 54;
    attributes.topMargin = 36;
    attributes.bottomMargin = 18;
    attributes.title = u"Title";
    attributes.author = u"Ann <Author>";
    attributes.subject = u"Subject";
    attributes.comment = u"Comment";
    attributes.company = u"Company & Co";
    attributes.keywords = {u"one", u"two"};
    Result<std::string> written = Writer::write(original, attributes);
    ASSERT_TRUE(written.ok());
    RichTextDocument read = readWith<Reader>(*written);
    EXPECT_EQ(read.text, original);
    EXPECT_EQ(read.attributes, attributes);
  }

  // A 4x2 GIF's leading bytes.
  static std::vector<uint8_t> gif() { return {'G', 'I', 'F', '8', '9', 'a', 4, 0, 2, 0, 0, 0, 0}; }

  // Bold, italic, underline, strikethrough, a family and size, colours, a link, a tab and a line
  // break; a centred paragraph with indents and tab stops (one left of its indent), and an empty
  // paragraph with runs of spaces around it.
  static AttributedString everyAttribute() {
    ParagraphStyle centred;
    centred.alignment = TextAlignment::Center;
    centred.headIndent = 36;
    centred.firstLineHeadIndent = 54;
    centred.tailIndent = -18;
    centred.tabStops = {{18, TextAlignment::Left}, {90, TextAlignment::Center}, {200.5, TextAlignment::Right}};
    Attributes centredPlain = with(plain(), AttributeName::ParagraphStyle, centred);
    return text({
        {u"plain ", plain()},
        {u"bold", {{AttributeName::Font, helvetica(12, true)}}},
        {u" ", plain()},
        {u"italic", {{AttributeName::Font, helvetica(12, false, true)}}},
        {u" ", plain()},
        {u"under", with(plain(), AttributeName::Underline, int64_t{1})},
        {u"struck", with(plain(), AttributeName::Strikethrough, int64_t{1})},
        {u"\t", plain()},
        {u"times", {{AttributeName::Font, times(18)}}},
        {u"red", with(plain(), AttributeName::Color, Color::rgb(1, 0, 0))},
        {u"marked", with(plain(), AttributeName::BackgroundColor, Color::rgb(1, 1, 0))},
        {u"\u2028", plain()},
        {u"link", with(plain(), AttributeName::Link, Url{u"https://example.org/a?b=1&c=2"})},
        {u"\n", plain()},
        {u"centred <&> \"text\"\n", centredPlain},
        {u"\n", plain()},
        {u"  two  spaces  ", plain()},
    });
  }
};

}  // namespace qv::platform::testing
