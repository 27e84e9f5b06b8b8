/*
 * Converts between the text's attributes and the values office formats store, in both directions.
 * CharacterProperties and ParagraphProperties hold optionals, where an unset one means "not
 * stated": overlay merges layers of them, attributes() and style() turn the merged result into
 * what the text carries, and the two of() functions go back. The free functions do the same for
 * single values such as colours, lengths, keywords and list numbers, and make text fit for XML.
 * PictureParts gathers the pictures of a package, remembering those added so far when it names the
 * next.
 */
#include "platform/OfficeText.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>

#include "platform/DocumentMeasure.h"
#include "platform/HexDigits.h"
#include "platform/MarkupEscaping.h"
#include "platform/PictureFormat.h"

namespace qv::platform::office {
namespace {

// An unset value above leaves the one below alone, but a stated false or zero replaces it: bold =
// false over bold = true gives false.
template <typename T>
void take(std::optional<T>& below, const std::optional<T>& above) {
  if (above) below = above;
}

// The characters XML 1.0 allows. Control characters other than tab, line feed and carriage return
// are out, so a form feed must be turned into markup before the text reaches xmlText.
bool isXmlCharacter(char32_t c) {
  return c == 0x9 || c == 0xA || c == 0xD || (c >= 0x20 && c <= 0xD7FF) || (c >= 0xE000 && c <= 0xFFFD) ||
         (c >= 0x10000 && c <= 0x10FFFF);
}

// A missing attribute and one holding another type both read as 0.
int64_t flag(const Attributes& attributes, const String& name) {
  auto found = attributes.find(name);
  if (found == attributes.end()) return 0;
  const int64_t* value = std::get_if<int64_t>(&found->second);
  return value == nullptr ? 0 : *value;
}

std::optional<Color> colorOf(const Attributes& attributes, const String& name) {
  auto found = attributes.find(name);
  if (found == attributes.end()) return std::nullopt;
  const Color* color = std::get_if<Color>(&found->second);
  return color == nullptr ? std::nullopt : std::optional<Color>(*color);
}

}  // namespace

// Call it from the most general layer to the most specific one, since the last layer that states a
// property wins.
void CharacterProperties::overlay(const CharacterProperties& above) {
  take(bold, above.bold);
  take(italic, above.italic);
  take(underline, above.underline);
  take(strikethrough, above.strikethrough);
  take(family, above.family);
  take(size, above.size);
  take(color, above.color);
  take(background, above.background);
}

Attributes CharacterProperties::attributes(const FontManager& fonts, const std::optional<String>& link) const {
  // An unset, zero or negative size gives the default size.
  const double points = size && *size > 0 ? *size : FontManager::kDefaultSize;
  Font font = family && !family->empty() ? fonts.convertFontToFamily(Font{u"", *family, u"", points, {}}, *family)
                                         : fonts.userFontOfSize(points);
  const FontTraits wanted{bold.value_or(false), italic.value_or(false)};
  // The font is converted only when it lacks a trait that is wanted; a trait it already has is
  // never taken away.
  if ((wanted.bold && !font.traits.bold) || (wanted.italic && !font.traits.italic)) {
    font = fonts.convertFontToHaveTrait(font, wanted);
  }
  // The character is bold (italic) even where the family has no such face.
  font.traits.bold = font.traits.bold || wanted.bold;
  font.traits.italic = font.traits.italic || wanted.italic;
  // Set again, so that the result has the wanted size whatever font the conversions gave back.
  font.pointSize = points;
  Attributes result{{AttributeName::Font, font}};
  if (underline.value_or(false)) result.emplace(AttributeName::Underline, int64_t{1});
  if (strikethrough.value_or(false)) result.emplace(AttributeName::Strikethrough, int64_t{1});
  // Two optionals: the outer one tells whether the colour is stated at all, the inner one is empty
  // for a stated "no colour". Such a statement can clear a lower layer's colour in overlay, and
  // adds no attribute here.
  if (color && *color) result.emplace(AttributeName::Color, **color);
  if (background && *background) result.emplace(AttributeName::BackgroundColor, **background);
  if (link && !link->empty()) result.emplace(AttributeName::Link, Url{*link});
  return result;
}

// Bold, italic, underline, strikethrough and both colours are stated even when the text has none
// of them, so overlaying this result clears them below. The family stays unset without a font or
// with an empty name, and the size without a font.
CharacterProperties CharacterProperties::of(const Attributes& attributes) {
  CharacterProperties properties;
  auto font = attributes.find(AttributeName::Font);
  const Font* value = font == attributes.end() ? nullptr : std::get_if<Font>(&font->second);
  properties.bold = value != nullptr && value->traits.bold;
  properties.italic = value != nullptr && value->traits.italic;
  if (value != nullptr && !value->familyName.empty()) properties.family = value->familyName;
  if (value != nullptr) properties.size = value->pointSize;
  properties.underline = flag(attributes, AttributeName::Underline) != 0;
  properties.strikethrough = flag(attributes, AttributeName::Strikethrough) != 0;
  properties.color = colorOf(attributes, AttributeName::Color);
  properties.background = colorOf(attributes, AttributeName::BackgroundColor);
  return properties;
}

void ParagraphProperties::overlay(const ParagraphProperties& above) {
  take(alignment, above.alignment);
  take(leftIndent, above.leftIndent);
  take(rightIndent, above.rightIndent);
  take(firstLineIndent, above.firstLineIndent);
  // Tab stops are replaced as a whole list, not merged stop by stop.
  take(tabStops, above.tabStops);
  take(spacingBefore, above.spacingBefore);
  take(spacingAfter, above.spacingAfter);
  take(styleName, above.styleName);
}

std::optional<ParagraphStyle> ParagraphProperties::style() const {
  ParagraphStyle style;
  style.alignment = alignment.value_or(TextAlignment::Natural);
  // Sums of bounded measures are bounded again, so that writing them back gives what was read.
  const auto bounded = [](double points) { return boundedPoints(points).value_or(0); };
  style.headIndent = bounded(leftIndent.value_or(0));
  // firstLineIndent counts from the left indent, while the style measures both from the margin:
  // left 36 and first line -18 give a headIndent of 36 and a firstLineHeadIndent of 18.
  style.firstLineHeadIndent = bounded(style.headIndent + firstLineIndent.value_or(0));
  // The style counts a right indent backwards from the trailing edge, so 20 becomes -20. The test
  // for zero avoids a negative zero.
  style.tailIndent = rightIndent && *rightIndent != 0 ? bounded(-*rightIndent) : 0;
  // An unset or empty list keeps the stops that a new ParagraphStyle has.
  if (tabStops && !tabStops->empty()) {
    style.tabStops = *tabStops;
    for (TextTab& stop : style.tabStops) stop.location = bounded(stop.location);
  }
  style.paragraphSpacingBefore = std::max(0.0, bounded(spacingBefore.value_or(0)));
  style.paragraphSpacing = std::max(0.0, bounded(spacingAfter.value_or(0)));
  style.styleName = styleName.value_or(u"");
  // A paragraph that comes out as the default gives nullopt, so callers can tell that it needs no
  // style.
  if (style == ParagraphStyle()) return std::nullopt;
  return style;
}

// The reverse of style(): only what differs from the defaults is stated, and a null style states
// nothing.
ParagraphProperties ParagraphProperties::of(const ParagraphStyle* style) {
  ParagraphProperties properties;
  if (style == nullptr) return properties;
  if (style->alignment != TextAlignment::Natural) properties.alignment = style->alignment;
  if (style->headIndent != 0) properties.leftIndent = style->headIndent;
  // A positive tail indent counts from the leading margin: without the page width it has no right
  // indent to give.
  if (style->tailIndent < 0) properties.rightIndent = -style->tailIndent;
  if (style->firstLineHeadIndent != style->headIndent) {
    // Back to a distance from the left indent: 18 - 36 = -18, a hanging first line.
    properties.firstLineIndent = boundedPoints(style->firstLineHeadIndent - style->headIndent);
  }
  if (!style->tabStops.empty() && style->tabStops != ParagraphStyle::defaultTabStops()) {
    properties.tabStops = style->tabStops;
  }
  if (style->paragraphSpacingBefore > 0) properties.spacingBefore = style->paragraphSpacingBefore;
  if (style->paragraphSpacing > 0) properties.spacingAfter = style->paragraphSpacing;
  if (!style->styleName.empty()) properties.styleName = style->styleName;
  return properties;
}

std::optional<std::vector<TextTab>> orderedTabStops(std::vector<TextTab> stops) {
  // Must come before the sort, because a NaN location compares false with everything and would
  // break the order std::stable_sort relies on.
  std::erase_if(stops, [](const TextTab& stop) { return !std::isfinite(stop.location) || stop.location < 0; });
  std::stable_sort(stops.begin(), stops.end(),
                   [](const TextTab& a, const TextTab& b) { return a.location < b.location; });
  // Cut after sorting, so that the stops with the smallest locations are the ones kept.
  if (stops.size() > ParagraphStyle::kMaxTabStops) stops.resize(ParagraphStyle::kMaxTabStops);
  if (stops.empty()) return std::nullopt;
  return stops;
}

// Takes six hex digits with or without "#": "#FF8000" gives 1, 128 / 255 and 0. Anything else,
// such as "auto" or a three-digit colour, gives nullopt.
std::optional<Color> colorFromHex(std::string_view hex) {
  if (!hex.empty() && hex.front() == '#') hex.remove_prefix(1);
  if (hex.size() != 6) return std::nullopt;
  double components[3];
  for (int i = 0; i < 3; ++i) {
    int high = hexDigitValue(static_cast<char16_t>(hex[2 * i]));
    int low = hexDigitValue(static_cast<char16_t>(hex[2 * i + 1]));
    if (high < 0 || low < 0) return std::nullopt;
    components[i] = (high * 16 + low) / 255.0;
  }
  return Color::rgb(components[0], components[1], components[2]);
}

std::string hexOf(const Color& color) {
  // A colour that cannot be converted to sRGB is written as black.
  Color rgb = color.converted(ColorSpace::SRGB).value_or(Color::rgb(0, 0, 0));
  auto byte = [](double component) {
    // The finite check comes first because std::clamp would pass a NaN through to lround. With the
    // clamp each component fits two hex digits: 0.5 * 255 = 127.5 rounds to 128, written "80".
    return static_cast<unsigned>(std::lround(std::clamp(std::isfinite(component) ? component : 0.0, 0.0, 1.0) * 255));
  };
  char text[8];
  std::snprintf(text, sizeof text, "%02X%02X%02X", byte(rgb.red), byte(rgb.green), byte(rgb.blue));
  return text;
}

std::optional<double> pointsFromLength(std::string_view length) {
  while (!length.empty() && length.front() == ' ') length.remove_prefix(1);
  double number = 0;
  // from_chars ignores the locale, so the decimal separator is a point everywhere. It skips no
  // blanks itself, hence the loop above.
  auto [end, error] = std::from_chars(length.data(), length.data() + length.size(), number);
  if (error != std::errc() || !std::isfinite(number)) return std::nullopt;
  std::string_view unit(end, static_cast<size_t>(length.data() + length.size() - end));
  // What one unit is in points; a pixel is 1/96 inch, so 72 / 96 = 0.75.
  static constexpr std::pair<std::string_view, double> kUnits[] = {
      {"pt", 1.0}, {"cm", 72.0 / 2.54}, {"mm", 72.0 / 25.4}, {"in", 72.0}, {"pc", 12.0}, {"px", 0.75}};
  for (const auto& [name, points] : kUnits) {
    // The rest must be exactly a unit: "2.54cm" gives 72, while "12" and "1 cm" fall through to
    // nullopt.
    if (unit == name) return boundedPoints(number * points);
  }
  return std::nullopt;
}

// Replaces what XML cannot hold by U+FFFD, one for each unit, and then escapes the markup.
// Apostrophes stay as they are, so the result must not go into an attribute quoted with them.
std::string xmlText(StringView text) {
  String clean;
  clean.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    char16_t unit = text[i];
    // A surrogate pair is copied whole, since its halves would each fail isXmlCharacter; a half
    // without its partner is replaced.
    if (unit >= 0xD800 && unit <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF) {
      clean += unit;
      clean += text[++i];
    } else if (unit >= 0xD800 && unit <= 0xDFFF) {
      clean += u'\uFFFD';
    } else {
      clean += isXmlCharacter(unit) ? unit : u'\uFFFD';
    }
  }
  return toUtf8(escapedMarkup(clean, Apostrophe::kept));
}

