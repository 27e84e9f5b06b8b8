/*
 * Feeds small RTF documents to RtfReader::read and checks the text, attributes and document
 * settings that come back. Most tests go through the fixture's read helper, which turns a refusal
 * into a test failure, then look at single characters by their UTF-16 index in the resulting text.
 * Tests that expect a refusal call RtfReader::read directly. The expected numbers follow RTF's
 * units: twips are twentieths of a point, while font sizes and baseline shifts come in half
 * points.
 */
#include "platform/RtfReader.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/RtfTesting.h"

namespace qv::platform {
namespace {

class RtfReaderTest : public testing::RtfTest {
 protected:
  // A refused document is recorded as a failure and replaced by an empty one, so the calling test
  // runs on. The message is fetched only on failure, because a successful result has no error to
  // ask for.
  static RtfDocument read(const std::string& rtf, const RtfReader::AttachmentFile& files = {}) {
    auto document = RtfReader::read(rtf, files);
    EXPECT_TRUE(document.ok()) << (document.ok() ? "" : document.error().message);
    return document.ok() ? std::move(document.value()) : RtfDocument{};
  }
  // Gives null where the character lacks the attribute. Tests for absence compare with nullptr;
  // the others dereference the result, so they need the attribute to be there.
  static const AttributeValue* at(const RtfDocument& document, const String& name, int64_t index) {
    return document.text.attribute(name, index);
  }
};

TEST_F(RtfReaderTest, ReadsCharactersAndEscapes) {
  const struct {
    const char* body;
    String text;
  } cases[] = {
      {R"(a\par b\line c\tab d)", u"a\nb\u2028c\td"},
      {R"(\{\}\\ \~\-\_)", u"{}\\ \u00A0\u00AD\u2011"},
      {R"(\emdash\endash\bullet\lquote\rquote\ldblquote\rdblquote)", u"\u2014\u2013\u2022\u2018\u2019\u201C\u201D"},
      {"one\r\ntwo\\\nthree", u"onetwo\nthree"},  // raw line breaks are not text; a backslash before one is \par
      {"one\\\rtwo\\\r\nthree", u"one\ntwo\nthree"},  // so is a backslash before a CR, even of a CR LF
      {R"(\u8364?\u-4064?)", u"\u20AC\uF020"},    // \uc1 by default: one fallback character skipped
      {R"(\uc2\u1055 xx\u1088\'a0\'a1b)", u"\u041F\u0440b"},
      {R"(\uc0\u1055\u1088 x)", u"\u041F\u0440x"},
      {R"({\uc3 \u1055 abc}\u1088 ?d)", u"\u041F\u0440d"},  // \uc is scoped to its group
      {R"(\uc0\u55357\u56832 \uc1\u-10179?\u-8704?)", u"\U0001F600\U0001F600"},
      {R"(\'e9t\'e9)", u"\u00E9t\u00E9"},
      {R"(\unknownword keep\*\alsounknown kept)", u"keepkept"},
      {R"({\*\unknowndestination hidden {nested} text}shown)", u"shown"},
      {R"({\stylesheet{\s0 Normal;}}{\header Head}{\footnote Note}{\info{\comment C}}body)", u"body"},
      {R"({\field{\*\fldinst{PAGE}}{\fldrslt 7}})", u"7"},
      {R"(\bin3 {}\x)", u"x"},
  };
  for (const auto& c : cases) {
    // The space after \ansi ends that control word and is not text, so a body may start with a
    // letter without joining the word.
    EXPECT_EQ(read(std::string("{\\rtf1\\ansi ") + c.body + "}").text.string(), c.text) << c.body;
  }
}

TEST_F(RtfReaderTest, DecodesBytesInTheDocumentOrFontCodePage) {
  // Whole documents, since the header chooses the code page. A font's \fcharset overrides it for
  // text in that font: byte E9 is U+00E9 under \f0, which names no charset, and U+0439 under \f1
  // with charset 204.
  const struct {
    const char* rtf;
    String text;
  } cases[] = {
      {R"({\rtf1\ansi\ansicpg1251 \'cf\'f0\'e8\'e2\'e5\'f2})", u"\u041F\u0440\u0438\u0432\u0435\u0442"},
      {"{\\rtf1\\ansi\\ansicpg1251 \xcf\xf0}", u"\u041F\u0440"},  // raw bytes too
      {R"({\rtf1\ansi\ansicpg932 \'82\'a0\'82\'a2x})", u"\u3042\u3044x"},
      {R"({\rtf1\ansi\ansicpg932 \'83A})", u"\u30A2"},  // a trail byte written as text
      {R"({\rtf1\ansi{\fonttbl\f0\fswiss Helvetica;\f1\fnil\fcharset204 Arial;}\f0\'e9\f1\'e9})", u"\u00E9\u0439"},
      {R"({\rtf1\mac \'8e})", u"\u00E9"},
      {R"({\rtf1\ansi\ansicpg99999 \'e9})", u"\u00E9"},  // an unknown code page reads as 1252
      {R"({\rtf1\ansi\ansicpg99999 \'e9{\b \'e9}\'e9})", u"\u00E9\u00E9\u00E9"},  // every time
  };
  for (const auto& c : cases) EXPECT_EQ(read(c.rtf).text.string(), c.text) << c.rtf;
}

TEST_F(RtfReaderTest, ReadsCharacterAttributes) {
  // Each letter sits in its own group, so its formatting ends at the closing brace and the next
  // letter starts again from \f0\fs24. The colour table opens with an empty entry, which makes red
  // number 1 and blue number 2.
  auto document = read(R"({\rtf1\ansi{\fonttbl\f0\fswiss Helvetica;\f1\froman Times-Roman;\f2\fnil Missing Sans;}
{\colortbl;\red255\green0\blue0;\red0\green0\blue255;}
\f0\fs24 p{\b b}{\i\fs36 i}{\f1 t}{\f2\b m}{\cf1 r}{\cb2 g}{\highlight1 h}{\ul\ulc2 u}{\uldb d}{\ulth\uld x}{\ul\ulnone n}
{\strike\strikec1 s}{\striked1 w}{\super 2}{\sub 3}{\up6 U}{\dn4 D}{\b\plain z}})");
  auto value = [&](const String& name, int64_t index) { return at(document, name, index); };
  const String& text = document.text.string();
  // Finds a character by its first occurrence, so the sample must not use one twice; U and u, D
  // and d are distinct. The text check below also guards these lookups.
  auto index = [&](char16_t c) { return static_cast<int64_t>(text.find(c)); };

