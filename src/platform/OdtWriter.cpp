/*
 * Turns attributed text and document attributes into the parts of an OpenDocument text package and
 * zips them. ContentBuilder walks the text once, writing the body while it collects the styles,
 * fonts, lists and pictures that the body refers to by name. Its other outputs are complete only
 * after body() has run, so write() calls that first and puts the collected definitions ahead of
 * the body in content.xml. The helpers outside the class build XML strings from their arguments
 * alone and keep no state.
 */
#include "platform/OdtWriter.h"

#include <map>
#include <set>

#include "platform/DocumentMeasure.h"
#include "platform/OdtReader.h"
#include "platform/OfficeLists.h"
#include "platform/OfficeNamespaces.h"
#include "platform/OfficeText.h"
#include "platform/ZipPackage.h"

namespace qv::platform {
namespace {

namespace ns = office::ns;

// Goes at the very start of each XML part, since nothing may stand before an XML declaration.
const char kXmlDeclaration[] = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";

// Attributes for the root elements of content.xml, styles.xml and meta.xml. The leading space lets
// a caller append the result straight to an element name. A prefix used in any of these parts has
// to be declared here, or the part is not namespace-valid XML.
std::string namespaces() {
  return " xmlns:office=\"" + std::string(ns::kOdfOffice) + "\" xmlns:style=\"" + std::string(ns::kOdfStyle) +
         "\" xmlns:text=\"" + std::string(ns::kOdfText) + "\" xmlns:fo=\"" + std::string(ns::kOdfFo) +
         "\" xmlns:svg=\"" + std::string(ns::kOdfSvg) + "\" xmlns:xlink=\"" + std::string(ns::kXlink) +
         "\" xmlns:draw=\"" + std::string(ns::kOdfDraw) +
         "\" xmlns:dc=\"" + std::string(ns::kDublinCore) + "\" xmlns:meta=\"" + std::string(ns::kOdfMeta) +
         "\" office:version=\"1.2\"";
}

// A length as the format writes it, number and unit together. A value for which boundedPoints has
// no result becomes zero, so the attribute still holds a valid length.
std::string points(double value) { return office::decimal(boundedPoints(value).value_or(0)) + "pt"; }

// The result is also the key under which named() looks for an existing style. Equal properties
// must therefore give the same string, which the fixed order of the attributes ensures.
std::string textProperties(const office::CharacterProperties& properties) {
  std::string xml = "<style:text-properties";
  if (properties.family) xml += " style:font-name=\"" + office::xmlText(*properties.family) + "\"";
  if (properties.size) {
    // The format keeps size, weight and posture separately for Western, Asian and complex scripts.
    // Each is written three times so that text of every script gets the same look.
    std::string size = points(*properties.size);
    xml += " fo:font-size=\"" + size + "\" style:font-size-asian=\"" + size + "\" style:font-size-complex=\"" + size + "\"";
  }
  // Unset counts as not bold, and "normal" is written out rather than omitted, so nothing is
  // inherited. Italic works the same way below.
  const char* weight = properties.bold.value_or(false) ? "bold" : "normal";
  xml += std::string(" fo:font-weight=\"") + weight + "\" style:font-weight-asian=\"" + weight +
         "\" style:font-weight-complex=\"" + weight + "\"";
  const char* posture = properties.italic.value_or(false) ? "italic" : "normal";
  xml += std::string(" fo:font-style=\"") + posture + "\" style:font-style-asian=\"" + posture +
         "\" style:font-style-complex=\"" + posture + "\"";
  // Underline and colour are always said, so that a link's own look does not show through.
  if (properties.underline.value_or(false)) {
    xml += " style:text-underline-style=\"solid\" style:text-underline-width=\"auto\" "
           "style:text-underline-color=\"font-color\"";
  } else {
    xml += " style:text-underline-style=\"none\"";
  }
  if (properties.strikethrough.value_or(false)) xml += " style:text-line-through-style=\"solid\"";
  // Colour is an optional within an optional: both the outer and the inner must hold a value
  // before there is a colour to write. Otherwise the automatic text colour is asked for by name.
  // The background has the same two levels, but without a value it writes nothing.
  if (properties.color && *properties.color) {
    xml += " fo:color=\"#" + office::hexOf(**properties.color) + "\"";
  } else {
    xml += " style:use-window-font-color=\"true\"";
  }
  if (properties.background && *properties.background) {
    xml += " fo:background-color=\"#" + office::hexOf(**properties.background) + "\"";
  }
  return xml + "/>";
}

// Writes just the properties that are set; the others come from the parent style, Standard. Like
// textProperties(), the result serves as the key for sharing styles.
std::string paragraphProperties(const office::ParagraphProperties& properties) {
  std::string xml = "<style:paragraph-properties";
  if (properties.alignment) {
    switch (*properties.alignment) {
      // The format's "start" and "end" stand for left and right here. Natural writes no attribute
      // and so leaves the alignment to the parent style.
      case TextAlignment::Left: xml += " fo:text-align=\"start\""; break;
      case TextAlignment::Center: xml += " fo:text-align=\"center\""; break;
      case TextAlignment::Right: xml += " fo:text-align=\"end\""; break;
      case TextAlignment::Justified: xml += " fo:text-align=\"justify\""; break;
      case TextAlignment::Natural: break;
    }
  }
  if (properties.leftIndent) xml += " fo:margin-left=\"" + points(*properties.leftIndent) + "\"";
  if (properties.rightIndent) xml += " fo:margin-right=\"" + points(*properties.rightIndent) + "\"";
  if (properties.firstLineIndent) xml += " fo:text-indent=\"" + points(*properties.firstLineIndent) + "\"";
  if (properties.spacingBefore) xml += " fo:margin-top=\"" + points(*properties.spacingBefore) + "\"";
  if (properties.spacingAfter) xml += " fo:margin-bottom=\"" + points(*properties.spacingAfter) + "\"";
  // Without tab stops the element closes itself. A list that is set but empty goes on and gives an
  // empty style:tab-stops, which keeps "no stops" apart from "not said".
  if (!properties.tabStops) return xml + "/>";
  // Positions count from the paragraph's left margin.
  xml += "><style:tab-stops>";
  for (const TextTab& stop : *properties.tabStops) {
    // With a left indent of 36 points, a stop at 72 is written at 72 - 36 = 36. An unset indent
    // counts as 0 and leaves the location as it is.
    xml += "<style:tab-stop style:position=\"" + points(stop.location - properties.leftIndent.value_or(0)) + "\"";
    // A stop that is neither centred nor right-aligned gets no type, which the format reads as a
    // left tab.
    if (stop.alignment == TextAlignment::Center) xml += " style:type=\"center\"";
    if (stop.alignment == TextAlignment::Right) xml += " style:type=\"right\"";
    xml += "/>";
  }
  return xml + "</style:tab-stops></style:paragraph-properties>";
}

// The content of office:text and the automatic styles it names: one style per distinct set of
// properties.
class ContentBuilder {
 public:
  // Paragraphs that are list items go in a text:list per list, each in a text:list-item.
  std::string body(const AttributedString& text) {
    std::string xml;
    std::optional<size_t> openList;
    // lists_ is asked about each paragraph in text order, also about those that turn out to be no
    // items, and it gathers the lists that automaticStyles() later describes. Only the first
    // kMaxMarkerLength characters are passed, so a long paragraph is not copied whole just to look
    // for a marker.
    office::forEachParagraph(text, [&](Range paragraph, const ParagraphStyle* style) {
      std::optional<office::ListItems::Item> item = lists_.next(
          text.substring({paragraph.location, std::min(paragraph.length, office::ListItems::kMaxMarkerLength)}));
      const std::optional<size_t> list = item ? std::optional<size_t>(item->list) : std::nullopt;
      // A list stays open while the items belong to it. Items of lists 0, 0 and 1 followed by a
      // plain paragraph open L1, add to it, close it and open L2, then close that before the plain
      // text:p. List indexes count from 0 and style names from 1.
      if (openList && openList != list) xml += "</text:list>";
      if (list && openList != list) xml += "<text:list text:style-name=\"L" + std::to_string(*list + 1) + "\">";
      openList = list;
      // The marker is cut from the front of the range, or it would appear twice. A paragraph at 10
      // of length 8 with a marker of 3 leaves the range at 13 of length 5.
      if (item) {
        // The list shows the marker and its tab.
        const Range content{paragraph.location + item->markerLength, paragraph.length - item->markerLength};
        xml += "<text:list-item>" + this->paragraph(text, content, style) + "</text:list-item>";
      } else {
        xml += this->paragraph(text, paragraph, style);
      }
    });
    // Text that ends inside a list has no later paragraph to close it.
    if (openList) xml += "</text:list>";
    return xml;
  }

