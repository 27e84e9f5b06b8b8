/*
 * Turns an OpenDocument text package into attributed text and document attributes. OdtReader::read
 * opens the package and parses content.xml, then fills one StyleSheet from styles.xml and after
 * that from content.xml, so that a later style replaces an earlier one of the same family and
 * name. BodyReader walks the body once in document order, asks the StyleSheet for resolved styles
 * and carries the open lists, the pending list marker and the white-space state from one method to
 * the next. The styles, settings and meta parts are optional: without them the defaults stand.
 */
#include "platform/OdtReader.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/OfficeNamespaces.h"
#include "platform/OfficeText.h"
#include "platform/XmlDocument.h"
#include "platform/ZipPackage.h"

namespace qv::platform {
namespace {

namespace ns = office::ns;

// Bounds the walk from a style to its parents, so that two styles naming each other as parent
// still come to an end.
constexpr int kMaxStyleChain = 32;
// The count comes from the document, so without a bound a few bytes of markup could ask for a huge
// string.
constexpr int64_t kMaxSpaces = 10000;  // one text:s gives at most this many

// One level of a list style: a bullet, or numbers in a format ("1", "a", "A", "i", "I") between a
// prefix and a suffix.
struct ListLevel {
  // When set, the bullet is the whole marker, and the format, prefix and suffix are not used. A
  // level that its list style does not define keeps the defaults here: no bullet and an empty
  // format.
  std::optional<String> bullet;
  std::string format;
  std::string prefix;
  std::string suffix;
  int64_t start = 1;
};
// The document counts levels from 1 to 10; the arrays hold them at 0 to 9.
constexpr int kListLevels = 10;

// What one style element says by itself, before its parents are applied. `parent` is a name in the
// same family; an empty one ends the chain.
struct Style {
  std::string parent;
  office::CharacterProperties character;
  office::ParagraphProperties paragraph;
};

// The named and automatic styles of both parts, by family and name.
class StyleSheet {
 public:
  // May be called for several parts in turn; the entries add up. The font faces have to be read
  // first, because characterProperties looks font names up while the styles are being read.
  void read(const xmlNode* root) {
    if (root == nullptr) return;
    readFontFaces(xml::child(root, ns::kOdfOffice, "font-face-decls"));
    readStyles(xml::child(root, ns::kOdfOffice, "styles"));
    readStyles(xml::child(root, ns::kOdfOffice, "automatic-styles"));
  }

  // The style of `family` named `name` over its parents and the family's default style.
  Style resolved(const std::string& family, const std::string& name) const {
    // Gathers the styles from the named one up to its furthest ancestor, then applies them in
    // reverse over the family's default. For "P1" with parent "Standard" the order is default,
    // "Standard", "P1", so the most specific setting is applied last.
    std::vector<const Style*> chain;
    std::string next = name;
    while (!next.empty() && chain.size() < kMaxStyleChain) {
      // The family is part of the key because a paragraph style and a text style may share a name;
      // "\n" separates the two parts.
      auto found = styles_.find(family + "\n" + next);
      // An unknown name or parent ends the chain without an error: what was found up to there
      // still applies, or the family's default alone.
      if (found == styles_.end()) break;
      chain.push_back(&found->second);
      next = found->second.parent;
    }
    Style result;
    if (auto fallback = defaults_.find(family); fallback != defaults_.end()) result = fallback->second;
    for (auto style = chain.rbegin(); style != chain.rend(); ++style) {
      result.character.overlay((*style)->character);
      result.paragraph.overlay((*style)->paragraph);
    }
    return result;
  }

  // The level (0 the outermost) of the list style `name`; nullptr when the document has none.
  const ListLevel* listLevel(const std::string& name, int level) const {
    auto found = lists_.find(name);
    // `level` must be from 0 to 9; it is not checked here, and readList asks for no deeper level.
    // The pointer leads into `lists_`, so it must not be kept across another read().
    return found == lists_.end() ? nullptr : &found->second[static_cast<size_t>(level)];
  }

  // How a link (text:a) looks: its own text style, else the document's "Internet link" style, else
  // as word processors show one without a style: underlined, in dark blue.
  office::CharacterProperties linkLook(const std::string& name) const {
    for (const std::string& candidate : {name, std::string("Internet_20_link")}) {
      // An empty name is passed over, so a link without a style of its own goes straight to
      // "Internet link".
      if (!candidate.empty() && styles_.contains("text\n" + candidate)) return resolved("text", candidate).character;
    }
    office::CharacterProperties look;
    look.underline = true;
    look.color = office::colorFromHex("000080");
    return look;
  }