  EXPECT_EQ(text, u"pbitmrghudxnsw23UDz");
  EXPECT_EQ(std::get<Font>(*value(AttributeName::Font, index('p'))), testing::helvetica());
  EXPECT_EQ(std::get<Font>(*value(AttributeName::Font, index('b'))), testing::helvetica(12, true));
  // \fs counts half points: \fs36 is 18 points, and the \fs24 in effect elsewhere is 12.
  EXPECT_EQ(std::get<Font>(*value(AttributeName::Font, index('i'))), testing::helvetica(18, false, true));
  EXPECT_EQ(std::get<Font>(*value(AttributeName::Font, index('t'))), testing::times());
  // Not installed: a font of that family, bold all the same.
  EXPECT_EQ(std::get<Font>(*value(AttributeName::Font, index('m'))),
            (Font{u"", u"Missing Sans", u"", 12, {true, false}}));
  EXPECT_EQ(std::get<Color>(*value(AttributeName::Color, index('r'))), Color::rgb(1, 0, 0));
  EXPECT_EQ(value(AttributeName::Color, index('p')), nullptr);  // \cf0: the automatic colour
  EXPECT_EQ(std::get<Color>(*value(AttributeName::BackgroundColor, index('g'))), Color::rgb(0, 0, 1));
  EXPECT_EQ(std::get<Color>(*value(AttributeName::BackgroundColor, index('h'))), Color::rgb(1, 0, 0));
  EXPECT_EQ(std::get<int64_t>(*value(AttributeName::Underline, index('u'))), 1);
  EXPECT_EQ(std::get<Color>(*value(AttributeName::UnderlineColor, index('u'))), Color::rgb(0, 0, 1));
  EXPECT_EQ(std::get<int64_t>(*value(AttributeName::Underline, index('d'))), 9);
  EXPECT_EQ(std::get<int64_t>(*value(AttributeName::Underline, index('x'))), 0x101);  // the last word wins
  EXPECT_EQ(value(AttributeName::Underline, index('n')), nullptr);
  EXPECT_EQ(std::get<int64_t>(*value(AttributeName::Strikethrough, index('s'))), 1);
  EXPECT_EQ(std::get<Color>(*value(AttributeName::StrikethroughColor, index('s'))), Color::rgb(1, 0, 0));
  EXPECT_EQ(std::get<int64_t>(*value(AttributeName::Strikethrough, index('w'))), 9);
  EXPECT_EQ(std::get<int64_t>(*value(AttributeName::SuperScript, index('2'))), 1);
  EXPECT_EQ(std::get<int64_t>(*value(AttributeName::SuperScript, index('3'))), -1);
  EXPECT_EQ(std::get<double>(*value(AttributeName::BaselineOffset, index('U'))), 3.0);
  EXPECT_EQ(std::get<double>(*value(AttributeName::BaselineOffset, index('D'))), -2.0);
  // \plain undoes the \b before it in the same group, so the whole attribute set is compared, not
  // just the font.
  EXPECT_EQ(document.text.attributes(index('z')), testing::RtfTest::plain());
}

TEST_F(RtfReaderTest, ReadsTheExactColoursOfTheExpandedTable) {
  // The two tables differ on purpose in what they say for the same entry: blue is 0 in the plain
  // table and 0.5 in the expanded one. Only a reader that prefers the expanded table passes. Its
  // components are in 100000ths, so \c50000 is 0.5, and a further component is the alpha.
  auto document = read(R"({\rtf1{\colortbl;\red255\green0\blue0;\red128\green128\blue128;}
{\*\expandedcolortbl;\csgenericrgb\c100000\c0\c50000;\csgray\c50000\c25000;}{\cf1 a}{\cf2 b}})");
  EXPECT_EQ(std::get<Color>(*at(document, AttributeName::Color, 0)), Color::rgb(1, 0, 0.5, 1, ColorSpace::GenericRGB));
  EXPECT_EQ(std::get<Color>(*at(document, AttributeName::Color, 1)), Color::gray(0.5, 0.25));
}