  // Definitions for the names that body() handed out. The maps are ordered by their properties, so
  // P2 may come before P1; references go by name and do not depend on the order.
  std::string automaticStyles() const {
    std::string xml;
    for (const auto& [properties, name] : paragraphStyles_) {
      xml += "<style:style style:name=\"" + name + "\" style:family=\"paragraph\" style:parent-style-name=\"Standard\">" +
             properties + "</style:style>";
    }
    for (const auto& [properties, name] : textStyles_) {
      xml += "<style:style style:name=\"" + name + "\" style:family=\"text\">" + properties + "</style:style>";
    }
    // The number in the name must be formed as in body(), index plus one, for the items to find
    // their list style.
    for (size_t i = 0; i < lists_.lists().size(); ++i) xml += listStyle(lists_.lists()[i], "L" + std::to_string(i + 1));
    return xml;
  }

  std::string fontFaces() const {
    std::string xml;
    for (const String& family : families_) {
      std::string name = office::xmlText(family);
      // The style:name must equal the style:font-name in textProperties(), so both pass the family
      // through office::xmlText. The quotes inside svg:font-family hold a name with spaces
      // together as one family.
      xml += "<style:font-face style:name=\"" + name + "\" svg:font-family=\"&apos;" + name + "&apos;\"/>";
    }
    return xml;
  }