// At most three decimals, without trailing zeros: 12.5 gives "12.5" and 100 gives "100", as the
// point stops the loop before it reaches the zeros of the whole number. -0.0001 rounds to
// "-0.000", shrinks to "-0" and ends as "0".
std::string decimal(double value) {
  if (!std::isfinite(value)) return "0";
  char text[64];
  std::snprintf(text, sizeof text, "%.3f", value);
  std::string result = text;
  while (result.back() == '0') result.pop_back();
  if (result.back() == '.') result.pop_back();
  if (result == "-0") result = "0";
  return result;
}

String trimmed(std::string_view text) {
  size_t first = text.find_first_not_of(" \t\r\n");
  if (first == std::string_view::npos) return {};
  size_t last = text.find_last_not_of(" \t\r\n");
  return fromUtf8(text.substr(first, last - first + 1));
}

// Splits at commas and semicolons and drops blank entries: "a, b;;c" gives a, b and c.
std::vector<String> keywordList(std::string_view list) {
  std::vector<String> keywords;
  size_t start = 0;
  // The last piece sets end to the list's size, so start becomes one more than that and the loop
  // ends.
  while (start <= list.size()) {
    size_t end = list.find_first_of(",;", start);
    if (end == std::string_view::npos) end = list.size();
    String keyword = trimmed(list.substr(start, end - start));
    if (!keyword.empty()) keywords.push_back(std::move(keyword));
    start = end + 1;
  }
  return keywords;
}

