/*
 * Tests reading ODT packages into attributed text and writing them back. Several tests wrap XML
 * snippets with content(), zip them with a mimetype through odt() or package(), and compare what
 * read() returns run by run. Others start from OdtWriter and look into its package or read it
 * back, so writer and reader have to agree on the same text. Measures go in as inches,
 * centimetres, millimetres or points and are compared in points, 72 to the inch.
 */
#include "platform/OdtReader.h"

#include <gtest/gtest.h>

#include "platform/DocumentMeasure.h"
#include "platform/OdtWriter.h"
#include "platform/OfficeTesting.h"
#include "platform/ZipPackage.h"

namespace qv::platform {
namespace {

using testing::helvetica;
using testing::package;

// Starts with a space so that it can follow an element's name directly. The draw prefix is not
// among these; a test with pictures declares it itself.
const std::string kNamespaces =
    " xmlns:office=\"urn:oasis:names:tc:opendocument:xmlns:office:1.0\""
    " xmlns:style=\"urn:oasis:names:tc:opendocument:xmlns:style:1.0\""
    " xmlns:text=\"urn:oasis:names:tc:opendocument:xmlns:text:1.0\""
    " xmlns:fo=\"urn:oasis:names:tc:opendocument:xmlns:xsl-fo-compatible:1.0\""
    " xmlns:svg=\"urn:oasis:names:tc:opendocument:xmlns:svg-compatible:1.0\""
    " xmlns:xlink=\"http://www.w3.org/1999/xlink\"";

// The styles go in as automatic styles, which belong to this document's content; named and default
// styles go into styles.xml through odt().
std::string content(const std::string& styles, const std::string& text) {
  return "<office:document-content" + kNamespaces + "><office:automatic-styles>" + styles +
         "</office:automatic-styles><office:body><office:text>" + text +
         "</office:text></office:body></office:document-content>";
}

class OdtReaderTest : public testing::OfficeTest {
 protected:
  static RichTextDocument read(const std::string& bytes) { return readWith<OdtReader>(bytes); }
  // The mimetype comes first, as the format asks. styles.xml is added only when there are named
  // styles, so the tests that give none also check that a package without that part can be read.
  static std::string odt(const std::string& styles, const std::string& text, const std::string& namedStyles = "") {
    std::vector<std::pair<std::string, std::string>> parts = {
        {"mimetype", "application/vnd.oasis.opendocument.text"}, {"content.xml", content(styles, text)}};
    if (!namedStyles.empty()) {
      parts.emplace_back("styles.xml", "<office:document-styles" + kNamespaces + "><office:styles>" + namedStyles +
                                           "</office:styles></office:document-styles>");
    }
    return package(parts);
  }
};

TEST_F(OdtReaderTest, WritesAndReadsBackEveryAttributeItKeeps) {
  expectEveryAttributeRoundTrips<OdtWriter, OdtReader>(Size{612, 792});
}

TEST_F(OdtReaderTest, ShowsLinksAsLinks) {
  // A link without a style is dark blue and underlined; one with a style looks as the style says,
  // and a span inside a link wins over both.
  const std::string styles =
      "<style:style style:name=\"Quiet\" style:family=\"text\"><style:text-properties fo:color=\"#00FF00\"/>"
      "</style:style>"
      "<style:style style:name=\"Plain\" style:family=\"text\"><style:text-properties "
      "style:text-underline-style=\"none\" style:use-window-font-color=\"true\"/></style:style>";
  // Needs this-> because the new variable's name is already in scope in its own initializer and
  // hides the function.
  RichTextDocument read = this->read(odt(
      styles, "<text:p><text:a xlink:href=\"https://a.example/\">a</text:a>"
              "<text:a text:style-name=\"Quiet\" xlink:href=\"https://b.example/\">b</text:a>"
              "<text:a xlink:href=\"https://c.example/\"><text:span text:style-name=\"Plain\">c</text:span></text:a>"
              "</text:p>"));
  // Only "a" gets the whole default look. "b" has a style that sets just a colour, and loses the
  // underline as well: a link's style replaces the default look instead of adding to it. For "c"
  // the span's style turns both underline and colour off, which leaves the Link attribute alone.
  Attributes linkLook = with(plain(), AttributeName::Underline, int64_t{1});
  EXPECT_EQ(read.text,
            text({{u"a", with(with(linkLook, AttributeName::Color, Color::rgb(0, 0, 128 / 255.0)), AttributeName::Link,
                              Url{u"https://a.example/"})},
                  {u"b", with(with(plain(), AttributeName::Color, Color::rgb(0, 1, 0)), AttributeName::Link,
                              Url{u"https://b.example/"})},
                  {u"c", with(plain(), AttributeName::Link, Url{u"https://c.example/"})}}));
}

TEST_F(OdtReaderTest, KeepsPicturesAsAttachmentsThroughARoundTrip) {
  // A frame's picture comes with its part's name and the frame's size; a frame of a picture outside
  // the package gives nothing.
  const std::vector<uint8_t> pngBytes = png();
  // Built by hand, since odt() has no place for a picture part or for the draw namespace.
  RichTextDocument read = readWith<OdtReader>(package(
      {{"mimetype", "application/vnd.oasis.opendocument.text"},
       {"content.xml",
        "<office:document-content" + kNamespaces +
            " xmlns:draw=\"urn:oasis:names:tc:opendocument:xmlns:drawing:1.0\"><office:body><office:text><text:p>a "
            "<draw:frame svg:width=\"0.5in\" svg:height=\"10pt\"><draw:image xlink:href=\"Pictures/dot.png\"/></draw:frame>"
            "<draw:frame svg:width=\"1in\" svg:height=\"1in\"><draw:image xlink:href=\"https://example.org/x.png\"/>"
            "</draw:frame> b</text:p></office:text></office:body></office:document-content>"},
       {"Pictures/dot.png", std::string(pngBytes.begin(), pngBytes.end())}}));
  // The name is the last part of "Pictures/dot.png", and the size is in points: 0.5in is 36, 10pt
  // stays 10.
  Attachment dot{u"dot.png", u"", pngBytes, Size{36, 10}};
  // The attachment sits on a single U+FFFC. The frame with the outside picture leaves no such
  // character behind, so " b" follows the first picture at once.
  EXPECT_EQ(read.text, text({{u"a ", plain()},
                             {u"\uFFFC", with(plain(), AttributeName::Attachment, dot)},
                             {u" b", plain()}}));
  expectRoundTripsUnchanged<OdtWriter, OdtReader>(read);
}

TEST_F(OdtReaderTest, ShowsTheNumbersAndBulletsOfLists) {
  // A nested list takes the next level of its outer list's style; a list without a style shows none.
  const std::string styles =
      "<text:list-style style:name=\"L1\">"
      "<text:list-level-style-number text:level=\"1\" style:num-format=\"1\" style:num-suffix=\".\" "
      "text:start-value=\"3\"/>"
      "<text:list-level-style-bullet text:level=\"2\" text:bullet-char=\"-\"/></text:list-style>"
      "<text:list-style style:name=\"L2\"><text:list-level-style-number text:level=\"1\" style:num-format=\"i\" "
      "style:num-prefix=\"(\" style:num-suffix=\")\"/></text:list-style>";
  RichTextDocument read = this->read(odt(
      styles,
      "<text:list text:style-name=\"L1\"><text:list-item><text:p>three</text:p>"
      "<text:list><text:list-item><text:p>dash</text:p><text:p>more</text:p></text:list-item></text:list>"
      "</text:list-item><text:list-item><text:p>four</text:p></text:list-item></text:list>"
      "<text:list text:style-name=\"L2\"><text:list-item><text:p>one</text:p></text:list-item>"
      "<text:list-item><text:p>two</text:p></text:list-item></text:list>"
      "<text:list><text:list-item><text:p>plain</text:p></text:list-item></text:list>"));
  // L1 starts at 3, so its items show "3." and, after the nested list, "4.". The nested list takes
  // level 2, the dash. "more" is a second paragraph of the same item and gets no marker. L2 counts
  // in roman numerals between brackets. A marker becomes part of the text, with a tab after it.
  EXPECT_EQ(read.text.string(), u"3.\tthree\n-\tdash\nmore\n4.\tfour\n(i)\tone\n(ii)\ttwo\nplain");
  expectRoundTripsUnchanged<OdtWriter, OdtReader>(read);
}

TEST_F(OdtReaderTest, WritesListItemsAsListsThatShowTheSameMarkers) {
  // Items that count on share a list; the list, not the text, shows each marker.
  const AttributedString original = text({{u"1.\tone\n2.\t two\n(c)\tthird\n\u2022\tdot\nend", plain()}});
  Result<std::string> written = OdtWriter::write(original);
  ASSERT_TRUE(written.ok());
  Result<ZipPackageReader> package = ZipPackageReader::open(*written);
  ASSERT_TRUE(package.ok());
  Result<std::string> content = package->entry("content.xml");
  ASSERT_TRUE(content.ok());
  // The first fragment shows both items in one list with their markers gone from the text, and the
  // space before "two" written as text:s, since a plain leading space would be collapsed. "(c)"
  // becomes format "a" starting at 3, because c is the third letter. The last fragment holds
  // U+2022 as its three UTF-8 bytes.
  for (const char* markup :
       {"<text:list text:style-name=\"L1\"><text:list-item><text:p text:style-name=\"Standard\">"
        "<text:span text:style-name=\"T1\">one</text:span></text:p></text:list-item><text:list-item>"
        "<text:p text:style-name=\"Standard\"><text:span text:style-name=\"T1\"><text:s/>two",
        "</text:list><text:list text:style-name=\"L2\"><text:list-item>",
        "<text:list-level-style-number text:level=\"1\" style:num-prefix=\"\" style:num-suffix=\".\" "
        "style:num-format=\"1\" text:start-value=\"1\">",
        "<text:list-level-style-number text:level=\"1\" style:num-prefix=\"(\" style:num-suffix=\")\" "
        "style:num-format=\"a\" text:start-value=\"3\">",
        "<text:list-level-style-bullet text:level=\"1\" text:bullet-char=\"\xE2\x80\xA2\">"}) {
    EXPECT_NE(content->find(markup), std::string::npos) << markup << " in " << *content;
  }
  // Reading turns the lists back into typed markers, so the text must match the original exactly,
  // extra space included.
  EXPECT_EQ(read(*written).text, original);
}

TEST_F(OdtReaderTest, StartsWithTheStoredMimetype) {
  Result<std::string> written = OdtWriter::write(AttributedString(u"x"));
  ASSERT_TRUE(written.ok());
  // The first local header names "mimetype", stored (method 0), and its contents follow the name.
  EXPECT_EQ(written->substr(0, 4), "PK\x03\x04");
  // The method is the two bytes at offset 8. The length is given because a string made from the
  // literal alone would end at its first null byte.
  EXPECT_EQ(written->substr(8, 2), std::string("\0\0", 2));
  // A local header has 30 fixed bytes, and the name comes right after them.
  EXPECT_EQ(written->substr(30, 8), "mimetype");
  // Finding name and contents joined shows that no extra field lies between them and that the
  // contents are not compressed.
  EXPECT_NE(written->find("mimetypeapplication/vnd.oasis.opendocument.text"), std::string::npos);
}

TEST_F(OdtReaderTest, CollapsesWhiteSpaceAndLayersStyles) {
  const std::string styles =
      "<style:style style:name=\"P1\" style:family=\"paragraph\" style:parent-style-name=\"Heading\">"
      "<style:paragraph-properties fo:text-align=\"end\" fo:margin-left=\"1in\"/></style:style>"
      "<style:style style:name=\"T1\" style:family=\"text\"><style:text-properties fo:font-style=\"italic\" "
      "fo:font-weight=\"normal\"/></style:style>";
  const std::string named =
      "<style:default-style style:family=\"paragraph\"><style:text-properties fo:font-size=\"14pt\"/>"
      "</style:default-style>"
      "<style:style style:name=\"Heading\" style:family=\"paragraph\"><style:text-properties fo:font-weight=\"bold\" "
      "fo:color=\"#0000ff\"/></style:style>";
  RichTextDocument read = this->read(odt(
      styles,
      "<text:h text:style-name=\"P1\">\n  Big  <text:span text:style-name=\"T1\">soft</text:span>\n</text:h>"
      "<text:list><text:list-item><text:p>a<text:s text:c=\"2\"/>b<text:tab/>c<text:line-break/>"
      "<text:a xlink:href=\"mailto:x@example.org\">d</text:a><text:note><text:note-body><text:p>note</text:p>"
      "</text:note-body></text:note></text:p></text:list-item></text:list>",
      named));
  // The margin of 1in moves both indents to 72, as no text-indent shifts the first line.
  ParagraphStyle right;
  right.alignment = TextAlignment::Right;
  right.headIndent = 72;
  right.firstLineHeadIndent = 72;
  // Three layers meet here: 14 points from the default style, bold and blue from the parent
  // "Heading", alignment and margin from P1 itself.
  Attributes heading = {{AttributeName::Font, helvetica(14, true)},
                        {AttributeName::Color, Color::rgb(0, 0, 1)},
                        {AttributeName::ParagraphStyle, right}};
  // T1 takes the bold away and adds italic; size, colour and paragraph style stay those of the
  // heading.
  Attributes soft = with(heading, AttributeName::Font, helvetica(14, false, true));
  // White space at the heading's ends is dropped and the two spaces after "Big" become one; the
  // "\n" only separates the two paragraphs. In the second paragraph text:s with a count of 2 gives
  // two real spaces, the line break becomes U+2028, and the note leaves nothing in the text.
  EXPECT_EQ(read.text, text({{u"Big ", heading},
                             {u"soft", soft},
                             {u"\n", heading},
                             {u"a  b\tc\u2028", plain(14)},
                             {u"d", with(with(with(plain(14), AttributeName::Link, Url{u"mailto:x@example.org"}),
                                                         AttributeName::Underline, int64_t{1}),
                                                    AttributeName::Color, Color::rgb(0, 0, 128 / 255.0))}}));
}

// Spaces a reader would collapse (at a paragraph's ends, or in a row) come back as they were written.
TEST_F(OdtReaderTest, KeepsTheSpacesItWrites) {
  // Covers a space before a paragraph break, at the end of the text, at its start and in a row.
  // The last case has spaces around a middle paragraph and ends in a break, so the empty paragraph
  // after it has to survive too.
  const String cases[] = {
      u"ends in a space \nnext", u"ends in a space ", u" starts with one", u"two  in a row", u"a b\n c \n",
  };
  for (const String& original : cases) {
    Result<std::string> written = OdtWriter::write(text({{original, plain()}}));
    ASSERT_TRUE(written.ok());
    EXPECT_EQ(read(*written).text.string(), original) << toUtf8(original);
  }
}

TEST_F(OdtReaderTest, PlacesTabStopsFromTheLeftMarginUnlessTheSettingsSayOtherwise) {
  // The paragraph is indented by an inch; its stops are given in every unit, some left of the margin.
  const std::string styles =
      "<style:style style:name=\"P1\" style:family=\"paragraph\"><style:paragraph-properties fo:margin-left=\"1in\">"
      "<style:tab-stops><style:tab-stop style:position=\"2cm\" style:type=\"char\" style:char=\",\"/>"
      "<style:tab-stop style:position=\"10mm\" style:type=\"center\"/><style:tab-stop style:position=\"0.5in\"/>"
      "<style:tab-stop style:position=\"-12pt\" style:type=\"right\"/><style:tab-stop style:position=\"-2in\"/>"
      "<style:tab-stop style:position=\"3furlongs\"/></style:tab-stops></style:paragraph-properties></style:style>";
  const std::string text = "<text:p text:style-name=\"P1\">a</text:p>";
  auto settings = [](const char* relative) {
    return "<office:document-settings xmlns:office=\"urn:oasis:names:tc:opendocument:xmlns:office:1.0\" "
           "xmlns:config=\"urn:oasis:names:tc:opendocument:xmlns:config:1.0\"><office:settings>"
           "<config:config-item-set config:name=\"ooo:configuration-settings\">"
           "<config:config-item config:name=\"TabsRelativeToIndent\" config:type=\"boolean\">" +
           std::string(relative) + "</config:config-item></config:config-item-set></office:settings>"
           "</office:document-settings>";
  };
  // Takes the extra parts by value and puts the mimetype and content in front of them. Text
  // without a paragraph style counts as having no stops.
  auto stopsOf = [&](std::vector<std::pair<std::string, std::string>> more) {
    more.insert(more.begin(), {{"mimetype", "application/vnd.oasis.opendocument.text"},
                               {"content.xml", content(styles, text)}});
    RichTextDocument read = this->read(package(more));
    const AttributeValue* style = read.text.attribute(AttributeName::ParagraphStyle, 0);
    return style == nullptr ? std::vector<TextTab>() : std::get<ParagraphStyle>(*style).tabStops;
  };
  // ASSERT_EQ returns from this lambda only, so a wrong count keeps the loop within both vectors
  // while the later calls still run. Locations are compared with a tolerance because the unit
  // conversions round.
  auto expectStops = [](const std::vector<TextTab>& read, const std::vector<TextTab>& expected) {
    ASSERT_EQ(read.size(), expected.size());
    for (size_t i = 0; i < read.size(); ++i) {
      EXPECT_NEAR(read[i].location, expected[i].location, 1e-9) << i;
      EXPECT_EQ(read[i].alignment, expected[i].alignment) << i;
    }
  };
  const double cm = 72 / 2.54;
  // Each position has the margin's 72 added: -12pt gives 60, 10mm about 100.3, 0.5in 108 and 2cm
  // about 128.7. The stops come out sorted by place, not in file order, and the one at a character
  // reads as a right stop. The stop at -2in would land at -72 and is dropped, as is the one in an
  // unknown unit.
  const std::vector<TextTab> fromTheMargin = {{60, TextAlignment::Right},
                                              {72 + cm, TextAlignment::Center},
                                              {108, TextAlignment::Left},
                                              {72 + 2 * cm, TextAlignment::Right}};
  expectStops(stopsOf({}), fromTheMargin);
  // "true" must give the same stops as having no settings at all.
  expectStops(stopsOf({{"settings.xml", settings("true")}}), fromTheMargin);
  // With "false" the positions already count from the page's margin, so nothing is added: 10mm is
  // about 28.3, 0.5in 36 and 2cm about 56.7. The stop at -12pt is now negative and drops out as
  // well.
  expectStops(stopsOf({{"settings.xml", settings("false")}}),
              {{cm, TextAlignment::Center}, {36, TextAlignment::Left}, {2 * cm, TextAlignment::Right}});
}

// Measures far out of range are bounded by what the formats hold, and then survive every write.
TEST_F(OdtReaderTest, BoundsMeasuresFarOutOfRange) {
  // 1e308 inches times 72 is more than a double can hold, so the conversion to points has to cope
  // with infinity too.
  const RichTextDocument read = this->read(odt(
      "<style:style style:name=\"P1\" style:family=\"paragraph\"><style:paragraph-properties "
      "fo:margin-left=\"1e300in\" fo:text-indent=\"-1e308in\"/><style:text-properties fo:font-size=\"1e300pt\"/>"
      "</style:style>",
      "<text:p text:style-name=\"P1\">a</text:p>"));
  const AttributeValue* style = read.text.attribute(AttributeName::ParagraphStyle, 0);
  ASSERT_NE(style, nullptr);
  EXPECT_EQ(std::get<ParagraphStyle>(*style).headIndent, MaxDocumentPoints);
  // The text-indent counts from the margin; the huge negative one brings the first line back to 0,
  // not to a negative or infinite place.
  EXPECT_EQ(std::get<ParagraphStyle>(*style).firstLineHeadIndent, 0);
  EXPECT_EQ(std::get<Font>(*read.text.attribute(AttributeName::Font, 0)).pointSize, MaxDocumentPoints);
  expectRoundTripsUnchanged<OdtWriter, OdtReader>(read);
}

TEST_F(OdtReaderTest, MalformedFilesAreErrorsNeverCrashes) {
  const std::string good = *OdtWriter::write(everyAttribute());
  // The spreadsheet case carries a valid, empty text body, so its mimetype alone has to make the
  // read fail. "PK\x05\x06" is just the signature of a ZIP's closing record, with the record
  // itself cut off.
  const std::vector<std::pair<const char*, std::string>> cases = {
      {"empty", ""},
      {"not a zip", "PK\x05\x06"},
      {"truncated to half", good.substr(0, good.size() / 2)},
      {"a spreadsheet", package({{"mimetype", "application/vnd.oasis.opendocument.spreadsheet"},
                                 {"content.xml", content("", "")}})},
      {"no content", package({{"mimetype", "application/vnd.oasis.opendocument.text"}})},
      {"content not XML", package({{"content.xml", "<office:document-content"}})},
      {"content without text", package({{"content.xml", "<office:document-content" + kNamespaces + "/>"}})},
  };
  for (const auto& [name, bytes] : cases) {
    EXPECT_FALSE(OdtReader::read(bytes).ok()) << name;
  }
  // Tries a prefix of every 41st length. The results are dropped, as only returning from each read
  // matters here.
  for (size_t size = 0; size < good.size(); size += 41) (void)OdtReader::read(good.substr(0, size));
}

}  // namespace
}  // namespace qv::platform