  // The pictures of the frames, in order.
  const std::vector<office::PictureParts::Picture>& pictures() const { return pictures_.pictures(); }

 private:
  // Writes one text:p with a span for each attribute run. An empty range skips the loop and gives
  // an empty text:p, so blank lines survive.
  std::string paragraph(const AttributedString& text, Range range, const ParagraphStyle* style) {
    office::ParagraphProperties properties = office::ParagraphProperties::of(style);
    std::string xml = "<text:p text:style-name=\"";
    // A paragraph with nothing set uses Standard directly and adds no automatic style.
    xml += properties == office::ParagraphProperties() ? std::string("Standard")
                                                        : named(paragraphStyles_, paragraphProperties(properties), "P");
    xml += "\">";
    const String characters = text.substring(range);
    for (int64_t at = range.location; at < range.location + range.length;) {
      Range run;
      const Attributes& attributes = text.attributes(at, &run);
      // A run may begin before the paragraph or reach past it, so it is clipped to the range. For
      // a paragraph at 5 of length 10 and a run covering 0 to 8, the first span takes 5 to 8 and
      // content() gets the offsets 0 to 3.
      const int64_t end = std::min(run.location + run.length, range.location + range.length);
      office::CharacterProperties character = office::CharacterProperties::of(attributes);
      if (character.family) families_.insert(*character.family);
      std::string span = "<text:span text:style-name=\"" + named(textStyles_, textProperties(character), "T") + "\">" +
                         content(characters, at - range.location, end - range.location, attributes) + "</text:span>";
      // The link goes around the span, so a link whose text has two looks becomes two text:a
      // elements in a row with the same address.
      if (std::optional<String> link = office::linkOf(attributes)) {
        xml += "<text:a xlink:type=\"simple\" xlink:href=\"" + office::xmlText(*link) + "\">" + span + "</text:a>";
      } else {
        xml += span;
      }
      at = end;
    }
    return xml + "</text:p>";
  }

  // Characters [from, to) of a paragraph. A space is written as itself only between two other
  // characters that are not spaces; the rest (at either end of the paragraph, or in a row) would
  // collapse and go as text:s.
  // An attachment that is a picture goes as a frame of its own, any other is left out.
  std::string content(const String& paragraph, int64_t from, int64_t to, const Attributes& attributes) {
    std::string xml;
    String pending;
    // Plain characters wait in pending and are escaped together. This must run before an element
    // is appended, or the text preceding the element would land behind it.
    auto flush = [&] {
      xml += office::xmlText(pending);
      pending.clear();
    };
    const auto size = static_cast<int64_t>(paragraph.size());
    // Looks at the whole paragraph, not just [from, to), because white space collapses across span
    // borders too. Positions outside the paragraph count as no space.
    auto isSpace = [&](int64_t i) { return i >= 0 && i < size && paragraph[static_cast<size_t>(i)] == u' '; };
    for (int64_t i = from; i < to; ++i) {
      char16_t unit = paragraph[static_cast<size_t>(i)];
      if (unit == u' ') {
        // In " a b  " the first space becomes text:s, the one between a and b stays a plain space,
        // and the last two become a single text:s with a count of 2.
        if (i > 0 && i + 1 < size && !isSpace(i - 1) && !isSpace(i + 1)) {
          pending += unit;
          continue;
        }
        // Counting stops at the end of this span. Two spaces with different attributes therefore
        // give one text:s in each span, and both keep their look.
        int64_t count = 1;
        while (i + 1 < to && isSpace(i + 1)) ++i, ++count;
        flush();
        xml += count == 1 ? "<text:s/>" : "<text:s text:c=\"" + std::to_string(count) + "\"/>";
      } else if (unit == u'\t') {
        flush();
        xml += "<text:tab/>";
      } else if (unit == u'\u2028' || unit == u'\r' || unit == u'\f') {
        // All three characters become the same line break, so a carriage return or form feed is
        // not told apart from U+2028 when the file is read again.
        flush();
        xml += "<text:line-break/>";
      } else if (unit == AttachmentCharacter) {
        flush();
        xml += frame(attributes);
      } else {
        pending += unit;
      }
    }
    flush();
    return xml;
  }