String keywordText(const std::vector<String>& keywords) {
  String text;
  for (const String& keyword : keywords) text += (text.empty() ? u"" : u", ") + keyword;
  return text;
}

// An empty value gives no element at all. The name is written unescaped, so it must be a valid
// element name whose prefix the caller declares.
std::string textElement(std::string_view name, const String& value) {
  if (value.empty()) return {};
  return "<" + std::string(name) + ">" + xmlText(value) + "</" + std::string(name) + ">";
}

// A part that is absent, cannot be read or does not parse gives nullopt in each case; callers
// cannot tell these apart.
std::optional<XmlDocument> xmlPart(ZipPackageReader& package, const std::string& name) {
  if (!package.contains(name)) return std::nullopt;
  Result<std::string> bytes = package.entry(name);
  if (!bytes) return std::nullopt;
  Result<XmlDocument> document = XmlDocument::parse(*bytes);
  if (!document) return std::nullopt;
  return std::move(document.value());
}

void forEachParagraph(const AttributedString& text,
                      const std::function<void(Range, const ParagraphStyle*)>& paragraph) {
  const String& characters = text.string();
  const auto length = static_cast<int64_t>(characters.size());
  auto styleAt = [&](int64_t index) -> const ParagraphStyle* {
    if (length == 0) return nullptr;
    // An empty last paragraph has no character of its own, so it takes the style found on the
    // break before it.
    const Attributes& attributes = text.attributes(std::min(index, length - 1));
    auto found = attributes.find(AttributeName::ParagraphStyle);
    return found == attributes.end() ? nullptr : std::get_if<ParagraphStyle>(&found->second);
  };
  int64_t start = 0;
  for (int64_t i = 0; i < length; ++i) {
    if (characters[static_cast<size_t>(i)] == u'\n' || characters[static_cast<size_t>(i)] == u'\u2029') {
      // The range leaves out the break. An empty paragraph takes its style from its own break,
      // which is the character at start.
      paragraph(Range{start, i - start}, styleAt(start));
      start = i + 1;
    }
  }
  // Runs even when nothing is left: "a\n" gives the ranges {0, 1} and {2, 0}, and an empty text
  // gives one empty paragraph with a null style.
  paragraph(Range{start, length - start}, styleAt(start));
}