 private:
  void readFontFaces(const xmlNode* declarations) {
    if (declarations == nullptr) return;
    for (const xmlNode* face = declarations->children; face != nullptr; face = face->next) {
      if (!xml::is(face, ns::kOdfStyle, "font-face")) continue;
      auto name = xml::attribute(face, ns::kOdfStyle, "name");
      auto family = xml::attribute(face, ns::kOdfSvg, "font-family");
      // A face without a name or a family is left out; a style that refers to it then uses the
      // name itself as the family.
      if (name && family) fontFamilies_.insert_or_assign(*name, unquoted(*family));
    }
  }

  void readStyles(const xmlNode* styles) {
    if (styles == nullptr) return;
    for (const xmlNode* node = styles->children; node != nullptr; node = node->next) {
      // A list style is no "style" element, so the test below moves on to the next node after it
      // has been read.
      if (xml::is(node, ns::kOdfText, "list-style")) readListStyle(node);
      const bool isDefault = xml::is(node, ns::kOdfStyle, "default-style");
      if (!isDefault && !xml::is(node, ns::kOdfStyle, "style")) continue;
      std::string family = xml::attribute(node, ns::kOdfStyle, "family").value_or("");
      Style style;
      style.parent = xml::attribute(node, ns::kOdfStyle, "parent-style-name").value_or("");
      style.character = characterProperties(xml::child(node, ns::kOdfStyle, "text-properties"));
      style.paragraph = paragraphProperties(xml::child(node, ns::kOdfStyle, "paragraph-properties"));
      if (isDefault) {
        // Default styles have no name, so there is one per family, and the last one read counts.
        defaults_.insert_or_assign(family, std::move(style));
      } else if (auto name = xml::attribute(node, ns::kOdfStyle, "name")) {
        // A style met again under the same family and name replaces the earlier one as a whole;
        // the two are not merged.
        styles_.insert_or_assign(family + "\n" + *name, std::move(style));
      }
    }
  }

  void readListStyle(const xmlNode* style) {
    std::optional<std::string> name = xml::attribute(style, ns::kOdfStyle, "name");
    if (!name) return;
    std::array<ListLevel, kListLevels> levels;
    for (const xmlNode* node = style->children; node != nullptr; node = node->next) {
      const bool bullet = xml::is(node, ns::kOdfText, "list-level-style-bullet");
      if (!bullet && !xml::is(node, ns::kOdfText, "list-level-style-number")) continue;
      // Stays 0 when the level is missing, no number or too large for the type, and the range test
      // below then drops the entry.
      int64_t index = 0;
      if (auto level = xml::attribute(node, ns::kOdfText, "level")) {
        std::from_chars(level->data(), level->data() + level->size(), index);
      }
      if (index < 1 || index > kListLevels) continue;
      ListLevel& level = levels[static_cast<size_t>(index - 1)];
      if (bullet) {
        String character = fromUtf8(xml::attribute(node, ns::kOdfText, "bullet-char").value_or(""));
        // A bullet level without a character still has to show something, so it gets the ordinary
        // round bullet.
        level.bullet = character.empty() ? String(u"\u2022") : character;
      }
      level.format = xml::attribute(node, ns::kOdfStyle, "num-format").value_or("");
      level.prefix = xml::attribute(node, ns::kOdfStyle, "num-prefix").value_or("");
      level.suffix = xml::attribute(node, ns::kOdfStyle, "num-suffix").value_or("");
      if (auto start = xml::attribute(node, ns::kOdfText, "start-value")) {
        // A start value that cannot be read leaves the default of 1. The clamp keeps the counter,
        // which begins one below the start, far from overflow.
        std::from_chars(start->data(), start->data() + start->size(), level.start);
        level.start = std::clamp<int64_t>(level.start, 0, 1000000000);
      }
    }
    lists_.insert_or_assign(*name, levels);
  }

  static std::string unquoted(std::string family) {
    // Takes off one pair of matching quotes, as in "'Liberation Serif'". The size test keeps a
    // lone quote character from counting as both ends.
    if (family.size() >= 2 && (family.front() == '\'' || family.front() == '"') && family.back() == family.front()) {
      family = family.substr(1, family.size() - 2);
    }
    return family;
  }