  // Returns an empty string when the run has no attachment or pictures_ does not take it, and the
  // character then leaves no trace in the text. The frame is anchored as a character, so it flows
  // with the line at the place of the attachment character.
  std::string frame(const Attributes& attributes) {
    const Attachment* attachment = office::attachmentOf(attributes);
    const office::PictureParts::Picture* picture = attachment == nullptr ? nullptr : pictures_.add(*attachment);
    if (picture == nullptr) return {};
    return "<draw:frame draw:name=\"" + office::xmlText(attachment->fileName) +
           "\" text:anchor-type=\"as-char\" svg:width=\"" + points(picture->size.width) + "\" svg:height=\"" +
           points(picture->size.height) + "\"><draw:image xlink:href=\"" + picture->part +
           "\" xlink:type=\"simple\" xlink:show=\"embed\" xlink:actuate=\"onLoad\"/></draw:frame>";
  }

  // Gives equal properties the same name and new ones the next number: the first paragraph style
  // is P1, the second different one P2. Names stay unique because entries are never removed and
  // each map has its own prefix.
  static std::string named(std::map<std::string, std::string>& styles, const std::string& properties,
                           const char* prefix) {
    auto found = styles.find(properties);
    if (found == styles.end()) {
      found = styles.emplace(properties, prefix + std::to_string(styles.size() + 1)).first;
    }
    return found->second;
  }

  // A list style whose first level shows `marker` and the numbers after it.
  static std::string listStyle(const office::ListMarker& marker, const std::string& name) {
    std::string xml = "<text:list-style style:name=\"" + name + "\">";
    if (!marker.bullet.empty()) {
      xml += "<text:list-level-style-bullet text:level=\"1\" text:bullet-char=\"" + office::xmlText(marker.bullet) +
             "\"><style:list-level-properties/></text:list-level-style-bullet>";
    } else {
      xml += "<text:list-level-style-number text:level=\"1\" style:num-prefix=\"" + marker.prefix +
             "\" style:num-suffix=\"" + marker.suffix + "\" style:num-format=\"" + numberFormatName(marker.format) +
             "\" text:start-value=\"" + std::to_string(marker.number) +
             "\"><style:list-level-properties/></text:list-level-style-number>";
    }
    return xml + "</text:list-style>";
  }

  // The format names a numbering by its sample character. None gives an empty name, which shows no
  // number, and Decimal leaves the switch for the final "1".
  static const char* numberFormatName(office::NumberFormat format) {
    switch (format) {
      case office::NumberFormat::LowerLetter: return "a";
      case office::NumberFormat::UpperLetter: return "A";
      case office::NumberFormat::LowerRoman: return "i";
      case office::NumberFormat::UpperRoman: return "I";
      case office::NumberFormat::None: return "";
      case office::NumberFormat::Decimal: break;
    }
    return "1";
  }

