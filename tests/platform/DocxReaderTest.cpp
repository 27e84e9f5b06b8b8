/*
 * Checks that word-processing packages turn into attributed text, and that DocxWriter's output
 * reads back as the same text. Most tests build a small package from XML snippets, read it and
 * compare runs of text with their attributes; the comparison and round-trip helpers come from the
 * shared OfficeTest fixture. Tests of the writer also open its package and look at the XML itself,
 * because a round trip alone would not show how something was stored. The last tests feed in
 * extreme measures, damaged packages and entity declarations.
 */
#include "platform/DocxReader.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "platform/DocumentMeasure.h"
#include "platform/DocxWriter.h"
#include "platform/OfficeTesting.h"

namespace qv::platform {
namespace {

using testing::helvetica;
using testing::package;

// The list is empty and declares no part. The tests still expect their text, so the reader must
// not depend on it.
constexpr char kContentTypes[] =
    "<Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\"/>";

// Declares the prefixes w and r for the body. A body that uses others, as the drawing test does,
// has to declare them itself. There is no XML declaration, so a document type can be put in front.
std::string document(const std::string& body) {
  return "<w:document xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\" "
         "xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\"><w:body>" +
         body + "</w:body></w:document>";
}

// Ties the shared fixture to DocxReader and adds a builder for packages with one main part.
class DocxReaderTest : public testing::OfficeTest {
 protected:
  static RichTextDocument read(const std::string& bytes) { return readWith<DocxReader>(bytes); }
  // Takes the inside of the body and, in `more`, further parts such as styles or numbering as
  // pairs of path and content. No package relationships are added, so the reader has to find
  // word/document.xml by its usual path.
  static std::string docx(const std::string& body, std::vector<std::pair<std::string, std::string>> more = {}) {
    std::vector<std::pair<std::string, std::string>> parts = {{"[Content_Types].xml", kContentTypes},
                                                              {"word/document.xml", document(body)}};
    parts.insert(parts.end(), more.begin(), more.end());
    return package(parts);
  }
};

TEST_F(DocxReaderTest, ReadsABoldWordAndACentredParagraph) {
  // The variable has the same name as the method and hides it even within its own initializer, so
  // the call needs `this->`. The same holds in the tests below that name their result `read`.
  RichTextDocument read = this->read(docx(
      "<w:p><w:r><w:t xml:space=\"preserve\">a </w:t></w:r><w:r><w:rPr><w:b/></w:rPr><w:t>bold</w:t></w:r>"
      "<w:r><w:t xml:space=\"preserve\"> word</w:t></w:r></w:p>"
      "<w:p><w:pPr><w:jc w:val=\"center\"/></w:pPr><w:r><w:t>centred</w:t></w:r></w:p>"));
  ParagraphStyle centred;
  centred.alignment = TextAlignment::Center;
  // The line break belongs to the paragraph it ends and joins that paragraph's last run; the last
  // paragraph gets none. Only the second paragraph carries a paragraph style, as the first has no
  // properties.
  EXPECT_EQ(read.text, text({{u"a ", plain()},
                             {u"bold", {{AttributeName::Font, helvetica(12, true)}}},
                             {u" word\n", plain()},
                             {u"centred", with(plain(), AttributeName::ParagraphStyle, centred)}}));
}

TEST_F(DocxReaderTest, WritesAndReadsBackEveryAttributeItKeeps) {
  expectEveryAttributeRoundTrips<DocxWriter, DocxReader>(Size{595, 842});
}

TEST_F(DocxReaderTest, KeepsParagraphSpacingAndStyleNamesThroughARoundTrip) {
  // The heading's style gives 12 points before and 283 twips after; the body paragraph of the
  // default style names no style and keeps its direct spacing.
  const std::string styles =
      "<w:styles xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\">"
      "<w:style w:type=\"paragraph\" w:default=\"1\" w:styleId=\"Normal\"><w:name w:val=\"Normal\"/></w:style>"
      "<w:style w:type=\"paragraph\" w:styleId=\"Heading1\"><w:name w:val=\"heading 1\"/>"
      "<w:basedOn w:val=\"Normal\"/><w:pPr><w:spacing w:before=\"240\" w:after=\"283\"/></w:pPr></w:style>"
      "</w:styles>";
  RichTextDocument read = this->read(docx(
      "<w:p><w:pPr><w:pStyle w:val=\"Heading1\"/></w:pPr><w:r><w:t>Title</w:t></w:r></w:p>"
      "<w:p><w:pPr><w:pStyle w:val=\"Normal\"/><w:spacing w:after=\"120\"/></w:pPr><w:r><w:t>body</w:t></w:r></w:p>",
      {{"word/styles.xml", styles}}));
  ParagraphStyle heading;
  // Spacing is stored in twentieths of a point: 240 / 20 = 12, 283 / 20 = 14.15, and 120 / 20 = 6
  // for the body below. The style goes by its shown name "heading 1", not by its id "Heading1".
  heading.paragraphSpacingBefore = 12;
  heading.paragraphSpacing = 14.15;
  heading.styleName = u"heading 1";
  ParagraphStyle body;
  body.paragraphSpacing = 6;
  EXPECT_EQ(read.text, text({{u"Title\n", with(plain(), AttributeName::ParagraphStyle, heading)},
                             {u"body", with(plain(), AttributeName::ParagraphStyle, body)}}));
  // Writing the result and reading it again must change nothing, so the writer has to store both
  // the spacing and the style name.
  expectRoundTripsUnchanged<DocxWriter, DocxReader>(read);
}

TEST_F(DocxReaderTest, KeepsPicturesAsAttachmentsThroughARoundTrip) {
  // A drawing's picture comes with its part's name and its extent (12700 EMU a point); a GIF
  // without a display size is written at its pixels, 96 an inch; an attachment that is no picture
  // is left out.
  const std::vector<uint8_t> pngBytes = png();
  // This string hides the fixture's png() from here on, so the bytes had to be fetched first.
  const std::string png(pngBytes.begin(), pngBytes.end());
  // The target is relative to the folder of the main part, so "media/dot.png" means
  // word/media/dot.png in the package.
  const std::string relationships =
      "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
      "<Relationship Id=\"rId5\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/image\" "
      "Target=\"media/dot.png\"/></Relationships>";
  RichTextDocument read = this->read(docx(
      "<w:p><w:r><w:t>a</w:t><w:drawing><wp:inline xmlns:wp=\"http://schemas.openxmlformats.org/drawingml/2006/"
      "wordprocessingDrawing\"><wp:extent cx=\"254000\" cy=\"127000\"/><a:graphic "
      "xmlns:a=\"http://schemas.openxmlformats.org/drawingml/2006/main\"><a:graphicData><a:blip r:embed=\"rId5\"/>"
      "</a:graphicData></a:graphic></wp:inline></w:drawing><w:t>b</w:t></w:r></w:p>",
      {{"word/_rels/document.xml.rels", relationships}, {"word/media/dot.png", png}}));
  // The extent gives the size in points: 254000 / 12700 = 20 and 127000 / 12700 = 10. The file
  // name is the last piece of the part's path.
  Attachment dot{u"dot.png", u"", pngBytes, Size{20, 10}};
  // A picture takes one character in the text, U+FFFC, which carries the attachment as an
  // attribute.
  EXPECT_EQ(read.text, text({{u"a", plain()}, {u"\uFFFC", with(plain(), AttributeName::Attachment, dot)}, {u"b", plain()}}));
  expectRoundTripsUnchanged<DocxWriter, DocxReader>(read);

  // Neither a name nor a display size is set, so the writer has to supply both.
  Attachment picture{u"", u"", gif()};
  Attachment other{u"notes.txt", u"", {'h', 'i'}};
  Result<std::string> written = DocxWriter::write(text({{u"\uFFFC", with(plain(), AttributeName::Attachment, picture)},
                                                        {u"\uFFFC", with(plain(), AttributeName::Attachment, other)}}),
                                                  {});
  ASSERT_TRUE(written.ok());
  // The writer numbers nameless pictures, and the ending follows from the bytes, as nothing else
  // here says GIF.
  picture.fileName = u"picture1.gif";
  // At 72 points and 96 pixels an inch, 4 pixels are 4 * 72 / 96 = 3 points, and 2 pixels are 1.5.
  picture.displaySize = Size{3, 1.5};  // 4 by 2 pixels
  EXPECT_EQ(this->read(*written).text, text({{u"\uFFFC", with(plain(), AttributeName::Attachment, picture)}}));
}

TEST_F(DocxReaderTest, ShowsTheNumbersAndBulletsOfLists) {
  // Numbers count per list and level, a deeper level starts again under each item, and a bullet
  // from a symbol font's private code point shows as the plain bullet.
  const std::string numbering =
      "<w:numbering xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\">"
      "<w:abstractNum w:abstractNumId=\"0\">"
      "<w:lvl w:ilvl=\"0\"><w:start w:val=\"1\"/><w:numFmt w:val=\"decimal\"/><w:lvlText w:val=\"%1.\"/></w:lvl>"
      "<w:lvl w:ilvl=\"1\"><w:start w:val=\"1\"/><w:numFmt w:val=\"lowerLetter\"/><w:lvlText w:val=\"%1.%2)\"/>"
      "</w:lvl></w:abstractNum>"
      "<w:abstractNum w:abstractNumId=\"1\"><w:lvl w:ilvl=\"0\"><w:numFmt w:val=\"bullet\"/>"
      "<w:lvlText w:val=\"\xEF\x82\xB7\"/></w:lvl></w:abstractNum>"
      "<w:abstractNum w:abstractNumId=\"2\"><w:lvl w:ilvl=\"0\"><w:start w:val=\"4\"/>"
      "<w:numFmt w:val=\"upperRoman\"/><w:lvlText w:val=\"%1\"/></w:lvl></w:abstractNum>"
      "<w:num w:numId=\"1\"><w:abstractNumId w:val=\"0\"/></w:num>"
      "<w:num w:numId=\"2\"><w:abstractNumId w:val=\"1\"/></w:num>"
      "<w:num w:numId=\"3\"><w:abstractNumId w:val=\"2\"/></w:num></w:numbering>";
  // Builds a paragraph that belongs to a list. The number id leads to a w:num element, which in
  // turn names the abstract definition holding the levels, so id 1 uses definition 0.
  auto item = [](const char* numId, const char* level, const char* text) {
    return std::string("<w:p><w:pPr><w:numPr><w:ilvl w:val=\"") + level + "\"/><w:numId w:val=\"" + numId +
           "\"/></w:numPr></w:pPr><w:r><w:t>" + text + "</w:t></w:r></w:p>";
  };
  RichTextDocument read = this->read(
      docx(item("1", "0", "one") + item("1", "1", "sub") + item("1", "1", "sub") + item("1", "0", "two") +
               item("1", "1", "again") + item("2", "0", "dot") + item("3", "0", "four") + item("9", "0", "unknown"),
           {{"word/numbering.xml", numbering}}));
  // Markers become plain text followed by a tab. "again" shows 2.a) since the item "two" reset the
  // deeper level; list 3 starts at 4, in Roman numerals IV. Number id 9 is not defined, so its
  // paragraph gets no marker at all.
  EXPECT_EQ(read.text.string(),
            u"1.\tone\n1.a)\tsub\n1.b)\tsub\n2.\ttwo\n2.a)\tagain\n\u2022\tdot\nIV\tfour\nunknown");
  // The markers are ordinary text by now, so the writer must recognize them and the reader must
  // produce the same text again.
  expectRoundTripsUnchanged<DocxWriter, DocxReader>(read);
}

TEST_F(DocxReaderTest, WritesListItemsAsListsThatShowTheSameMarkers) {
  // Items that count on share a list; the list, not the text, shows each marker.
  const AttributedString original = text({{u"1.\tone\n2.\ttwo\n(c)\tthird\n\u2022\tdot\nend", plain()}});
  Result<std::string> written = DocxWriter::write(original);
  ASSERT_TRUE(written.ok());
  // This variable hides the package() helper for the rest of the test.
  Result<ZipPackageReader> package = ZipPackageReader::open(*written);
  ASSERT_TRUE(package.ok());
  Result<std::string> main = package->entry("word/document.xml");
  Result<std::string> numbering = package->entry("word/numbering.xml");
  ASSERT_TRUE(main.ok() && numbering.ok());
  // Each paragraph names its list and holds its words alone.
  const std::vector<std::pair<std::string, std::string>> items = {{"1", "one"}, {"1", "two"}, {"2", "third"}, {"3", "dot"}};
  // Where the search for the next paragraph starts; it moves on with each item, so the items must
  // appear in this order.
  size_t paragraph = 0;
  for (const auto& [list, words] : items) {
    const size_t end = main->find("</w:p>", paragraph);
    ASSERT_NE(end, std::string::npos);
    // Cut down to one paragraph, so that a list id or a word from a neighbour cannot satisfy the
    // checks.
    const std::string xml = main->substr(paragraph, end - paragraph);
    // "1." and "2." share list 1, while "(c)" and the bullet have other marker forms and get lists
    // of their own.
    EXPECT_NE(xml.find("<w:numId w:val=\"" + list + "\"/>"), std::string::npos) << xml;
    // The text element must hold the words alone; a marker left in it would be shown twice, once
    // by the list and once as text.
    EXPECT_NE(xml.find("<w:t xml:space=\"preserve\">" + words + "</w:t>"), std::string::npos) << xml;
    // Steps over the closing tag just found, which is 6 characters long; otherwise the next search
    // would find it again.
    paragraph = end + 6;
  }
  // A list starts at the value of its first marker: "(c)" is the third letter, so its level starts
  // at 3 with the pattern "(%1)". The bytes in the last row are the bullet U+2022 in UTF-8.
  for (const char* level : {"<w:start w:val=\"1\"/><w:numFmt w:val=\"decimal\"/><w:lvlText w:val=\"%1.\"/>",
                            "<w:start w:val=\"3\"/><w:numFmt w:val=\"lowerLetter\"/><w:lvlText w:val=\"(%1)\"/>",
                            "<w:numFmt w:val=\"bullet\"/><w:lvlText w:val=\"\xE2\x80\xA2\"/>"}) {
    EXPECT_NE(numbering->find(level), std::string::npos) << level << " in " << *numbering;
  }
  // The list structure turns back into the very text it was made from, including the last line,
  // which is in no list.
  EXPECT_EQ(read(*written).text, original);
}

TEST_F(DocxReaderTest, LayersDefaultsStylesAndDirectFormatting) {
  // The paragraph style is bold and based on a red, centred style; the run turns bold off; its
  // character style adds italic; links come from the relationships.
  const std::string styles =
      "<w:styles xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\">"
      "<w:docDefaults><w:rPrDefault><w:rPr><w:rFonts w:ascii=\"Times\"/><w:sz w:val=\"28\"/></w:rPr></w:rPrDefault>"
      "</w:docDefaults>"
      "<w:style w:type=\"paragraph\" w:styleId=\"Base\"><w:pPr><w:jc w:val=\"center\"/></w:pPr>"
      "<w:rPr><w:color w:val=\"FF0000\"/></w:rPr></w:style>"
      "<w:style w:type=\"paragraph\" w:styleId=\"Strong\"><w:basedOn w:val=\"Base\"/><w:rPr><w:b/></w:rPr></w:style>"
      "<w:style w:type=\"character\" w:styleId=\"Em\"><w:rPr><w:i/></w:rPr></w:style>"
      "<w:style w:type=\"paragraph\" w:styleId=\"Loop\"><w:basedOn w:val=\"Loop\"/></w:style>"
      "</w:styles>";
  const std::string relationships =
      "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
      "<Relationship Id=\"rId9\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/hyperlink\" "
      "Target=\"https://example.org/\" TargetMode=\"External\"/></Relationships>";
  // The first paragraph tests the order of layers, the second a style based on itself, which must
  // not send the reader round in circles. The field instruction and the deleted run stand in the
  // file but are not shown text, so neither appears in the result.
  RichTextDocument read = this->read(docx(
      "<w:p><w:pPr><w:pStyle w:val=\"Strong\"/></w:pPr>"
      "<w:r><w:t>S</w:t></w:r><w:r><w:rPr><w:rStyle w:val=\"Em\"/><w:b w:val=\"0\"/></w:rPr><w:t>e</w:t></w:r></w:p>"
      "<w:p><w:pPr><w:pStyle w:val=\"Loop\"/></w:pPr><w:hyperlink r:id=\"rId9\"><w:r><w:t>l</w:t></w:r></w:hyperlink>"
      "<w:r><w:instrText>HYPERLINK \"x\"</w:instrText></w:r><w:del><w:r><w:delText>gone</w:delText></w:r></w:del></w:p>",
      {{"word/styles.xml", styles}, {"word/_rels/document.xml.rels", relationships}}));
  // Styles without a shown name go by their ids.
  ParagraphStyle centred;
  // The alignment comes from "Base", though the paragraph names only "Strong": what a style does
  // not set is taken from the one it is based on.
  centred.alignment = TextAlignment::Center;
  centred.styleName = u"Strong";
  ParagraphStyle loop;
  loop.styleName = u"Loop";
  // Family and size come from the document defaults. Sizes are stored in half points, so 28 means
  // 14 points.
  Font timesBold = testing::times(14);
  timesBold.traits.bold = true;
  Font timesItalic = testing::times(14);
  timesItalic.traits.italic = true;
  Attributes red = {{AttributeName::Color, Color::rgb(1, 0, 0)}, {AttributeName::ParagraphStyle, centred}};
  // The line break has the paragraph style's bold font, not the italic of the run before it, since
  // run formatting ends with its run. The link's run is in the default font without red, as "Loop"
  // adds nothing but its name.
  EXPECT_EQ(read.text, text({{u"S", with(red, AttributeName::Font, timesBold)},
                             {u"e", with(red, AttributeName::Font, timesItalic)},
                             {u"\n", with(red, AttributeName::Font, timesBold)},
                             {u"l", {{AttributeName::Font, testing::times(14)},
                                     {AttributeName::Link, Url{u"https://example.org/"}},
                                     {AttributeName::ParagraphStyle, loop}}}}));
}

TEST_F(DocxReaderTest, FindsTheMainPartByItsRelativeOrAbsoluteTarget) {
  // Builds the package's own relationships, whose targets count from the root, so a path with and
  // without a leading slash must lead to the same part.
  auto rels = [](const std::string& target) {
    return "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
           "<Relationship Id=\"rId1\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/"
           "officeDocument\" Target=\"" + target + "\"/></Relationships>";
  };
  const std::string body = document("<w:p><w:r><w:t>main</w:t></w:r></w:p>");
  // The rows under "story" show that the relationship is followed: there is no word/document.xml
  // in those packages to fall back on.
  const struct {
    const char* target;
    const char* part;
  } cases[] = {
      {"word/document.xml", "word/document.xml"},
      {"/word/document.xml", "word/document.xml"},
      {"/story/main.xml", "story/main.xml"},
      {"story/main.xml", "story/main.xml"},
  };
  for (const auto& [target, part] : cases) {
    RichTextDocument read = this->read(
        package({{"[Content_Types].xml", kContentTypes}, {"_rels/.rels", rels(target)}, {part, body}}));
    EXPECT_EQ(read.text.string(), u"main") << target;
  }
}

// A lone CR breaks the line, as LINE SEPARATOR does; it reads back as the latter.
TEST_F(DocxReaderTest, WritesALoneCarriageReturnAsALineBreak) {
  Result<std::string> written = DocxWriter::write(text({{u"a\rb", plain()}}));
  ASSERT_TRUE(written.ok());
  Result<ZipPackageReader> package = ZipPackageReader::open(*written);
  ASSERT_TRUE(package.ok());
  Result<std::string> main = package->entry("word/document.xml");
  ASSERT_TRUE(main.ok());
  // The break has to stand between two text elements with no end of run between them. A raw
  // carriage return inside XML text would be turned into a line feed by a parser.
  EXPECT_NE(main->find(">a</w:t><w:br/><w:t"), std::string::npos) << *main;
  EXPECT_EQ(read(*written).text.string(), u"a\u2028b");
}

// The tab stops of the one paragraph of `docx`; the default stops when it has no style.
std::vector<TextTab> tabStopsOf(const RichTextDocument& read) {
  // The empty text is tested first because it has no position 0 to ask about. A null result means
  // that the paragraph has no style attribute, which stands for the default stops.
  const AttributeValue* style = read.text.empty() ? nullptr : read.text.attribute(AttributeName::ParagraphStyle, 0);
  return style == nullptr ? ParagraphStyle::defaultTabStops() : std::get<ParagraphStyle>(*style).tabStops;
}

TEST_F(DocxReaderTest, AddsUpTabStopsOverTheLayersAndClearsThemByPlace) {
  // The default paragraph properties and the style "Tabbed" set stops; the paragraph's own may clear them.
  const std::string styles =
      "<w:styles xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\">"
      "<w:docDefaults><w:pPrDefault><w:pPr><w:tabs><w:tab w:val=\"left\" w:pos=\"360\"/></w:tabs></w:pPr>"
      "</w:pPrDefault></w:docDefaults>"
      "<w:style w:type=\"paragraph\" w:styleId=\"Tabbed\"><w:pPr><w:tabs><w:tab w:val=\"center\" w:pos=\"2880\"/>"
      "<w:tab w:val=\"left\" w:pos=\"1440\"/></w:tabs></w:pPr></w:style></w:styles>";
  // Positions are in twentieths of a point, so the layers give 360 / 20 = 18 from the defaults,
  // and 2880 / 20 = 144 and 1440 / 20 = 72 from the style, which lists them out of order. Clearing
  // 361 removes nothing, because the place must match exactly. A stop without a position is
  // ignored like a negative one.
  const struct {
    const char* name;
    std::string direct;  // the paragraph's w:tabs content
    std::vector<TextTab> expected;
  } cases[] = {
      {"the layers add up, in place order", "<w:tab w:val=\"end\" w:pos=\"2000\"/>",
       {{18, TextAlignment::Left}, {72, TextAlignment::Left}, {100, TextAlignment::Right},
        {144, TextAlignment::Center}}},
      {"a clear stop removes the one at its place only",
       "<w:tab w:val=\"clear\" w:pos=\"1440\"/><w:tab w:val=\"clear\" w:pos=\"361\"/>",
       {{18, TextAlignment::Left}, {144, TextAlignment::Center}}},
      {"a stop at a taken place replaces it", "<w:tab w:val=\"right\" w:pos=\"2880\"/>",
       {{18, TextAlignment::Left}, {72, TextAlignment::Left}, {144, TextAlignment::Right}}},
      {"decimal stops are right stops; bar, list and negative stops are none",
       "<w:tab w:val=\"clear\" w:pos=\"360\"/><w:tab w:val=\"decimal\" w:pos=\"4320\"/>"
       "<w:tab w:val=\"bar\" w:pos=\"5000\"/><w:tab w:val=\"num\" w:pos=\"5200\"/>"
       "<w:tab w:val=\"left\" w:pos=\"-720\"/><w:tab w:val=\"left\"/>",
       {{72, TextAlignment::Left}, {144, TextAlignment::Center}, {216, TextAlignment::Right}}},
      {"clearing every stop leaves the default ones",
       "<w:tab w:val=\"clear\" w:pos=\"360\"/><w:tab w:val=\"clear\" w:pos=\"1440\"/>"
       "<w:tab w:val=\"clear\" w:pos=\"2880\"/>",
       ParagraphStyle::defaultTabStops()},
  };
  // Each case differs only in the paragraph's own tabs; the document defaults and the style stay
  // the same.
  for (const auto& [name, direct, expected] : cases) {
    RichTextDocument read = this->read(
        docx("<w:p><w:pPr><w:pStyle w:val=\"Tabbed\"/><w:tabs>" + direct + "</w:tabs></w:pPr><w:r><w:t>a</w:t></w:r></w:p>",
             {{"word/styles.xml", styles}}));
    EXPECT_EQ(tabStopsOf(read), expected) << name;
  }
}

TEST_F(DocxReaderTest, KeepsABoundedNumberOfTabStops) {
  std::string tabs;
  // Runs from the highest place down to the lowest, so a reader that only appended would fail the
  // order check below. The factor 20 puts the stops at whole points, 1000 down to 1.
  for (int i = 1000; i > 0; --i) tabs += "<w:tab w:val=\"left\" w:pos=\"" + std::to_string(i * 20) + "\"/>";
  std::vector<TextTab> stops =
      tabStopsOf(read(docx("<w:p><w:pPr><w:tabs>" + tabs + "</w:tabs></w:pPr><w:r><w:t>a</w:t></w:r></w:p>")));
  // The surplus is dropped, not refused: the document still reads, with exactly the permitted
  // number of stops. Which stops are kept is not checked.
  ASSERT_EQ(stops.size(), ParagraphStyle::kMaxTabStops);
  EXPECT_TRUE(std::is_sorted(stops.begin(), stops.end(),
                             [](const TextTab& a, const TextTab& b) { return a.location < b.location; }));
}

// Measures far out of range are bounded by what the formats hold, and then survive every write.
TEST_F(DocxReaderTest, BoundsMeasuresFarOutOfRange) {
  // The values are beyond what a 64-bit integer or a page could sensibly hold, some written with
  // an exponent and one at the lowest 64-bit value, so conversion and later arithmetic are both
  // put to the test.
  const RichTextDocument read = this->read(docx(
      "<w:p><w:pPr><w:ind w:left=\"720\" w:hanging=\"9223372036854775807\"/><w:tabs><w:tab w:val=\"left\" "
      "w:pos=\"1e300\"/></w:tabs></w:pPr><w:r><w:rPr><w:sz w:val=\"1e300\"/></w:rPr><w:t>a</w:t></w:r></w:p>"
      "<w:sectPr><w:pgSz w:w=\"-9223372036854775808\" w:h=\"1e308\"/><w:pgMar w:top=\"1e300\" w:right=\"0\" "
      "w:bottom=\"0\" w:left=\"0\"/></w:sectPr>"));
  const AttributeValue* style = read.text.attribute(AttributeName::ParagraphStyle, 0);
  ASSERT_NE(style, nullptr);
  // A hanging indent is taken off the left one: 720 / 20 = 36, less the bounded hanging part. The
  // bound applies before the subtraction, so the result may be negative.
  EXPECT_EQ(std::get<ParagraphStyle>(*style).firstLineHeadIndent, 36 - MaxDocumentPoints);
  ASSERT_FALSE(std::get<ParagraphStyle>(*style).tabStops.empty());
  EXPECT_EQ(std::get<ParagraphStyle>(*style).tabStops.front().location, MaxDocumentPoints);
  EXPECT_EQ(std::get<Font>(*read.text.attribute(AttributeName::Font, 0)).pointSize, MaxDocumentPoints);
  EXPECT_EQ(read.attributes.topMargin, MaxDocumentPoints);
  // Bounded values must also be ones the writer can store, or the second reading would differ from
  // the first.
  expectRoundTripsUnchanged<DocxWriter, DocxReader>(read);
}

TEST_F(DocxReaderTest, MalformedFilesAreErrorsNeverCrashes) {
  // Output of the writer with every attribute in it, used as the sound package that is then cut
  // short.
  const std::string good = *DocxWriter::write(everyAttribute());
  // The directory of a zip file stands at its end, so losing even the last 10 bytes breaks its
  // closing record. The later rows are sound packages whose main part is absent, is not
  // well-formed or has the wrong root element.
  const std::vector<std::pair<const char*, std::string>> cases = {
      {"empty", ""},
      {"not a zip", "PK\x03\x04 no more"},
      {"truncated to half", good.substr(0, good.size() / 2)},
      {"truncated before the directory's end", good.substr(0, good.size() - 10)},
      {"no main part", package({{"[Content_Types].xml", kContentTypes}})},
      {"main part not XML", package({{"word/document.xml", "<w:document"}})},
      {"main part not a document", package({{"word/document.xml", "<html/>"}})},
  };
  for (const auto& [name, bytes] : cases) {
    // An error result is expected in each case, not an empty document, so a caller can tell damage
    // from a file without text.
    EXPECT_FALSE(DocxReader::read(bytes).ok()) << name;
  }
  // Every truncation fails cleanly or reads (never crashes).
  for (size_t size = 0; size < good.size(); size += 37) (void)DocxReader::read(good.substr(0, size));
}

TEST_F(DocxReaderTest, NeverExpandsEntities) {
  // An external entity would read a local file into the text; an internal one could grow it
  // without bound. Both stay unexpanded references: no text.
  const std::string doctype = "<!DOCTYPE d [<!ENTITY file SYSTEM \"file:///etc/passwd\"><!ENTITY big \"xxxxxxxx\">]>";
  // The text mixes the predefined &amp; with the two declared entities, so the test also notices
  // if ordinary escapes stop working.
  RichTextDocument read = this->read(
      package({{"word/document.xml", doctype + document("<w:p><w:r><w:t>a&amp;&file;&big;b</w:t></w:r></w:p>")}}));
  // Only the ampersand remains between the letters; the declared entities leave nothing behind,
  // and the reading itself still succeeds.
  EXPECT_EQ(read.text.string(), u"a&b");
}

}  // namespace
}  // namespace qv::platform