  // Tells three cases apart: no attribute says nothing about the line, "none" is an explicit false
  // that can switch off an inherited line, and any other line style is true.
  static std::optional<bool> styleLine(const xmlNode* properties, std::string_view name) {
    auto style = xml::attribute(properties, ns::kOdfStyle, name);
    if (!style) return std::nullopt;
    return *style != "none";
  }

  // An attribute that is absent leaves its property unset rather than at a default value, so that
  // the style says nothing about it when it is laid over its parents.
  office::CharacterProperties characterProperties(const xmlNode* properties) const {
    office::CharacterProperties result;
    if (properties == nullptr) return result;
    if (auto weight = xml::attribute(properties, ns::kOdfFo, "font-weight")) {
      int numeric = 0;
      std::from_chars(weight->data(), weight->data() + weight->size(), numeric);
      // Weights come as words or numbers: "bold" leaves `numeric` at 0 and needs the comparison,
      // "700" passes the threshold, and "normal" and "400" give an explicit false.
      result.bold = *weight == "bold" || numeric >= 600;
    }
    if (auto style = xml::attribute(properties, ns::kOdfFo, "font-style")) {
      result.italic = *style == "italic" || *style == "oblique";
    }
    result.underline = styleLine(properties, "text-underline-style");
    result.strikethrough = styleLine(properties, "text-line-through-style");
    // The automatic colour wins over a colour named in the same element. An absent attribute
    // compares unequal to "true".
    if (xml::attribute(properties, ns::kOdfStyle, "use-window-font-color") == "true") {
      result.color = std::optional<Color>();
    } else if (auto color = xml::attribute(properties, ns::kOdfFo, "color")) {
      result.color = office::colorFromHex(*color);
    }
    if (auto background = xml::attribute(properties, ns::kOdfFo, "background-color")) {
      result.background = office::colorFromHex(*background);  // "transparent": none
    }
    if (auto size = xml::attribute(properties, ns::kOdfFo, "font-size")) {
      // A size that does not give a positive number of points is ignored, which leaves the
      // property unset.
      if (auto points = office::pointsFromLength(*size); points && *points > 0) result.size = *points;
    }
    if (auto name = xml::attribute(properties, ns::kOdfStyle, "font-name")) {
      auto family = fontFamilies_.find(*name);
      // The name refers to a declared font face, whose family may be called something else; an
      // undeclared name is taken as the family. A direct "font-family" counts only when there is
      // no font name.
      result.family = fromUtf8(family != fontFamilies_.end() ? family->second : *name);
    } else if (auto family = xml::attribute(properties, ns::kOdfFo, "font-family")) {
      result.family = fromUtf8(unquoted(*family));
    }
    return result;
  }

  static office::ParagraphProperties paragraphProperties(const xmlNode* properties) {
    office::ParagraphProperties result;
    if (properties == nullptr) return result;
    if (auto align = xml::attribute(properties, ns::kOdfFo, "text-align")) {
      // "start" and "end" are read as left and right whatever the direction of the text. An
      // unknown value leaves the alignment unset.
      if (*align == "start" || *align == "left") result.alignment = TextAlignment::Left;
      if (*align == "center") result.alignment = TextAlignment::Center;
      if (*align == "end" || *align == "right") result.alignment = TextAlignment::Right;
      if (*align == "justify") result.alignment = TextAlignment::Justified;
    }
    auto length = [&](std::string_view name) -> std::optional<double> {
      auto value = xml::attribute(properties, ns::kOdfFo, name);
      return value ? office::pointsFromLength(*value) : std::nullopt;
    };
    result.leftIndent = length("margin-left");
    result.rightIndent = length("margin-right");
    result.firstLineIndent = length("text-indent");
    result.spacingBefore = length("margin-top");
    result.spacingAfter = length("margin-bottom");
    // An element without usable stops gives an empty list, which is a setting of its own and
    // differs from having no element.
    if (const xmlNode* stops = xml::child(properties, ns::kOdfStyle, "tab-stops")) result.tabStops = tabStops(stops);
    return result;
  }

