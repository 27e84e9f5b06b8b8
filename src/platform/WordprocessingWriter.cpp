/*
 * Turns attributed text into WordprocessingML strings, one w:p per paragraph, with the formatting
 * written directly on each paragraph and run. Writing the body also collects state: the style
 * names met go into a map with their ids, and in the Office Open XML dialect the list items go
 * into a list tracker. The style and numbering markup is built from that state, so it has to be
 * asked for after the body, or it lacks what the body refers to. The section markup depends on its
 * argument alone.
 */
#include "platform/WordprocessingWriter.h"

#include <algorithm>
#include <cmath>

#include "platform/DocumentMeasure.h"

namespace qv::platform {
namespace {

std::string twips(double points) { return std::to_string(boundedTwips(points)); }

std::string tabStops(const std::vector<TextTab>& stops) {
  std::string xml = "<w:tabs>";
  for (const TextTab& stop : stops) {
    // Left, justified and natural stops all come out as "left"; just the two cases below replace
    // it.
    const char* kind = "left";
    if (stop.alignment == TextAlignment::Center) kind = "center";
    if (stop.alignment == TextAlignment::Right) kind = "right";
    xml += std::string("<w:tab w:val=\"") + kind + "\" w:pos=\"" + twips(stop.location) + "\"/>";
  }
  return xml + "</w:tabs>";
}

const char* numberFormatName(const office::ListMarker& marker) {
  // A bullet wins over the number format, which is not looked at when bullet text is present.
  if (!marker.bullet.empty()) return "bullet";
  switch (marker.format) {
    case office::NumberFormat::LowerLetter: return "lowerLetter";
    case office::NumberFormat::UpperLetter: return "upperLetter";
    case office::NumberFormat::LowerRoman: return "lowerRoman";
    case office::NumberFormat::UpperRoman: return "upperRoman";
    case office::NumberFormat::None: return "none";
    case office::NumberFormat::Decimal: break;
  }
  return "decimal";
}

}  // namespace

WordprocessingWriter::WordprocessingWriter(Dialect dialect, Link link, Picture picture)
    : dialect_(dialect), link_(std::move(link)), picture_(std::move(picture)) {
  // Whether this optional is filled is the one test for list support: paragraph() and numbering()
  // check it, not the dialect.
  if (dialect_ == Dialect::OfficeOpenXml) lists_.emplace();
}

std::string WordprocessingWriter::body(const AttributedString& text) {
  std::string xml;
  // The lambda's parameter hides the method of the same name, hence the explicit this.
  office::forEachParagraph(
      text, [&](Range paragraph, const ParagraphStyle* style) { xml += this->paragraph(text, paragraph, style); });
  return xml;
}

std::string WordprocessingWriter::styles() const {
  std::string xml;
  // The map is sorted by name, so the styles come out in that order and not in order of first use.
  // The id holds just ASCII letters and digits and needs no escaping, while the name does.
  for (const auto& [name, id] : styles_) {
    xml += "<w:style w:type=\"paragraph\" w:styleId=\"" + id + "\"><w:name w:val=\"" + office::xmlText(name) +
           "\"/></w:style>";
  }
  return xml;
}

std::string WordprocessingWriter::numbering() const {
  if (!lists_) return {};
  std::string abstract;
  std::string instances;
  for (size_t i = 0; i < lists_->lists().size(); ++i) {
    const office::ListMarker& marker = lists_->lists()[i];
    // Ids count from 1 because numId 0 means "no numbering" in WordprocessingML.
    // paragraphProperties() adds the same 1 to the item's list index, so the two must change
    // together.
    const std::string id = std::to_string(i + 1);
    // In the level text, %1 is where Word puts the running number. A decimal marker with prefix
    // "(", number 3 and suffix ")" gives start 3 and text "(%1)", shown as "(3)". Bullets take
    // their own text and start at 1.
    abstract += "<w:abstractNum w:abstractNumId=\"" + id + "\"><w:lvl w:ilvl=\"0\"><w:start w:val=\"" +
                std::to_string(marker.bullet.empty() ? marker.number : 1) + "\"/><w:numFmt w:val=\"" +
                numberFormatName(marker) + "\"/><w:lvlText w:val=\"" +
                (marker.bullet.empty() ? marker.prefix + "%1" + marker.suffix : office::xmlText(marker.bullet)) +
                "\"/><w:lvlJc w:val=\"left\"/></w:lvl></w:abstractNum>";
    instances += "<w:num w:numId=\"" + id + "\"><w:abstractNumId w:val=\"" + id + "\"/></w:num>";
  }
  return abstract + instances;  // the schema puts every abstractNum before the nums
}

std::string WordprocessingWriter::section(const DocumentAttributes& attributes) {
  std::string xml = "<w:sectPr>";
  // A size with a zero or negative side is left out as a whole.
  if (attributes.paperSize && attributes.paperSize->width > 0 && attributes.paperSize->height > 0) {
    xml += "<w:pgSz w:w=\"" + twips(attributes.paperSize->width) + "\" w:h=\"" + twips(attributes.paperSize->height) +
           "\"/>";
  }
  // One margin is enough to write the element, which then names all four. With just a left margin
  // of 36 points, top and bottom become 72 and right 90.
  if (attributes.leftMargin || attributes.rightMargin || attributes.topMargin || attributes.bottomMargin) {
    xml += "<w:pgMar w:top=\"" + twips(attributes.topMargin.value_or(72)) + "\" w:right=\"" +
           twips(attributes.rightMargin.value_or(90)) + "\" w:bottom=\"" + twips(attributes.bottomMargin.value_or(72)) +
           "\" w:left=\"" + twips(attributes.leftMargin.value_or(90)) + "\" w:header=\"720\" w:footer=\"720\" w:gutter=\"0\"/>";
  }
  return xml + "</w:sectPr>";
}

std::string WordprocessingWriter::paragraph(const AttributedString& text, Range range, const ParagraphStyle* style) {
  const office::ParagraphProperties properties = office::ParagraphProperties::of(style);
  std::optional<office::ListItems::Item> item;
  if (lists_) {
    // The tracker sees each paragraph once, in text order, and keeps the lists that numbering()
    // writes later. It gets no more than the longest possible marker, so a long paragraph is not
    // copied for this.
    item = lists_->next(text.substring({range.location, std::min(range.length, office::ListItems::kMaxMarkerLength)}));
  }
  std::string xml =
      "<w:p>" + paragraphProperties(properties, properties.styleName ? styleId(*properties.styleName) : "", item);
  // The list shows the marker and its tab.
  for (int64_t at = range.location + (item ? item->markerLength : 0); at < range.location + range.length;) {
    Range run;
    const Attributes& attributes = text.attributes(at, &run);
    // An attribute run can reach past the paragraph, so it is cut at the paragraph's end. For a
    // paragraph at 10 of length 5 with a marker of 3, the loop starts at 13; a run covering 8 to
    // 20 gives end 15, so two characters are written.
    const int64_t end = std::min(run.location + run.length, range.location + range.length);
    std::string content = "<w:r>" + runProperties(office::CharacterProperties::of(attributes)) +
                          runContent(text.substring({at, end - at}), attributes) + "</w:r>";
    // Links are wrapped run by run: a link whose text changes formatting midway becomes two
    // hyperlink elements with the same address.
    std::optional<String> link = office::linkOf(attributes);
    xml += link ? link_(*link, content) : content;
    at = end;
  }
  return xml + "</w:p>";
}

// The content of one run: text in w:t pieces, and the characters that are elements of their own.
std::string WordprocessingWriter::runContent(StringView characters, const Attributes& attributes) {
  std::string xml;
  String pending;
  // Ends the current text piece. Without xml:space="preserve", Word would drop spaces at the edges
  // of a piece.
  auto flush = [&] {
    if (!pending.empty()) xml += "<w:t xml:space=\"preserve\">" + office::xmlText(pending) + "</w:t>";
    pending.clear();
  };
  for (char16_t unit : characters) {
    const char* element = nullptr;
    switch (unit) {
      case u'\t': element = "<w:tab/>"; break;
      case u'\u2028': element = "<w:br/>"; break;
      case u'\r': element = "<w:br/>"; break;
      case u'\f': element = "<w:br w:type=\"page\"/>"; break;
      case u'\u2011': element = "<w:noBreakHyphen/>"; break;
      case u'\u00AD': element = "<w:softHyphen/>"; break;
      // Leaves element null, which sends the character to the attachment branch below.
      case AttachmentCharacter: break;
      // This continue belongs to the for loop, so ordinary characters skip the flush and gather in
      // one piece.
      default: pending += unit; continue;
    }
    // Text before a special character must go out first to keep the order: "a", tab, "b" gives a
    // w:t, a w:tab and another w:t.
    flush();
    if (element != nullptr) {
      xml += element;
    } else if (const Attachment* attachment = office::attachmentOf(attributes); attachment != nullptr && picture_) {
      xml += picture_(*attachment);
    }
  }
  flush();
  return xml;
}

std::string WordprocessingWriter::runProperties(const office::CharacterProperties& properties) const {
  // Word 2003 spells the complex-script and "high ANSI" names with hyphens.
  const bool word2003 = dialect_ == Dialect::Word2003;
  // The elements below follow the order of the Office Open XML schema, so a new one has to go in
  // at its place. A property that is false is treated like an unset one, as the styles written
  // here carry no formatting to switch off.
  std::string xml = "<w:rPr>";
  if (properties.family) {
    std::string family = office::xmlText(*properties.family);
    xml += "<w:rFonts w:ascii=\"" + family + (word2003 ? "\" w:h-ansi=\"" : "\" w:hAnsi=\"") + family + "\" w:cs=\"" +
           family + "\"/>";
  }
  if (properties.bold.value_or(false)) xml += word2003 ? "<w:b/><w:b-cs/>" : "<w:b/><w:bCs/>";
  if (properties.italic.value_or(false)) xml += word2003 ? "<w:i/><w:i-cs/>" : "<w:i/><w:iCs/>";
  if (properties.strikethrough.value_or(false)) xml += "<w:strike/>";
  // The outer optional says whether a colour is set, the inner one whether there is a colour to
  // write.
  if (properties.color && *properties.color) xml += "<w:color w:val=\"" + office::hexOf(**properties.color) + "\"/>";
  if (properties.size) {
    // w:sz counts half points: 10.5 points give 21, and 10.3 points round to 21 as well.
    std::string halfPoints = std::to_string(std::llround(boundedPoints(*properties.size).value_or(0) * 2));
    xml += "<w:sz w:val=\"" + halfPoints + (word2003 ? "\"/><w:sz-cs w:val=\"" : "\"/><w:szCs w:val=\"") + halfPoints +
           "\"/>";
  }
  if (properties.underline.value_or(false)) xml += "<w:u w:val=\"single\"/>";
  if (properties.background && *properties.background) {
    xml += "<w:shd w:val=\"clear\" w:color=\"auto\" w:fill=\"" + office::hexOf(**properties.background) + "\"/>";
  }
  return xml + "</w:rPr>";
}

// `styleId` is the id of the paragraph's style; empty for none.
std::string WordprocessingWriter::paragraphProperties(const office::ParagraphProperties& properties,
                                                      const std::string& styleId,
                                                      const std::optional<office::ListItems::Item>& item) const {
  std::string xml;
  if (!styleId.empty()) xml += "<w:pStyle w:val=\"" + styleId + "\"/>";
  // Level 0 is the one level that numbering() defines.
  if (item) xml += "<w:numPr><w:ilvl w:val=\"0\"/><w:numId w:val=\"" + std::to_string(item->list + 1) + "\"/></w:numPr>";
  if (properties.tabStops) xml += tabStops(*properties.tabStops);  // the schema puts them before the indents
  // If one side is set, both are written, the other as 0.
  if (properties.spacingBefore || properties.spacingAfter) {
    xml += "<w:spacing w:before=\"" + twips(properties.spacingBefore.value_or(0)) + "\" w:after=\"" +
           twips(properties.spacingAfter.value_or(0)) + "\"/>";
  }
  if (properties.leftIndent || properties.rightIndent || properties.firstLineIndent) {
    xml += "<w:ind w:left=\"" + twips(properties.leftIndent.value_or(0)) + "\" w:right=\"" +
           twips(properties.rightIndent.value_or(0)) + "\"";
    const double firstLine = properties.firstLineIndent.value_or(0);
    const char* firstLineName = dialect_ == Dialect::Word2003 ? " w:first-line=\"" : " w:firstLine=\"";
    // A negative first line becomes a hanging indent with its sign dropped: -18 points are written
    // as a hanging indent of 18.
    xml += firstLine < 0 ? " w:hanging=\"" + twips(-firstLine) + "\"" : firstLineName + twips(firstLine) + "\"";
    xml += "/>";
  }
  if (properties.alignment) {
    switch (*properties.alignment) {
      case TextAlignment::Left: xml += "<w:jc w:val=\"left\"/>"; break;
      case TextAlignment::Center: xml += "<w:jc w:val=\"center\"/>"; break;
      case TextAlignment::Right: xml += "<w:jc w:val=\"right\"/>"; break;
      case TextAlignment::Justified: xml += "<w:jc w:val=\"both\"/>"; break;
      case TextAlignment::Natural: break;
    }
  }
  // No wrapper is written when nothing is set.
  return xml.empty() ? xml : "<w:pPr>" + xml + "</w:pPr>";
}

// An id made of the name's ASCII letters and digits, numbered where that is empty or taken.
std::string WordprocessingWriter::styleId(const String& name) {
  // A known name must get its earlier id back, as paragraphs already written refer to it.
  auto found = styles_.find(name);
  if (found != styles_.end()) return found->second;
  std::string id;
  for (char16_t unit : name) {
    if ((unit >= u'a' && unit <= u'z') || (unit >= u'A' && unit <= u'Z') || (unit >= u'0' && unit <= u'9')) {
      id += static_cast<char>(unit);
    }
  }
  auto taken = [&](const std::string& candidate) {
    return std::any_of(styles_.begin(), styles_.end(), [&](const auto& style) { return style.second == candidate; });
  };
  // "Heading 1" becomes "Heading1". If "Heading-1" follows as the second style, that id is taken
  // and it gets "StyleHeading12". A first name without ASCII letters or digits gets "Style1".
  if (id.empty() || taken(id)) id = "Style" + id + std::to_string(styles_.size() + 1);
  styles_.emplace(name, id);
  return id;
}

}  // namespace qv::platform
