// OfficeText holds what the office-document codecs (DOCX, WordML, ODT) share: the character and
// paragraph properties these formats carry well, their conversion to and from our attributes, and
// the pieces of XML text every writer needs.
//
// The properties are bold, italic, underline, strikethrough, font family and size, text and
// background colours, and per paragraph the alignment, the left, right and first-line indents (in
// points; the first-line indent is relative to the left one), the tab stops, the spacing before and
// after, and the name of the paragraph's style. Every field is
// optional, so that styles can be layered: `overlay` lets the fields set in a higher layer (a named
// style, then the direct formatting) win over those below.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/AttributedString.h"
#include "platform/FontManager.h"
#include "platform/XmlDocument.h"
#include "platform/ZipPackage.h"

namespace qv::platform::office {

struct CharacterProperties {
  std::optional<bool> bold;
  std::optional<bool> italic;
  std::optional<bool> underline;
  std::optional<bool> strikethrough;
  std::optional<String> family;
  std::optional<double> size;  // points
  // The outer optional says whether the layer sets it; an inner nullopt is "automatic" (none).
  std::optional<std::optional<Color>> color;
  std::optional<std::optional<Color>> background;

  void overlay(const CharacterProperties& above);
  // The attributes of a character with these properties: a font of the family (the user's font
  // where none is set) at the size (12 points where none is set) with the traits, and the others
  // where set. `link`, when given, becomes "NSLink".
  Attributes attributes(const FontManager& fonts, const std::optional<String>& link = std::nullopt) const;
  // Every field set from the attributes of one run (absent attributes: false, or no colour).
  static CharacterProperties of(const Attributes& attributes);
  friend bool operator==(const CharacterProperties&, const CharacterProperties&) = default;
};

struct ParagraphProperties {
  std::optional<TextAlignment> alignment;
  std::optional<double> leftIndent;
  std::optional<double> rightIndent;
  std::optional<double> firstLineIndent;
  // Locations as in ParagraphStyle: points from the leading margin. A layer's stops replace those below.
  std::optional<std::vector<TextTab>> tabStops;
  std::optional<double> spacingBefore;  // points
  std::optional<double> spacingAfter;   // points
  std::optional<String> styleName;      // the document's paragraph style, by its name

  void overlay(const ParagraphProperties& above);
  // The paragraph style of these properties; nullopt when they set nothing the default style lacks.
  std::optional<ParagraphStyle> style() const;
  // The properties a paragraph style carries (none for nullptr: the default paragraph). Tab stops
  // are set unless the style has none or the default ones.
  static ParagraphProperties of(const ParagraphStyle* style);
  friend bool operator==(const ParagraphProperties&, const ParagraphProperties&) = default;
};

// Tab stops read from a document, made fit for a paragraph style: those at a negative or infinite
// location left out, the others in the order of their locations (equal ones in document order), at
// most ParagraphStyle::kMaxTabStops. nullopt when none remain: the paragraph has the default stops.
std::optional<std::vector<TextTab>> orderedTabStops(std::vector<TextTab> stops);

// "RRGGBB" (a leading "#" allowed, any case) → an sRGB colour; nullopt for anything else.
std::optional<Color> colorFromHex(std::string_view hex);
// "RRGGBB" in upper case; a colour that cannot be converted to sRGB gives black.
std::string hexOf(const Color& color);

// A measure of the office formats ("2.5cm", "12pt", "0.5in", "10mm", "1pc", "96px") in points;
// nullopt for a number without a known unit or anything else.
std::optional<double> pointsFromLength(std::string_view length);

// `text` as UTF-8 XML character data: markup escaped, and every character XML cannot hold (control
// characters other than tab, line feed and carriage return; U+FFFE, U+FFFF; lone surrogates)
// replaced by U+FFFD, so the document always stays well-formed.
std::string xmlText(StringView text);
// A number for an XML attribute: at most three decimals, no trailing zeros ("12", "10.5").
std::string decimal(double value);

// UTF-8 text with the white space at both ends removed.
String trimmed(std::string_view text);
// A keyword list as the document properties write it, split at commas and semicolons, each keyword
// trimmed; empty keywords are left out.
std::vector<String> keywordList(std::string_view list);
// The keywords as one list, joined by ", ", as the document properties write it.
String keywordText(const std::vector<String>& keywords);
// The element `name` holding `value` as XML text ("<dc:title>T</dc:title>"); empty for an empty value.
std::string textElement(std::string_view name, const String& value);

// The part `name` of a package parsed as XML; nullopt when it is missing, breaks a limit or is
// malformed (for the parts a reader can do without).
std::optional<XmlDocument> xmlPart(ZipPackageReader& package, const std::string& name);

// Calls `paragraph(range, style)` for every paragraph of `text`, in order: the ranges between the
// paragraph breaks ("\n" and U+2029), without the break, and the paragraph style of the
// paragraph's first character (of the break before an empty last paragraph; nullptr for none). A
// text of n breaks has n + 1 paragraphs.
void forEachParagraph(const AttributedString& text,
                      const std::function<void(Range, const ParagraphStyle*)>& paragraph);

// The address of a run's link, given as a URL or as text; nullopt without one.
std::optional<String> linkOf(const Attributes& attributes);

// How the numbers of a list look.
enum class NumberFormat { Decimal, LowerLetter, UpperLetter, LowerRoman, UpperRoman, None };
// `number` as a list shows it: "12", letters repeated past z ("aa" for 27), roman numerals (from
// 1 to 3999; decimal outside), nothing for None.
std::string listNumber(int64_t number, NumberFormat format);

// The attachment of a run; nullptr without one.
const Attachment* attachmentOf(const Attributes& attributes);

// The pictures a writer embeds, each a part of its own in a folder of the package: named after the
// attachment's file name where that is a plain name (letters, digits, ".", "-", "_") not taken yet,
// else "picture<n>" with the format's extension.
class PictureParts {
 public:
  struct Picture {
    std::string part;  // "<folder>/<name>"
    std::string mediaType;
    std::vector<uint8_t> contents;
    Size size;  // points: the display size, else the pixels at 96 an inch (1 inch when unknown)
  };

  explicit PictureParts(std::string folder) : folder_(std::move(folder)) {}
  // The part of the attachment's picture, added; nullptr for an attachment that is no PNG, JPEG or GIF.
  const Picture* add(const Attachment& attachment);
  const std::vector<Picture>& pictures() const { return pictures_; }

 private:
  std::string folder_;
  std::vector<Picture> pictures_;
};

}  // namespace qv::platform::office