  // The stops as the document places them (see BodyReader::readParagraph).
  static std::vector<TextTab> tabStops(const xmlNode* stops) {
    std::vector<TextTab> result;
    // The limit counts the stops taken, not the elements seen, so skipped elements use up none of
    // it.
    for (const xmlNode* stop = stops->children; stop != nullptr && result.size() < ParagraphStyle::kMaxTabStops;
         stop = stop->next) {
      if (!xml::is(stop, ns::kOdfStyle, "tab-stop")) continue;
      auto position = xml::attribute(stop, ns::kOdfStyle, "position");
      std::optional<double> location = position ? office::pointsFromLength(*position) : std::nullopt;
      // A stop without a readable position cannot be placed and is dropped; the others stay.
      if (!location) continue;
      // A "char" stop lines up a character, the decimal point by default, at its place: as a right stop.
      const std::string type = xml::attribute(stop, ns::kOdfStyle, "type").value_or("left");
      TextAlignment alignment = TextAlignment::Left;
      if (type == "center") alignment = TextAlignment::Center;
      if (type == "right" || type == "char") alignment = TextAlignment::Right;
      result.push_back({*location, alignment});
    }
    return result;
  }

  std::map<std::string, std::string> fontFamilies_;
  // Keyed by family alone.
  std::map<std::string, Style> defaults_;
  // Keyed by family, "\n" and name, as in "paragraph\nP1".
  std::map<std::string, Style> styles_;
  std::map<std::string, std::array<ListLevel, kListLevels>> lists_;
};

// A list's number in its format ("1", "a", "A", "i", "I"; "" for none).
std::string formatted(int64_t number, std::string_view format) {
  // Decimal serves for "1" and also for any format not listed below.
  office::NumberFormat shown = office::NumberFormat::Decimal;
  if (format.empty()) shown = office::NumberFormat::None;
  if (format == "a") shown = office::NumberFormat::LowerLetter;
  if (format == "A") shown = office::NumberFormat::UpperLetter;
  if (format == "i") shown = office::NumberFormat::LowerRoman;
  if (format == "I") shown = office::NumberFormat::UpperRoman;
  return office::listNumber(number, shown);
}

// Works byte by byte on UTF-8, because these four values do not occur inside a multi-byte
// character. A no-break space is not among them, so it is kept and not collapsed.
bool isWhiteSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

// The picture of a frame (draw:frame holding a draw:image of a part of the package), named after
// the part and shown at the frame's size; nothing for other frames.
std::optional<Attachment> pictureOf(const xmlNode* frame, ZipPackageReader& package) {
  const xmlNode* image = xml::child(frame, ns::kOdfDraw, "image");
  std::optional<std::string> href = xml::attribute(image, ns::kXlink, "href");
  if (!href || href->empty()) return std::nullopt;
  // Package entries are looked up without a leading "./": "./Pictures/a.png" becomes
  // "Pictures/a.png".
  std::string part = href->starts_with("./") ? href->substr(2) : *href;
  if (part.find(':') != std::string::npos || !package.contains(part)) return std::nullopt;  // links to outside
  Result<std::string> bytes = package.entry(part);
  // A picture that cannot be unpacked is left out and does not fail the document.
  if (!bytes) return std::nullopt;
  Attachment picture;
  // "Pictures/a.png" gives "a.png". Without a slash rfind gives npos, and adding 1 wraps to 0,
  // which keeps the whole name.
  picture.fileName = fromUtf8(part.substr(part.rfind('/') + 1));
  picture.contents.assign(bytes->begin(), bytes->end());
  auto length = [&](std::string_view name) -> std::optional<double> {
    std::optional<std::string> value = xml::attribute(frame, ns::kOdfSvg, name);
    std::optional<double> points = value ? office::pointsFromLength(*value) : std::nullopt;
    return points && *points > 0 ? points : std::nullopt;
  };
  std::optional<double> width = length("width");
  std::optional<double> height = length("height");
  // Both measures must be present and positive; with just one, no display size is set.
  if (width && height) picture.displaySize = Size{*width, *height};
  return picture;
}

// Walks the body and builds the text by appending at its end. readBlock finds paragraphs and lists
// at any depth, readParagraph sets up the white-space state and closes the paragraph, and
// readInline adds its content. An object serves for one read(), which moves the text out; the
// style sheet and the package must outlive it.
class BodyReader {
 public:
  BodyReader(const StyleSheet& styles, bool tabsRelativeToIndent, ZipPackageReader& package)
      : styles_(styles), fonts_(FontManager::shared()), tabsRelativeToIndent_(tabsRelativeToIndent), package_(package) {}