std::optional<String> linkOf(const Attributes& attributes) {
  auto found = attributes.find(AttributeName::Link);
  if (found == attributes.end()) return std::nullopt;
  if (const Url* url = std::get_if<Url>(&found->second)) return url->absoluteString;
  if (const String* text = std::get_if<String>(&found->second)) return *text;
  return std::nullopt;
}

// OfficeLists.cpp checks its readings against this text, so a change here also changes which
// markers it recognises. A number the format cannot show falls through to decimal digits: 0 as a
// letter gives "0".
std::string listNumber(int64_t number, NumberFormat format) {
  const bool upper = format == NumberFormat::UpperLetter || format == NumberFormat::UpperRoman;
  auto cased = [&](std::string text) {
    if (upper) std::transform(text.begin(), text.end(), text.begin(), [](char c) { return static_cast<char>(c - 'a' + 'A'); });
    return text;
  };
  switch (format) {
    case NumberFormat::None: return {};
    case NumberFormat::LowerLetter:
    case NumberFormat::UpperLetter:
      if (number < 1) break;
      // The letter repeats once more after every 26: 29 gives 28 / 26 + 1 = 2 times the letter at
      // 28 % 26 = 2, "cc". The cap of 64 keeps a huge number from making a huge string.
      return cased(std::string(static_cast<size_t>(std::min<int64_t>((number - 1) / 26 + 1, 64)),
                               static_cast<char>('a' + (number - 1) % 26)));
    case NumberFormat::LowerRoman:
    case NumberFormat::UpperRoman: {
      if (number < 1 || number >= 4000) break;
      static constexpr std::pair<int, std::string_view> kNumerals[] = {
          {1000, "m"}, {900, "cm"}, {500, "d"}, {400, "cd"}, {100, "c"}, {90, "xc"}, {50, "l"},
          {40, "xl"},  {10, "x"},   {9, "ix"},  {5, "v"},    {4, "iv"},  {1, "i"}};
      std::string roman;
      for (const auto& [value, numeral] : kNumerals) {
        // Takes the largest value that still fits each time; with the subtractive pairs in the
        // table, 1994 becomes "m", "cm", "xc", "iv" without special cases. The values must stay in
        // falling order.
        for (; number >= value; number -= value) roman += numeral;
      }
      return cased(roman);
    }
    case NumberFormat::Decimal: break;
  }
  return std::to_string(number);
}