  office::ListItems lists_;
  std::map<std::string, std::string> paragraphStyles_;  // properties → name
  std::map<std::string, std::string> textStyles_;
  std::set<String> families_;
  office::PictureParts pictures_{"Pictures"};
};

// Defines Standard, on which the automatic paragraph styles of content.xml are based, so it is
// written even if no attributes are set. The page layout and master page follow only if a paper
// size or margin is given.
std::string stylesPart(const DocumentAttributes& attributes) {
  std::string xml = kXmlDeclaration;
  xml += "<office:document-styles" + namespaces() + "><office:styles>"
         "<style:style style:name=\"Standard\" style:family=\"paragraph\" style:class=\"text\"/>"
         "</office:styles>";
  const bool layout = attributes.paperSize || attributes.leftMargin || attributes.rightMargin || attributes.topMargin ||
                      attributes.bottomMargin;
  if (layout) {
    xml += "<office:automatic-styles><style:page-layout style:name=\"pm1\"><style:page-layout-properties";
    // A paper size without positive width and height is left out, while margins are still written.
    if (attributes.paperSize && attributes.paperSize->width > 0 && attributes.paperSize->height > 0) {
      xml += " fo:page-width=\"" + points(attributes.paperSize->width) + "\" fo:page-height=\"" +
             points(attributes.paperSize->height) + "\"";
    }
    auto margin = [&](const char* name, const std::optional<double>& value) {
      if (value) xml += std::string(" fo:") + name + "=\"" + points(*value) + "\"";
    };
    margin("margin-left", attributes.leftMargin);
    margin("margin-right", attributes.rightMargin);
    margin("margin-top", attributes.topMargin);
    margin("margin-bottom", attributes.bottomMargin);
    // The master page finds its layout by the name pm1, so the two must change together.
    xml += "/></style:page-layout></office:automatic-styles>"
           "<office:master-styles><style:master-page style:name=\"Standard\" style:page-layout-name=\"pm1\"/>"
           "</office:master-styles>";
  }
  return xml + "</office:document-styles>";
}

// The author is written as the initial creator, and each keyword gets an element of its own.
std::string metaPart(const DocumentAttributes& attributes) {
  std::string xml = kXmlDeclaration;
  xml += "<office:document-meta" + namespaces() + "><office:meta>";
  xml += office::textElement("dc:title", attributes.title) + office::textElement("dc:subject", attributes.subject) +
         office::textElement("dc:description", attributes.comment) +
         office::textElement("meta:initial-creator", attributes.author);
  for (const String& keyword : attributes.keywords) xml += office::textElement("meta:keyword", keyword);
  // The format has no element for a company, so it goes as a user-defined property. An empty one
  // is omitted altogether.
  if (!attributes.company.empty()) {
    xml += "<meta:user-defined meta:name=\"Company\">" + office::xmlText(attributes.company) + "</meta:user-defined>";
  }
  return xml + "</office:meta></office:document-meta>";
}

// Lists the parts with their media types. The entry "/" stands for the package itself and carries
// the document's type; mimetype and the manifest need no entry. A part newly added in write() has
// to be listed here as well.
std::string manifest(const std::vector<office::PictureParts::Picture>& pictures) {
  std::string xml = kXmlDeclaration;
  xml += "<manifest:manifest xmlns:manifest=\"" + std::string(ns::kOdfManifest) + "\" manifest:version=\"1.2\">";
  xml += "<manifest:file-entry manifest:full-path=\"/\" manifest:version=\"1.2\" manifest:media-type=\"" +
         std::string(OdtReader::kMimeType) + "\"/>";
  for (const char* part : {"content.xml", "styles.xml", "meta.xml"}) {
    xml += std::string("<manifest:file-entry manifest:full-path=\"") + part + "\" manifest:media-type=\"text/xml\"/>";
  }
  for (const office::PictureParts::Picture& picture : pictures) {
    xml += "<manifest:file-entry manifest:full-path=\"" + picture.part + "\" manifest:media-type=\"" + picture.mediaType +
           "\"/>";
  }
  return xml + "</manifest:manifest>";
}

}  // namespace

Result<std::string> OdtWriter::write(const AttributedString& text, const DocumentAttributes& attributes) {
  ContentBuilder builder;
  // Must come before fontFaces(), automaticStyles() and pictures() are used, because they report
  // what this call collects.
  const std::string body = builder.body(text);
  std::string content = kXmlDeclaration;
  content += "<office:document-content" + namespaces() + "><office:font-face-decls>" + builder.fontFaces() +
             "</office:font-face-decls><office:automatic-styles>" + builder.automaticStyles() +
             "</office:automatic-styles><office:body><office:text>" + body +
             "</office:text></office:body></office:document-content>";

  // The mimetype goes in first and uncompressed, as the format asks, so that programs can
  // recognise the kind of document from the first bytes of the archive.
  ZipPackageWriter package;
  package.add("mimetype", std::string(OdtReader::kMimeType), ZipPackageWriter::Compression::Stored);
  package.add("content.xml", std::move(content));
  package.add("styles.xml", stylesPart(attributes));
  package.add("meta.xml", metaPart(attributes));
  // The part name is the one that the frames and the manifest refer to, so the three must agree.
  // The bytes go in as they are, without compression.
  for (const office::PictureParts::Picture& picture : builder.pictures()) {
    package.add(picture.part, std::string(picture.contents.begin(), picture.contents.end()),
                ZipPackageWriter::Compression::Stored);
  }
  package.add("META-INF/manifest.xml", manifest(builder.pictures()));
  return package.archive();
}

}  // namespace qv::platform