  AttributedString read(const xmlNode* text) {
    readBlock(text);
    // readParagraph ends each paragraph with "\n", but the breaks belong between paragraphs: "a"
    // and "b" make "a\nb".
    if (!text_.empty() && text_.characterAt(text_.length() - 1) == u'\n') text_.deleteCharacters({text_.length() - 1, 1});
    return std::move(text_);
  }

 private:
  void readBlock(const xmlNode* parent) {
    for (const xmlNode* node = parent->children; node != nullptr; node = node->next) {
      if (node->type != XML_ELEMENT_NODE) continue;
      if (xml::is(node, ns::kOdfText, "p") || xml::is(node, ns::kOdfText, "h")) {
        readParagraph(node);
      } else if (xml::is(node, ns::kOdfText, "list")) {
        readList(node);
      } else if (xml::is(node, ns::kOdfText, "list-item") && !lists_.empty()) {
        // The item is counted here even if it holds no paragraph. An item that begins with a
        // nested list has its marker replaced by the nested item's, so a paragraph does not show
        // two.
        marker_ = nextMarker();
        readBlock(node);
        // Drops a marker that no paragraph took up, which would otherwise appear on the next
        // paragraph outside the item.
        marker_.reset();
      } else if (!xml::is(node, ns::kOdfText, "tracked-changes") && !xml::is(node, ns::kOdfOffice, "forms") &&
                 !xml::is(node, ns::kOdfText, "sequence-decls")) {
        // Containers add nothing of their own, so table cells come out as plain paragraphs in
        // document order. A list header also passes here, and so gets no number. The elements
        // excluded above hold no body text; tracked changes, for one, keep deleted text.
        readBlock(node);  // lists, list items, tables, rows, cells, sections
      }
    }
  }

  // A list inherits the style of the list it is in; lists deeper than a style has levels show no numbers.
  void readList(const xmlNode* list) {
    std::optional<std::string> style = xml::attribute(list, ns::kOdfText, "style-name");
    OpenList open{style ? *style : lists_.empty() ? std::string() : lists_.back().style, 0};
    // The size before the push is the depth of the new list, 0 for the outermost. A nested list
    // without a style name inside one of style "L1" therefore uses the second level of "L1".
    const ListLevel* level = static_cast<int>(lists_.size()) < kListLevels
                                 ? styles_.listLevel(open.style, static_cast<int>(lists_.size()))
                                 : nullptr;
    open.level = level;
    // One below the first number, since nextMarker counts before it formats: a start of 1 gives 0
    // here and "1" for the first item.
    open.counter = level != nullptr ? level->start - 1 : 0;
    lists_.push_back(open);
    readBlock(list);
    lists_.pop_back();
  }

  // The number or bullet of the next item of the innermost list, counting it.
  std::optional<String> nextMarker() {
    // There must be an open list; readBlock checks this before it calls.
    OpenList& list = lists_.back();
    ++list.counter;
    if (list.level == nullptr) return std::nullopt;
    if (list.level->bullet) return *list.level->bullet;
    // With prefix "(", format "a" and suffix ")", the third item of a list that starts at 1 gets
    // "(c)".
    std::string marker = list.level->prefix + formatted(list.counter, list.level->format) + list.level->suffix;
    // An empty marker counts as none, so that the paragraph does not begin with a stray tab.
    if (marker.empty()) return std::nullopt;
    return fromUtf8(marker);
  }

  void readParagraph(const xmlNode* paragraph) {
    // A copy, so the tab stops can be changed below without touching the style sheet. Without a
    // style name the result is the family's default style.
    Style style = styles_.resolved("paragraph", xml::attribute(paragraph, ns::kOdfText, "style-name").value_or(""));
    const int64_t start = text_.length();
    // Both are set afresh for the paragraph: white space at its start is dropped, and a collapsed
    // space from the paragraph before is forgotten.
    spaceAllowed_ = false;
    collapsedSpaceAt_ = -1;
    if (marker_) {  // the first paragraph of a list item
      // Appended directly and not through appendExact, which would allow a space: white space at
      // the start of the item's text is to be dropped after the marker too.
      text_.append(*marker_ + u"\t", style.character.attributes(*fonts_));
      marker_.reset();
    }
    readInline(paragraph, style.character, std::nullopt);
    // Collapsing keeps one space at the end of a run, and only here is it known that no text
    // follows. The test against `start` matters while the whole text is still empty, when both
    // sides of the first comparison are -1. Spaces from text:s are not recorded and stay.
    if (collapsedSpaceAt_ == text_.length() - 1 && collapsedSpaceAt_ >= start) {
      text_.deleteCharacters({collapsedSpaceAt_, 1});  // trailing white space is no text
    }
    text_.append(u"\n", style.character.attributes(*fonts_));
    if (style.paragraph.tabStops) {
      if (tabsRelativeToIndent_) {
        // A stop at 36 points in a paragraph indented by 18 lands at 54. This waits until the
        // style is resolved, because the stops and the indent may come from different styles of
        // the chain.
        for (TextTab& stop : *style.paragraph.tabStops) stop.location += style.paragraph.leftIndent.value_or(0);
      }
      style.paragraph.tabStops = office::orderedTabStops(std::move(*style.paragraph.tabStops));
    }
    if (std::optional<ParagraphStyle> paragraphStyle = style.paragraph.style()) {
      // The range runs from the marker, if there is one, through the closing "\n", so an empty
      // paragraph carries its style as well.
      text_.addAttribute(AttributeName::ParagraphStyle, *paragraphStyle, {start, text_.length() - start});
    }
  }