const Attachment* attachmentOf(const Attributes& attributes) {
  auto found = attributes.find(AttributeName::Attachment);
  return found == attributes.end() ? nullptr : std::get_if<Attachment>(&found->second);
}

const PictureParts::Picture* PictureParts::add(const Attachment& attachment) {
  // The contents decide the type, not the file name; null tells the caller that this attachment is
  // no picture to write.
  const std::string_view extension = pictureExtension(attachment.contents);
  if (extension.empty()) return nullptr;
  const String& given = attachment.fileName.empty() ? attachment.preferredFileName : attachment.fileName;
  std::string name;
  for (char16_t unit : given) {
    // Plain ASCII only, so the name needs no escaping and cannot contain a "/". A single other
    // character discards the whole name, not just that character.
    const bool plain = (unit >= u'a' && unit <= u'z') || (unit >= u'A' && unit <= u'Z') ||
                       (unit >= u'0' && unit <= u'9') || unit == u'.' || unit == u'-' || unit == u'_';
    if (!plain) {
      name.clear();
      break;
    }
    name += static_cast<char>(unit);
  }
  const bool taken = std::any_of(pictures_.begin(), pictures_.end(),
                                 [&](const Picture& picture) { return picture.part == folder_ + "/" + name; });
  // A leading dot is refused too, which rules out names such as "..". The substitute counts the
  // pictures already added: the third one, if a PNG, may become "picture3.png".
  if (name.empty() || name.front() == '.' || taken) {
    name = "picture" + std::to_string(pictures_.size() + 1) + "." + std::string(extension);
  }
  // One inch square, for a picture with neither a display size nor readable pixel dimensions.
  Size size{72, 72};
  if (attachment.displaySize) {
    size = *attachment.displaySize;
  } else if (std::optional<Pixels> pixels = picturePixels(attachment.contents)) {
    size = pointsOf(*pixels);
  }
  auto bounded = [](double points) { return std::clamp(boundedPoints(points).value_or(0), 0.0, MaxDocumentPoints); };
  // The extension doubles as the media subtype, so the type follows the contents even where the
  // kept file name ends otherwise.
  pictures_.push_back({folder_ + "/" + name, "image/" + std::string(extension), attachment.contents,
                       Size{bounded(size.width), bounded(size.height)}});
  return &pictures_.back();
}

}  // namespace qv::platform::office
