/*
 * Writes attributed text as RTF with RtfWriter and checks the result in two ways: by reading it
 * back with RtfReader and comparing the value, and by searching the raw bytes for words that other
 * RTF readers depend on. A round trip alone would pass if writer and reader shared the same
 * mistake, which is why the exact header, font table, picture and escape words are searched for as
 * well. The fixture installs a fixed set of fonts first, so the faces found on reading do not
 * change with the machine.
 */
#include "platform/RtfWriter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "platform/RtfReader.h"
#include "platform/RtfTesting.h"

namespace qv::platform {
namespace {

using testing::helvetica;
using testing::times;

class RtfWriterTest : public testing::RtfTest {
 protected:
  // A failed read is recorded with EXPECT rather than ASSERT, because ASSERT can't be used in a
  // function that returns a value. The empty document returned then lets the caller's comparison
  // go on without touching the value of a failed result.
  static RtfDocument readBack(const std::string& rtf) {
    auto document = RtfReader::read(rtf);
    EXPECT_TRUE(document.ok()) << rtf;
    return document.ok() ? std::move(document.value()) : RtfDocument{};
  }

  // Sets many paragraph fields at once, so a value written under the wrong word shows up as a
  // difference. The result is compared exactly, so the lengths suit RTF's twentieths of a point:
  // -12.5 points is -250 of them, a whole number. Keep that in mind when changing these values, as
  // one that falls between two twentieths may come back rounded.
  static ParagraphStyle styled() {
    ParagraphStyle style;
    style.alignment = TextAlignment::Center;
    style.headIndent = 36;
    style.firstLineHeadIndent = 18;
    style.tailIndent = -12.5;
    style.paragraphSpacingBefore = 6;
    style.paragraphSpacing = 3;
    style.lineHeightMultiple = 1.25;
    style.lineSpacing = 2;
    style.tabStops = {{36, TextAlignment::Left}, {90, TextAlignment::Center}, {144, TextAlignment::Right}};
    style.baseWritingDirection = WritingDirection::RightToLeft;
    return style;
  }
};

// Each case is a separate document, written and read back, then compared as a whole with what went
// in. A lost attribute, one that runs on into the next piece, and a changed character all fail the
// same comparison.
TEST_F(RtfWriterTest, WritesTextThatReadsBackWithTheSameAttributes) {
  const Attributes base = plain();
  ParagraphStyle right;
  right.alignment = TextAlignment::Right;
  right.minimumLineHeight = 15;
  ParagraphStyle defaults;  // natural, with the default tab stops
  // Several cases end with a piece in the base attributes, which fails if the writer does not
  // switch the earlier attribute off. The "exact" colour needs more than RTF's colour table: 0.25
  // is 63.75 of 255, which a whole byte cannot hold, and the table has no place for alpha or a
  // colour space. Under "paragraphs", one piece has no style and another has a default one, and
  // the two must stay distinct. One "right" run covers two paragraphs, so its style has to hold
  // across a break.
  const struct {
    const char* name;
    AttributedString text;
  } cases[] = {
      {"characters", text({{u"Plain {braces} \\ back\tslash \u00E9t\u00E9 \u041F\u0440 \U0001F600 \u2028x \f", base}})},
      {"fonts", text({{u"bold", {{AttributeName::Font, helvetica(12, true)}}},
                      {u"italic", {{AttributeName::Font, helvetica(13.5, false, true)}}},
                      {u"both", {{AttributeName::Font, helvetica(9, true, true)}}},
                      {u"times", {{AttributeName::Font, times(30)}}},
                      {u"forced", {{AttributeName::Font, Font{u"Times-Roman", u"Times", u"Roman", 12, {true, false}}}}},
                      {u"family", {{AttributeName::Font, Font{u"", u"Nowhere Sans", u"", 11, {}}}}},
                      {u"non-ASCII name", {{AttributeName::Font, Font{u"", u"Schrift \u00C4", u"", 12, {}}}}}})},
      {"colours",
       text({{u"red", with(base, AttributeName::Color, Color::rgb(1, 0, 0))},
             {u"exact", with(base, AttributeName::Color, Color::rgb(0.25, 0.5, 0.125, 0.5, ColorSpace::GenericRGB))},
             {u"grey", with(base, AttributeName::BackgroundColor, Color::gray(0.5))},
             {u"both", with(with(base, AttributeName::Color, Color::rgb(1, 0, 0)), AttributeName::BackgroundColor,
                            Color::rgb(0, 0, 1, 1, ColorSpace::DeviceRGB))},
             {u"none", base}})},
      {"lines", text({{u"under", with(with(base, AttributeName::Underline, int64_t{1}), AttributeName::UnderlineColor,
                                      Color::rgb(0, 1, 0))},
                      {u"double", with(base, AttributeName::Underline, int64_t{9})},
                      {u"thick dash", with(base, AttributeName::Underline, int64_t{0x202})},
                      {u"words", with(base, AttributeName::Underline, int64_t{0x8001})},
                      {u"strike", with(with(base, AttributeName::Strikethrough, int64_t{1}),
                                       AttributeName::StrikethroughColor, Color::rgb(1, 0, 0))},
                      {u"strike double", with(base, AttributeName::Strikethrough, int64_t{9})},
                      {u"none", base}})},
      {"shifts", text({{u"x", base},
                       {u"2", with(base, AttributeName::SuperScript, int64_t{1})},
                       {u"i", with(base, AttributeName::SuperScript, int64_t{-1})},
                       {u"up", with(base, AttributeName::BaselineOffset, 2.5)},
                       {u"down", with(base, AttributeName::BaselineOffset, -3.0)},
                       {u"x", base}})},
      {"links", text({{u"see ", base},
                      {u"this \"page\"", with(base, AttributeName::Link, Url{u"https://example.org/a?q=x&b={c}\\"})},
                      {u"bold link",
                       with({{AttributeName::Font, helvetica(12, true)}}, AttributeName::Link, Url{u"mailto:a@b.c"})},
                      {u" and ", base},
                      {u"\u00E9 two\nlines", with(base, AttributeName::Link, Url{u"https://example.org/\u00E9"})},
                      {u" end", base}})},
      {"paragraphs", text({{u"centred\n", with(base, AttributeName::ParagraphStyle, styled())},
                           {u"none\n", base},
                           {u"right\nright again\n", with(base, AttributeName::ParagraphStyle, right)},
                           {u"defaults", with(base, AttributeName::ParagraphStyle, defaults)}})},
      {"picture", text({{u"a", base},
                        {u"\uFFFC", with(base, AttributeName::Attachment, Attachment{u"", u"", png()})},
                        {u"b", base}})},
  };
  for (const auto& c : cases) {
    std::string rtf = RtfWriter::write(c.text);
    // The output must be plain ASCII without NUL or DEL, so no reader has to guess an encoding.
    // The two bounds work whether char is signed or not: byte 0xE9 is either negative and fails
    // the first, or 233 and fails the second.
    EXPECT_TRUE(std::all_of(rtf.begin(), rtf.end(), [](char byte) { return byte > 0 && byte < 0x7F; })) << c.name;
    EXPECT_EQ(readBack(rtf).text, c.text) << c.name << "\n" << rtf;
  }
}

// The input itself is the expected value, so the zero bottom margin has to come back as zero, not
// as a default. Braces and backslashes in the title and the non-ASCII author test that the
// information fields are escaped like body text. The body is compared too, as none of these fields
// may leak into it.
TEST_F(RtfWriterTest, WritesTheDocumentAttributes) {
  DocumentAttributes attributes;
  attributes.paperSize = Size{612, 792};
  attributes.leftMargin = 72;
  attributes.rightMargin = 90.5;
  attributes.topMargin = 36;
  attributes.bottomMargin = 0;
  attributes.viewSize = Size{600, 792};
  attributes.viewZoom = 125;
  attributes.viewMode = 1;
  attributes.readOnly = true;
  attributes.hyphenationFactor = 0.9;
  // Chosen to survive a colour table of whole bytes: 0.8 is exactly 204 of 255.
  attributes.backgroundColor = Color::rgb(1, 1, 0.8);
  attributes.title = u"Title {with} \\ braces";
  attributes.subject = u"Subject";
  attributes.author = u"\u00C5ke";
  attributes.company = u"Company";
  attributes.copyright = u"\u00A9 2026";
  attributes.comment = u"Comment";
  attributes.keywords = {u"one", u"two words"};
  attributes.cocoaVersion = RtfWriter::kCocoaVersion;  // always the writer's own

  AttributedString body = text({{u"body", plain()}});
  RtfDocument read = readBack(RtfWriter::write(body, attributes));
  EXPECT_EQ(read.attributes, attributes);
  EXPECT_EQ(read.text, body);

  // Hyphenation set to zero must read back as zero. The input here leaves the version alone, yet
  // the expected value has it, because the writer puts in its own number whatever the caller
  // passes.
  DocumentAttributes off;
  off.hyphenationFactor = 0.0;
  DocumentAttributes expected = off;
  expected.cocoaVersion = RtfWriter::kCocoaVersion;
  EXPECT_EQ(readBack(RtfWriter::write(body, off)).attributes, expected);
}

TEST_F(RtfWriterTest, StartsWithTheHeaderOtherReadersExpect) {
  std::string rtf = RtfWriter::write(text({{u"x", plain()}}));
  // Searching backwards from position 0 can match only at the very start, so this is a test for a
  // prefix. It matters because readers recognise RTF by its first bytes.
  EXPECT_EQ(rtf.rfind("{\\rtf1\\ansi\\ansicpg1252\\cocoartf" + std::to_string(RtfWriter::kCocoaVersion), 0), 0u) << rtf;
  EXPECT_NE(rtf.find("{\\fonttbl\\f0\\fnil\\fcharset0 Helvetica;}"), std::string::npos) << rtf;
}

// The font table names the family and \b and \i the face, so other readers find the font; a face
// they cannot pick that way keeps its own name. Both read back as the face written.
TEST_F(RtfWriterTest, NamesFontsByFamilyWithTheFaceInTheBoldAndItalicWords) {
  // The semicolon ends a font table entry, so searching with it rules out a longer name that
  // merely begins the same way. The words are searched for between \f0 and the text: for the
  // regular and light faces nothing may stand there, which shows that no stray \b or \i is
  // written.
  const struct {
    Font font;
    std::string entry;
    std::string words;
  } cases[] = {
      {testing::dejaVuSerif(true), "\\fnil\\fcharset0 DejaVu Serif;", "\\b"},
      {testing::dejaVuSerif(true, true), "\\fnil\\fcharset0 DejaVu Serif;", "\\b\\i"},
      {testing::dejaVuSerif(), "\\fnil\\fcharset0 DejaVu Serif;", ""},
      {testing::dejaVuSerifLight(), "\\fnil\\fcharset0 DejaVuSerif-ExtraLight;", ""},
  };
  for (const auto& c : cases) {
    const AttributedString written = text({{u"x", {{AttributeName::Font, c.font}}}});
    const std::string rtf = RtfWriter::write(written);
    EXPECT_NE(rtf.find(c.entry), std::string::npos) << rtf;
    EXPECT_NE(rtf.find("\\f0" + c.words + " x}"), std::string::npos) << rtf;
    EXPECT_EQ(readBack(rtf).text, written) << rtf;
  }
  // What earlier versions wrote, the face's PostScript name, still reads as that face.
  const RtfDocument old = readBack("{\\rtf1{\\fonttbl\\f0\\fnil DejaVuSerif-Bold;}\\f0\\b x}");
  // The entry already names the bold face, so \b must leave it as it is. The RTF gives no size,
  // and the expected 12 points is RTF's default of 24 half-points.
  EXPECT_EQ(std::get<Font>(*old.text.attribute(AttributeName::Font, 0)), testing::dejaVuSerif(true));
}

// A picture keeps the size it shows at, in both forms, and gives its pixels as other readers expect.
TEST_F(RtfWriterTest, KeepsThePictureSizes) {
  // A 3x2 JPEG's leading segments: start of image, then a baseline frame.
  const std::vector<uint8_t> jpeg = {0xFF, 0xD8, 0xFF, 0xE0, 0, 4, 'J', 'F', 0xFF, 0xC0, 0, 11, 8, 0, 2, 0, 3, 1, 1, 0x11, 0};
  const Attachment shown{u"", u"", png(), Size{144, 72}};
  const Attachment jpegShown{u"", u"", jpeg, Size{30, 20}};
  const Attachment referenced{u"dot.png", u"dot.png", png(), Size{144, 72.5}};
  for (const Attachment& attachment : {shown, jpegShown}) {
    const AttributedString written = text({{u"\uFFFC", with(plain(), AttributeName::Attachment, attachment)}});
    const std::string rtf = RtfWriter::write(written);
    EXPECT_EQ(readBack(rtf).text, written) << rtf;
    // \picw and \pich are the pixel size taken from the image's own header, while the goal words
    // are the shown size in twentieths of a point. The JPEG frame stores height 2 before width 3,
    // so swapping them would give \picw2\pich3. Its shown size of 30 by 20 points becomes 600 by
    // 400, and the PNG's 144 by 72 becomes 2880 by 1440.
    EXPECT_NE(rtf.find(attachment.contents == jpeg ? "\\picw3\\pich2\\picwgoal600\\pichgoal400"
                                                   : "\\picw1\\pich1\\picwgoal2880\\pichgoal1440"),
              std::string::npos)
        << rtf;
  }
  // Given a file name for the attachment, the writer refers to that file instead of embedding the
  // picture. The shown size goes along in the same unit: 72.5 points is 1450.
  const AttributedString package = text({{u"\uFFFC", with(plain(), AttributeName::Attachment, referenced)}});
  const std::string rtf = RtfWriter::write(package, {}, {u"dot.png"});
  EXPECT_NE(rtf.find("{{\\NeXTGraphic dot.png \\width2880\\height1450}"), std::string::npos) << rtf;
  const RtfDocument read = readBack(rtf);
  // Only the size is compared, since the reader gets the RTF text alone, with no package files to
  // take the contents from.
  EXPECT_EQ(std::get<Attachment>(*read.text.attribute(AttributeName::Attachment, 0)).displaySize, (Size{144, 72.5}));
}

TEST_F(RtfWriterTest, LeavesOutAttachmentsThatArePicturesOfNoKnownKind) {
  Attachment file{u"notes.txt", u"notes.txt", {'h', 'i'}};
  AttributedString withFile =
      text({{u"a", plain()}, {u"\uFFFC", with(plain(), AttributeName::Attachment, file)}, {u"b", plain()}});
  EXPECT_EQ(readBack(RtfWriter::write(withFile)).text.string(), u"ab");
  // Nothing of it is written: not its font, nor the paragraph it would have started.
  ParagraphStyle centred;
  centred.alignment = TextAlignment::Center;
  // The text ends with a break, so the attachment added below would be the sole content of a new
  // paragraph. Its font and alignment occur nowhere else, and comparing the two outputs byte for
  // byte therefore catches a leftover font table entry or paragraph word.
  AttributedString lead = text({{u"a\n", plain()}});
  AttributedString trailing = lead;
  trailing.append(u"\uFFFC", with(with({{AttributeName::Font, times()}}, AttributeName::ParagraphStyle, centred),
                                   AttributeName::Attachment, file));
  EXPECT_EQ(RtfWriter::write(trailing), RtfWriter::write(lead));
  // The package form names it instead.
  std::string rtf = RtfWriter::write(withFile, {}, {u"notes.txt"});
  // The closing brace right after the name shows that an attachment without a shown size gets no
  // \width or \height.
  EXPECT_NE(rtf.find("{{\\NeXTGraphic notes.txt}"), std::string::npos) << rtf;
}

// The address stands between quotes in the RTF field, so a bare quote would end it early. This is
// a deliberate exception to the exact round trip: the link goes in as a String and comes back as a
// Url with %22 for each quote.
TEST_F(RtfWriterTest, WritesAQuoteInALinkAddressAsItsPercentForm) {
  AttributedString link = text({{u"x", with(plain(), AttributeName::Link, String(u"https://example.org/\"q\""))}});
  EXPECT_EQ(std::get<Url>(*readBack(RtfWriter::write(link)).text.attribute(AttributeName::Link, 0)),
            Url{u"https://example.org/%22q%22"});
}

// CR LF counts as one break, not two, and a lone CR and U+2029 count as one each. All come back as
// a line feed, so the original separator is not kept.
TEST_F(RtfWriterTest, WritesOneBreakForEachParagraphSeparator) {
  EXPECT_EQ(readBack(RtfWriter::write(text({{u"a\r\nb\rc\u2029d", plain()}}))).text.string(), u"a\nb\nc\nd");
}

// Only printable ASCII goes as itself; controls and DEL are Unicode escapes that read back whole.
TEST_F(RtfWriterTest, WritesControlsAndDeleteAsUnicodeEscapes) {
  const struct {
    String text;
    const char* written;
  } cases[] = {
      {u"a~b", "a~b"},
      {u"a\u007Fb", "a\\u127 b"},
      {u"a\u001Fb", "a\\u31 b"},
      {u"a\u0080b", "a\\u128 b"},
  };
  for (const auto& [original, written] : cases) {
    const std::string rtf = RtfWriter::write(text({{original, plain()}}));
    EXPECT_NE(rtf.find(written), std::string::npos) << written << " in " << rtf;
    EXPECT_EQ(readBack(rtf).text.string(), original) << written;
  }
}

}  // namespace
}  // namespace qv::platform