  // Adds the content of one element in document order. `character` and `link` are what the
  // surrounding elements have set; a nested element passes changed copies down, so its look ends
  // with it.
  void readInline(const xmlNode* parent, const office::CharacterProperties& character,
                  const std::optional<String>& link) {
    for (const xmlNode* node = parent->children; node != nullptr; node = node->next) {
      if (node->type == XML_TEXT_NODE || node->type == XML_CDATA_SECTION_NODE) {
        appendCollapsed(reinterpret_cast<const char*>(node->content), character, link);
      } else if (node->type != XML_ELEMENT_NODE) {
        continue;
      } else if (xml::is(node, ns::kOdfText, "span")) {
        office::CharacterProperties spanCharacter = character;
        // The span's style is laid over the look around it, so a span that sets just a colour
        // inside bold text stays bold.
        spanCharacter.overlay(
            styles_.resolved("text", xml::attribute(node, ns::kOdfText, "style-name").value_or("")).character);
        readInline(node, spanCharacter, link);
      } else if (xml::is(node, ns::kOdfText, "a")) {
        std::optional<std::string> address = xml::attribute(node, ns::kXlink, "href");
        office::CharacterProperties linkCharacter = character;
        linkCharacter.overlay(styles_.linkLook(xml::attribute(node, ns::kOdfText, "style-name").value_or("")));
        // An anchor without an address keeps the link it stands in, if any.
        readInline(node, linkCharacter,
                   address && !address->empty() ? std::optional<String>(fromUtf8(*address)) : link);
      } else if (xml::is(node, ns::kOdfText, "s")) {
        // One space when the count is missing or unreadable; zero and negative counts are raised
        // to one as well.
        int64_t count = 1;
        if (auto c = xml::attribute(node, ns::kOdfText, "c")) std::from_chars(c->data(), c->data() + c->size(), count);
        // Goes round the collapsing: this element exists to hold spaces that a run of plain white
        // space would lose.
        appendExact(String(static_cast<size_t>(std::clamp<int64_t>(count, 1, kMaxSpaces)), u' '), character, link);
      } else if (xml::is(node, ns::kOdfText, "tab")) {
        appendExact(u"\t", character, link);
      } else if (xml::is(node, ns::kOdfText, "line-break")) {
        // A line separator, not "\n", which would end the paragraph and split its style.
        appendExact(u"\u2028", character, link);
      } else if (xml::is(node, ns::kOdfDraw, "frame")) {
        if (std::optional<Attachment> picture = pictureOf(node, package_)) {
          Attributes attributes = character.attributes(*fonts_, link);
          attributes.insert_or_assign(AttributeName::Attachment, std::move(*picture));
          // One attachment character stands in the text for the picture and carries it as an
          // attribute, with the look and link of its surroundings.
          appendExact(String(1, AttachmentCharacter), attributes);
        }
      } else if (!xml::is(node, ns::kOdfText, "note") && !xml::is(node, ns::kOdfOffice, "annotation") &&
                 !xml::is(node, ns::kOdfText, "tracked-changes") && node->ns != nullptr &&
                 std::string_view(reinterpret_cast<const char*>(node->ns->href)) == ns::kOdfText) {
        // Elements of other namespaces do not come here. Notes and annotations are excluded
        // because their text would otherwise run into the middle of the sentence.
        readInline(node, character, link);  // fields, meta, ruby bases: their shown text
      }
    }
  }