TEST_F(RtfReaderTest, ReadsLinksOnTheFieldResult) {
  // The line break between the fields is not text, so x follows "now" directly, at index 11. The
  // first link covers indexes 3 to 6, and the spaces on either side, 2 and 7, must stay without
  // one.
  auto document = read(R"({\rtf1 go {\field{\*\fldinst{HYPERLINK "https://example.org/a?b=1"}}{\fldrslt {\ul here}}} now
{\field{\*\fldinst HYPERLINK "page.html" \\l "part"}{\fldrslt x}}})");
  EXPECT_EQ(document.text.string(), u"go here nowx");
  EXPECT_EQ(at(document, AttributeName::Link, 2), nullptr);
  EXPECT_EQ(std::get<Url>(*at(document, AttributeName::Link, 3)), Url{u"https://example.org/a?b=1"});
  // Formatting inside the field result survives next to the link.
  EXPECT_EQ(std::get<int64_t>(*at(document, AttributeName::Underline, 3)), 1);
  EXPECT_EQ(at(document, AttributeName::Link, 7), nullptr);
  // In RTF the doubled backslash stands for one, so the instruction holds the switch \l "part",
  // whose value is joined to the address after a #.
  EXPECT_EQ(std::get<Url>(*at(document, AttributeName::Link, 11)), Url{u"page.html#part"});
}

TEST_F(RtfReaderTest, GivesEachParagraphThePropertiesInEffectAtItsEnd) {
  // Paragraphs start at indexes 0, 6, 12, 20, 27 and 32, each "\n" counting with the paragraph it
  // ends.
  auto document =
      read(R"({\rtf1\pard\qc\li720\fi-360\ri240\sb120\sa240\sl360\slmult1\tx720\tqr\tx1440\tqc\tx2160 first\par
\pard plain\par
\pard second \qr\par
{\qj scoped}\par
\pard\sl-280\rtlpar last\par
\pard\li0\ri-720 reset})");
  EXPECT_EQ(document.text.string(), u"first\nplain\nsecond \nscoped\nlast\nreset");
  ParagraphStyle first = std::get<ParagraphStyle>(*at(document, AttributeName::ParagraphStyle, 0));
  EXPECT_EQ(first.alignment, TextAlignment::Center);
  EXPECT_EQ(first.headIndent, 36);
  // \fi is relative to \li, while the style's value is measured from the margin: 720 - 360 = 360
  // twips, or 18 points.
  EXPECT_EQ(first.firstLineHeadIndent, 18);
  // A right indent becomes a negative tail indent: 240 twips give -12.
  EXPECT_EQ(first.tailIndent, -12);
  EXPECT_EQ(first.paragraphSpacingBefore, 6);
  EXPECT_EQ(first.paragraphSpacing, 12);
  // With \slmult1 the spacing is in 240ths of a line: 360 / 240 = 1.5.
  EXPECT_EQ(first.lineHeightMultiple, 1.5);
  EXPECT_EQ(first.tabStops, (std::vector<TextTab>{{36, TextAlignment::Left}, {72, TextAlignment::Right},
                                                  {108, TextAlignment::Center}}));
  // Pointers are compared here, so the line break must share the very value stored for the first
  // letter, not merely an equal one.
  EXPECT_EQ(at(document, AttributeName::ParagraphStyle, 5), at(document, AttributeName::ParagraphStyle, 0));  // "\n"
  EXPECT_EQ(at(document, AttributeName::ParagraphStyle, 6), nullptr);  // \pard with nothing set
  // \qr comes after the word but before \par, and so aligns the whole paragraph. With no \pard
  // following, it carries on into the next one.
  EXPECT_EQ(std::get<ParagraphStyle>(*at(document, AttributeName::ParagraphStyle, 12)).alignment, TextAlignment::Right);
  // The \qj ended with its group, before the paragraph did.
  EXPECT_EQ(std::get<ParagraphStyle>(*at(document, AttributeName::ParagraphStyle, 20)).alignment, TextAlignment::Right);
  ParagraphStyle last = std::get<ParagraphStyle>(*at(document, AttributeName::ParagraphStyle, 27));
  // A negative \sl is a height, not a multiple: 280 twips are 14 points.
  EXPECT_EQ(last.minimumLineHeight, 14);
  EXPECT_EQ(last.baseWritingDirection, WritingDirection::RightToLeft);
  EXPECT_TRUE(last.tabStops.empty());
  // Only what a reset paragraph has (a right indent into the margin is not kept): no style.
  EXPECT_EQ(at(document, AttributeName::ParagraphStyle, 32), nullptr);
}