  // Text as the format shows it: every run of white space is one space, none at the paragraph's start.
  void appendCollapsed(const char* content, const office::CharacterProperties& character,
                       const std::optional<String>& link) {
    if (content == nullptr) return;
    std::string shown;
    // The state lives in members because a run of white space may cross element borders: "a "
    // followed by a span with " b" gives "a b" with one space.
    for (const char* c = content; *c != '\0'; ++c) {
      if (!isWhiteSpace(*c)) {
        shown += *c;
        spaceAllowed_ = true;
      } else if (spaceAllowed_) {
        shown += ' ';
        spaceAllowed_ = false;
      }
    }
    // White space that was dropped entirely must leave collapsedSpaceAt_ alone, since the earlier
    // space is still the last character and may have to go at the paragraph's end.
    if (shown.empty()) return;
    text_.append(fromUtf8(shown), character.attributes(*fonts_, link));
    collapsedSpaceAt_ = shown.back() == ' ' ? text_.length() - 1 : -1;
  }

  void appendExact(StringView characters, const office::CharacterProperties& character,
                   const std::optional<String>& link) {
    appendExact(characters, character.attributes(*fonts_, link));
  }

  void appendExact(StringView characters, const Attributes& attributes) {
    text_.append(characters, attributes);
    // A space may follow an exact character, even a tab at the paragraph's start, and the text no
    // longer ends in a space that may be trimmed.
    spaceAllowed_ = true;
    collapsedSpaceAt_ = -1;
  }