TEST_F(RtfReaderTest, ReadsPicturesAndAttachmentReferencesAsAttachments) {
  // The picture in \shppict is kept, its \nonshppict twin is dropped, and a metafile standing
  // alone leaves no character. Hex digits may run across a line break. The JPEG bytes after \bin3
  // are raw, so they come from an ordinary string literal with escapes.
  auto document = read(R"({\rtf1 a{\*\shppict{\pict\pngblip\picw1\pich1 89504e47
0d0a1a0a}}{\nonshppict{\pict\wmetafile8 0102}}{\pict\wmetafile8 0102}b{\pict\jpegblip\bin3 )"
                       "\xff\xd8\xff}c}");
  EXPECT_EQ(document.text.string(), u"a\uFFFCb\uFFFCc");
  EXPECT_EQ(std::get<Attachment>(*at(document, AttributeName::Attachment, 1)),
            (Attachment{u"", u"", {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'}}));
  EXPECT_EQ(std::get<Attachment>(*at(document, AttributeName::Attachment, 3)).contents,
            (std::vector<uint8_t>{0xFF, 0xD8, 0xFF}));
  EXPECT_EQ(at(document, AttributeName::Attachment, 2), nullptr);

  std::vector<String> asked;
  // Stands in for the files beside the document and notes each name asked for. It knows one file;
  // for the other it returns nothing, and the reader still makes an attachment with that name and
  // empty contents.
  auto files = [&](const String& name) -> std::optional<Attachment> {
    asked.push_back(name);
    if (name != u"pic one.png") return std::nullopt;
    return Attachment{name, name, {1, 2, 3}};
  };
  auto package =
      read(R"({\rtf1 x{{\NeXTGraphic pic one.png \width20 \height20}\u65532 }y{{\NeXTGraphic gone.txt}?}z})", files);
  EXPECT_EQ(package.text.string(), u"x\uFFFCy\uFFFCz");
  EXPECT_EQ(asked, (std::vector<String>{u"pic one.png", u"gone.txt"}));
  EXPECT_EQ(std::get<Attachment>(*at(package, AttributeName::Attachment, 1)),
            (Attachment{u"pic one.png", u"pic one.png", {1, 2, 3}, Size{1, 1}}));  // \width and \height in twips
  EXPECT_EQ(std::get<Attachment>(*at(package, AttributeName::Attachment, 3)),
            (Attachment{u"gone.txt", u"gone.txt", {}}));
}

TEST_F(RtfReaderTest, ReadsTheDocumentAttributes) {
  // Info strings use the document's code page too, so \'e8 in the title is U+0438 under 1251.
  // Sizes and margins are twips: a width of 11900 is 595 points.
  auto document = read(R"({\rtf1\ansi\ansicpg1251\cocoartf1671\cocoasubrtf600
{\info{\title T\'e8tle}{\subject S}{\author A}{\*\company C}{\*\copyright (c) 2026}{\keywords one, two ,three}{\doccomm Note}{\creatim\yr2020}}
\paperw11900\paperh16840\margl1440\margr1080\margt720\margb360\vieww12000\viewh9000\viewkind1\viewscale150
\readonlydoc1\hyphauto1\hyphfactor90
{\*\background {\shp{\*\shpinst\shpleft0{\sp{\sn fillType}{\sv 0}}{\sp{\sn fillColor}{\sv 13434828}}}}}text})");
  EXPECT_EQ(document.text.string(), u"text");
  DocumentAttributes expected;
  expected.cocoaVersion = 1671;
  expected.title = u"T\u0438tle";
  expected.subject = u"S";
  expected.author = u"A";
  expected.company = u"C";
  expected.copyright = u"(c) 2026";
  // Keywords are split at commas and lose the spaces around them.
  expected.keywords = {u"one", u"two", u"three"};
  expected.comment = u"Note";
  expected.paperSize = Size{595, 842};
  expected.leftMargin = 72;
  expected.rightMargin = 54;
  expected.topMargin = 36;
  expected.bottomMargin = 18;
  expected.viewSize = Size{600, 450};
  expected.viewMode = 1;
  expected.viewZoom = 150;
  expected.readOnly = true;
  expected.hyphenationFactor = 0.9;
  // The fill colour is one decimal number: 13434828 is 0xCCFFCC, so red and blue are 204 and green
  // is 255.
  expected.backgroundColor = Color::rgb(204.0 / 255, 1, 204.0 / 255);
  // The whole struct is compared, so a field set from a word not expected here, such as \creatim,
  // would fail as well.
  EXPECT_EQ(document.attributes, expected);

  EXPECT_EQ(read(R"({\rtf1 x})").attributes, DocumentAttributes{});
}

TEST_F(RtfReaderTest, RefusesWhatIsNotRtfOrNestsTooDeeply) {
  EXPECT_FALSE(RtfReader::read("").ok());
  EXPECT_FALSE(RtfReader::read("plain text").ok());
  EXPECT_FALSE(RtfReader::read("{\\rtX1 }").ok());

  // Builds exactly depth nested groups: the header opens the first, and depth - 1 bare braces open
  // the rest.
  auto nested = [](int depth) {
    return "{\\rtf1 " + std::string(static_cast<size_t>(depth - 1), '{') + "x" +
           std::string(static_cast<size_t>(depth), '}');
  };
  // One level under the limit must be read and one level over it refused.
  EXPECT_TRUE(RtfReader::read(nested(RtfReader::kMaxGroupDepth - 1)).ok());
  EXPECT_FALSE(RtfReader::read(nested(RtfReader::kMaxGroupDepth + 1)).ok());
  // Inside a skipped destination the depth counts all the same.
  EXPECT_FALSE(RtfReader::read("{\\rtf1{\\*\\skip" + nested(RtfReader::kMaxGroupDepth + 1) + "}}").ok());
}

TEST_F(RtfReaderTest, EndsTheDocumentAtItsLastBraceOrTheEndOfTheInput) {
  EXPECT_EQ(read("{\\rtf1 a}b}").text.string(), u"a");
  EXPECT_EQ(read("{\\rtf1 {\\b a").text.string(), u"a");
  EXPECT_EQ(read("{\\rtf1 a\\").text.string(), u"a");
  EXPECT_EQ(read("{\\rtf1 a\\u").text.string(), u"a");
}

}  // namespace
}  // namespace qv::platform