  const StyleSheet& styles_;
  std::shared_ptr<FontManager> fonts_;
  const bool tabsRelativeToIndent_;
  ZipPackageReader& package_;
  struct OpenList {
    std::string style;
    // The number of the item counted last; one below the level's start before the first item.
    int64_t counter;
    const ListLevel* level = nullptr;  // of the list's style at its depth; nullptr: no numbers
  };
  std::vector<OpenList> lists_;    // the lists the reader is in, the outermost first
  std::optional<String> marker_;   // for the first paragraph of the list item being read
  AttributedString text_;
  // Whether the next white space gives a space: false at a paragraph's start and after a collapsed
  // space.
  bool spaceAllowed_ = false;
  // Index of a collapsed space that ends the text; -1 when the text ends in something else.
  int64_t collapsedSpaceAt_ = -1;
};

// Follows the master page to the layout it names and searches the automatic styles of the same
// part for it. When a link of that chain is missing, the attributes stay as they were.
void readPageLayout(const xmlNode* stylesRoot, DocumentAttributes& attributes) {
  const xmlNode* master = xml::child(xml::child(stylesRoot, ns::kOdfOffice, "master-styles"), ns::kOdfStyle,
                                     "master-page");
  std::optional<std::string> layoutName = xml::attribute(master, ns::kOdfStyle, "page-layout-name");
  const xmlNode* automatic = xml::child(stylesRoot, ns::kOdfOffice, "automatic-styles");
  if (!layoutName || automatic == nullptr) return;
  for (const xmlNode* node = automatic->children; node != nullptr; node = node->next) {
    if (!xml::is(node, ns::kOdfStyle, "page-layout") || xml::attribute(node, ns::kOdfStyle, "name") != layoutName) {
      continue;
    }
    const xmlNode* properties = xml::child(node, ns::kOdfStyle, "page-layout-properties");
    auto length = [&](std::string_view name) -> std::optional<double> {
      auto value = xml::attribute(properties, ns::kOdfFo, name);
      return value ? office::pointsFromLength(*value) : std::nullopt;
    };
    std::optional<double> width = length("page-width");
    std::optional<double> height = length("page-height");
    // The paper size changes only if both measures are positive; otherwise the earlier value
    // stays. The margins are assigned either way and become unset when absent.
    if (width && height && *width > 0 && *height > 0) attributes.paperSize = Size{*width, *height};
    attributes.leftMargin = length("margin-left");
    attributes.rightMargin = length("margin-right");
    attributes.topMargin = length("margin-top");
    attributes.bottomMargin = length("margin-bottom");
    return;
  }
}

// False only where the settings say LibreOffice's "TabsRelativeToIndent" is off (as it writes for
// documents that came from other word processors).
bool tabsRelativeToIndent(ZipPackageReader& package) {
  std::optional<XmlDocument> settings = office::xmlPart(package, "settings.xml");
  if (!settings) return true;
  const xmlNode* sets = xml::child(settings->root(), ns::kOdfOffice, "settings");
  // A null `sets` makes the loop run zero times and leads to the default at the end.
  for (const xmlNode* set = sets == nullptr ? nullptr : sets->children; set != nullptr; set = set->next) {
    if (!xml::is(set, ns::kOdfConfig, "config-item-set") ||
        xml::attribute(set, ns::kOdfConfig, "name") != "ooo:configuration-settings") {
      continue;
    }
    for (const xmlNode* item = set->children; item != nullptr; item = item->next) {
      if (xml::is(item, ns::kOdfConfig, "config-item") &&
          xml::attribute(item, ns::kOdfConfig, "name") == "TabsRelativeToIndent") {
        // Any value but "false" counts as on, in line with the answer for a missing part or item.
        return office::trimmed(xml::text(item)) != u"false";
      }
    }
  }
  return true;
}

void readMeta(const xmlNode* root, DocumentAttributes& attributes) {
  const xmlNode* meta = xml::child(root, ns::kOdfOffice, "meta");
  if (meta == nullptr) return;
  auto text = [&](std::string_view space, std::string_view name) {
    return office::trimmed(xml::text(xml::child(meta, space, name)));
  };
  attributes.title = text(ns::kDublinCore, "title");
  attributes.subject = text(ns::kDublinCore, "subject");
  attributes.comment = text(ns::kDublinCore, "description");
  attributes.author = text(ns::kOdfMeta, "initial-creator");
  // The first author is preferred; the Dublin Core creator, which in this format is whoever
  // changed the document last, is the fallback.
  if (attributes.author.empty()) attributes.author = text(ns::kDublinCore, "creator");
  for (const xmlNode* node = meta->children; node != nullptr; node = node->next) {
    if (xml::is(node, ns::kOdfMeta, "keyword")) {
      // Keywords may be spread over several elements, and one element may hold a list of them; all
      // are added in document order.
      for (String& keyword : office::keywordList(xml::text(node))) attributes.keywords.push_back(std::move(keyword));
    } else if (xml::is(node, ns::kOdfMeta, "user-defined") && xml::attribute(node, ns::kOdfMeta, "name") == "Company") {
      attributes.company = office::trimmed(xml::text(node));
    }
  }
}

}  // namespace

Result<RichTextDocument> OdtReader::read(std::string_view bytes) {
  Result<ZipPackageReader> opened = ZipPackageReader::open(bytes);
  if (!opened) return opened.error();
  ZipPackageReader& package = opened.value();
  // A package without this entry is accepted and judged by its content, but an entry that is there
  // must be readable and name the right type.
  if (package.contains("mimetype")) {
    Result<std::string> mimeType = package.entry("mimetype");
    if (!mimeType || office::trimmed(*mimeType) != fromUtf8(kMimeType)) {
      return Error{"The document is not an OpenDocument text."};
    }
  }
  Result<std::string> contentBytes = package.entry("content.xml");
  if (!contentBytes) return Error{"The document has no readable content: " + contentBytes.error().message};
  Result<XmlDocument> content = XmlDocument::parse(*contentBytes);
  if (!content) return Error{"The document's content is not readable: " + content.error().message};
  const xmlNode* text = xml::child(xml::child(content->root(), ns::kOdfOffice, "body"), ns::kOdfOffice, "text");
  // The root must be right in both namespace and name. Another kind of OpenDocument file, such as
  // a spreadsheet, has a body without a text element and is refused here.
  if (!xml::is(content->root(), ns::kOdfOffice, "document-content") || text == nullptr) {
    return Error{"The document's content holds no text."};
  }

  RichTextDocument result;
  StyleSheet styles;
  // Read before content.xml, whose styles take precedence. The sheet copies what it needs, so this
  // document may go at the end of the block.
  if (std::optional<XmlDocument> stylesPart = office::xmlPart(package, "styles.xml")) {
    styles.read(stylesPart->root());
    readPageLayout(stylesPart->root(), result.attributes);
  }
  styles.read(content->root());
  // The styles must be complete by now, because the open lists keep pointers into the sheet.
  // `text` points into `content`, which stays alive until the function returns.
  result.text = BodyReader(styles, tabsRelativeToIndent(package), package).read(text);
  if (std::optional<XmlDocument> meta = office::xmlPart(package, "meta.xml")) readMeta(meta->root(), result.attributes);
  return result;
}

}  // namespace qv::platform
