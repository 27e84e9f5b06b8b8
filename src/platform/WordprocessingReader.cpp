/*
 * Turns a WordprocessingML tree into attributed text. Styles and list definitions are first read
 * into maps that the body reading consults, so readStyles and readNumbering have to run before
 * readBody. From there control goes from blocks to paragraphs to inline elements to runs, which
 * append to the shared text_, while lastSection_ remembers the latest section settings for the
 * end. Formatting is layered from partly filled property sets: an unset field means "not stated
 * here" and leaves the layer below in force. List counters advance as paragraphs are met, so
 * paragraphs must be read in document order.
 */
#include "platform/WordprocessingReader.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <vector>

#include "platform/DocumentMeasure.h"

namespace qv::platform {
namespace {

// Bounds the walk along basedOn links in resolved, so that styles naming each other in a circle
// still come to an end.
constexpr int kMaxStyleChain = 32;

std::optional<double> number(const std::optional<std::string>& text) {
  if (!text) return std::nullopt;
  double value = 0;
  auto [end, error] = std::from_chars(text->data(), text->data() + text->size(), value);
  // The whole text has to be a number: "12pt" or " 12" gives nothing rather than 12. from_chars
  // also accepts "inf" and "nan", which the finite check rejects, so callers can compare and cast
  // the result after a range check alone.
  if (error != std::errc() || end != text->data() + text->size() || !std::isfinite(value)) return std::nullopt;
  return value;
}

std::optional<Color> highlightColor(std::string_view name) {
  static constexpr std::pair<std::string_view, std::string_view> kColors[] = {
      {"black", "000000"},     {"blue", "0000FF"},      {"cyan", "00FFFF"},      {"green", "00FF00"},
      {"magenta", "FF00FF"},   {"red", "FF0000"},       {"yellow", "FFFF00"},    {"white", "FFFFFF"},
      {"darkBlue", "000080"},  {"darkCyan", "008080"},  {"darkGreen", "008000"}, {"darkMagenta", "800080"},
      {"darkRed", "800000"},   {"darkYellow", "808000"}, {"darkGray", "808080"}, {"lightGray", "C0C0C0"}};
  for (const auto& [colorName, hex] : kColors) {
    if (colorName == name) return office::colorFromHex(hex);
  }
  return std::nullopt;
}

// The address of a HYPERLINK field instruction: HYPERLINK "address" (switches such as \l ignored).
std::optional<String> hyperlinkInstruction(std::string_view instruction) {
  size_t keyword = instruction.find("HYPERLINK");
  if (keyword == std::string_view::npos) return std::nullopt;
  // Takes what lies between the first two quotes after the keyword, so HYPERLINK "a" \o "tip"
  // gives a. If either quote is missing there is no link.
  size_t open = instruction.find('"', keyword);
  if (open == std::string_view::npos) return std::nullopt;
  size_t close = instruction.find('"', open + 1);
  if (close == std::string_view::npos) return std::nullopt;
  return fromUtf8(instruction.substr(open + 1, close - open - 1));
}

// Unlisted names count as decimal. The bullet entry matters only when another level's text refers
// to a bullet level, because listMarker deals with a level's own bullet before it asks for a
// format.
office::NumberFormat numberFormat(std::string_view name) {
  static constexpr std::pair<std::string_view, office::NumberFormat> kFormats[] = {
      {"lowerLetter", office::NumberFormat::LowerLetter}, {"upperLetter", office::NumberFormat::UpperLetter},
      {"lowerRoman", office::NumberFormat::LowerRoman},   {"upperRoman", office::NumberFormat::UpperRoman},
      {"none", office::NumberFormat::None},               {"bullet", office::NumberFormat::None}};
  for (const auto& [formatName, format] : kFormats) {
    if (formatName == name) return format;
  }
  return office::NumberFormat::Decimal;
}

}  // namespace

// The shared font manager is fetched once here, so all text read by one reader is resolved against
// the same one.
WordprocessingReader::WordprocessingReader(std::string_view ns, LinkAddress linkAddress, Picture picture)
    : ns_(ns), linkAddress_(std::move(linkAddress)), picture_(std::move(picture)), fonts_(FontManager::shared()) {}

std::optional<std::string> WordprocessingReader::value(const xmlNode* element, std::string_view name) const {
  return xml::attribute(element, ns_, name);
}

std::optional<double> WordprocessingReader::twips(const xmlNode* element, std::string_view name) const {
  std::optional<double> value = number(this->value(element, name));
  if (!value) return std::nullopt;
  // Lengths are stored in twentieths of a point: 720 becomes 36 points. The result is then passed
  // through boundedPoints, since the file may state any number.
  return boundedPoints(*value / 20);
}

// Has three answers: no element means the inherited setting stands, an element without a value
// means on, and an explicit "0", "false" or "off" switches off what a style had turned on.
std::optional<bool> WordprocessingReader::toggle(const xmlNode* element) const {
  if (element == nullptr) return std::nullopt;
  std::optional<std::string> val = value(element);
  return !(val && (*val == "0" || *val == "false" || *val == "off"));
}

office::CharacterProperties WordprocessingReader::characterProperties(const xmlNode* rPr) const {
  office::CharacterProperties properties;
  if (rPr == nullptr) return properties;
  properties.bold = toggle(xml::child(rPr, ns_, "b"));
  properties.italic = toggle(xml::child(rPr, ns_, "i"));
  std::optional<bool> strike = toggle(xml::child(rPr, ns_, "strike"));
  std::optional<bool> doubleStrike = toggle(xml::child(rPr, ns_, "dstrike"));
  // Single and double strike share one flag, and either of them turns it on. It stays unset when
  // neither element is present; writing false there would cancel a strike inherited from a style.
  if (strike || doubleStrike) properties.strikethrough = strike.value_or(false) || doubleStrike.value_or(false);
  if (const xmlNode* underline = xml::child(rPr, ns_, "u")) {
    std::optional<std::string> style = value(underline);
    properties.underline = !(style && *style == "none");
  }
  if (const xmlNode* fonts = xml::child(rPr, ns_, "rFonts")) {
    // The first non-empty name wins, so the font for ASCII text decides and the complex-script
    // font is the last resort. The text gets one family even if the file names several.
    for (std::string_view name : {"ascii", "hAnsi", "h-ansi", "cs"}) {
      if (auto family = value(fonts, name); family && !family->empty()) {
        properties.family = fromUtf8(*family);
        break;
      }
    }
  }
  if (auto halfPoints = number(value(xml::child(rPr, ns_, "sz"))); halfPoints && *halfPoints > 0) {
    // Font sizes are in half points, so 24 means 12 points. Zero and negative sizes are ignored,
    // which keeps the inherited size.
    properties.size = boundedPoints(*halfPoints / 2);
  }
  if (const xmlNode* color = xml::child(rPr, ns_, "color")) {
    properties.color = office::colorFromHex(value(color).value_or(""));
  }
  // Shading is looked at only when there is no highlight element at all; a highlight with an
  // unknown name does not fall back to it.
  if (const xmlNode* highlight = xml::child(rPr, ns_, "highlight")) {
    properties.background = highlightColor(value(highlight).value_or(""));
  } else if (const xmlNode* shading = xml::child(rPr, ns_, "shd")) {
    properties.background = office::colorFromHex(value(shading, "fill").value_or(""));
  }
  return properties;
}

office::ParagraphProperties WordprocessingReader::paragraphProperties(const xmlNode* pPr) const {
  office::ParagraphProperties properties;
  if (pPr == nullptr) return properties;
  // A value not listed here leaves the alignment unset, so the one from the style applies.
  if (auto jc = value(xml::child(pPr, ns_, "jc"))) {
    if (*jc == "left" || *jc == "start") properties.alignment = TextAlignment::Left;
    if (*jc == "center") properties.alignment = TextAlignment::Center;
    if (*jc == "right" || *jc == "end") properties.alignment = TextAlignment::Right;
    if (*jc == "both" || *jc == "distribute") properties.alignment = TextAlignment::Justified;
  }
  if (const xmlNode* indent = xml::child(pPr, ns_, "ind")) {
    properties.leftIndent = twips(indent, "left");
    if (!properties.leftIndent) properties.leftIndent = twips(indent, "start");
    properties.rightIndent = twips(indent, "right");
    if (!properties.rightIndent) properties.rightIndent = twips(indent, "end");
    properties.firstLineIndent = twips(indent, "firstLine");
    if (!properties.firstLineIndent) properties.firstLineIndent = twips(indent, "first-line");  // Word 2003
    // A hanging indent wins over a first-line indent and is stored as a negative one: hanging 360
    // gives -18 points, so the first line starts to the left of the others.
    if (auto hanging = twips(indent, "hanging")) properties.firstLineIndent = -*hanging;
  }
  if (const xmlNode* spacing = xml::child(pPr, ns_, "spacing")) {
    properties.spacingBefore = twips(spacing, "before");
    properties.spacingAfter = twips(spacing, "after");
  }
  return properties;
}

// Returns changes rather than finished stops, because a paragraph can also remove stops that its
// style sets. The removals have to survive until tabStopsAfter sees all layers together.
std::vector<WordprocessingReader::TabChange> WordprocessingReader::tabChanges(const xmlNode* pPr) const {
  static constexpr std::pair<std::string_view, TextAlignment> kKinds[] = {
      {"left", TextAlignment::Left},     {"start", TextAlignment::Left},    {"center", TextAlignment::Center},
      {"right", TextAlignment::Right},   {"end", TextAlignment::Right},
      {"decimal", TextAlignment::Right},  // the text's decimal point lines up at the stop, as a right stop
  };
  std::vector<TabChange> changes;
  const xmlNode* tabs = xml::child(pPr, ns_, "tabs");
  if (tabs == nullptr) return changes;
  // The limit counts accepted changes, removals included, and bounds what one element can add to
  // the list.
  for (const xmlNode* tab = tabs->children; tab != nullptr && changes.size() < ParagraphStyle::kMaxTabStops;
       tab = tab->next) {
    if (!xml::is(tab, ns_, "tab")) continue;
    std::optional<double> location = twips(tab, "pos");
    std::optional<std::string> kind = value(tab);
    if (!location || !kind) continue;
    if (*kind == "clear") {
      changes.push_back({TextTab{*location}, true});
      continue;
    }
    // Bar and list stops are no places for text to line up at.
    for (const auto& [name, alignment] : kKinds) {
      if (*kind == name) changes.push_back({TextTab{*location, alignment}});
    }
  }
  return changes;
}

std::optional<std::vector<TextTab>> WordprocessingReader::tabStopsAfter(const std::vector<TabChange>& changes) {
  std::vector<TextTab> stops;
  for (const TabChange& change : changes) {
    // Replays the changes in order, and the latest one at a position wins. With left at 36 and
    // center at 72 from a style, then a clear at 36 and a right stop at 72, only the right stop at
    // 72 remains. Comparing doubles exactly works because equal stored positions go through the
    // same conversion.
    std::erase_if(stops, [&](const TextTab& stop) { return stop.location == change.stop.location; });
    if (!change.clear) stops.push_back(change.stop);
  }
  return office::orderedTabStops(std::move(stops));
}

void WordprocessingReader::readStyles(const xmlNode* styles) {
  if (!xml::is(styles, ns_, "styles")) return;
  if (const xmlNode* defaults = xml::child(styles, ns_, "docDefaults")) {
    // The document defaults are kept apart from the named styles; readParagraph puts them beneath
    // whatever style a paragraph uses.
    defaults_.character = characterProperties(xml::child(xml::child(defaults, ns_, "rPrDefault"), ns_, "rPr"));
    const xmlNode* pPr = xml::child(xml::child(defaults, ns_, "pPrDefault"), ns_, "pPr");
    defaults_.paragraph = paragraphProperties(pPr);
    defaults_.tabs = tabChanges(pPr);
  }
  for (const xmlNode* node = styles->children; node != nullptr; node = node->next) {
    if (!xml::is(node, ns_, "style")) continue;
    std::optional<std::string> id = value(node, "styleId");
    if (!id) continue;
    Style style;
    style.basedOn = value(xml::child(node, ns_, "basedOn")).value_or("");
    // A style without a name goes by its id, so paragraphs that use it still carry a usable style
    // name.
    style.name = value(xml::child(node, ns_, "name")).value_or(*id);
    style.character = characterProperties(xml::child(node, ns_, "rPr"));
    style.paragraph = paragraphProperties(xml::child(node, ns_, "pPr"));
    style.tabs = tabChanges(xml::child(node, ns_, "pPr"));
    std::optional<std::string> isDefault = value(node, "default");
    // Only a paragraph style can become the default for paragraphs without a style of their own.
    // If several are marked, the last one counts.
    if (value(node, "type") == "paragraph" && isDefault && (*isDefault == "1" || *isDefault == "on")) {
      defaultParagraphStyle_ = *id;
    }
    styles_.insert_or_assign(*id, std::move(style));
  }
}

// Works in two passes: first the abstract definitions, then the numbered lists that point to them,
// so a list may come before its definition in the file. Each list gets its own copy of the levels,
// and a list whose definition is absent is dropped.
void WordprocessingReader::readNumbering(const xmlNode* numbering) {
  if (!xml::is(numbering, ns_, "numbering")) return;
  std::map<std::string, ListLevels, std::less<>> abstract;
  for (const xmlNode* node = numbering->children; node != nullptr; node = node->next) {
    if (!xml::is(node, ns_, "abstractNum")) continue;
    ListLevels levels;
    for (const xmlNode* lvl = node->children; lvl != nullptr; lvl = lvl->next) {
      std::optional<double> index = number(value(lvl, "ilvl"));
      // The range check must come before the cast, since the index comes from the file and selects
      // an array element.
      if (!xml::is(lvl, ns_, "lvl") || !index || *index < 0 || *index >= kListLevels) continue;
      ListLevel& level = levels[static_cast<size_t>(*index)];
      level.format = value(xml::child(lvl, ns_, "numFmt")).value_or("decimal");
      level.text = value(xml::child(lvl, ns_, "lvlText")).value_or("");
      std::optional<double> start = number(value(xml::child(lvl, ns_, "start")));
      // Clamping happens while the value is still a double, because converting one beyond the
      // int64_t range is undefined. A missing start counts from 1.
      level.start = start ? static_cast<int64_t>(std::clamp(*start, 0.0, 1e9)) : 1;
    }
    abstract.insert_or_assign(value(node, "abstractNumId").value_or(""), levels);
  }
  for (const xmlNode* node = numbering->children; node != nullptr; node = node->next) {
    if (!xml::is(node, ns_, "num")) continue;
    auto found = abstract.find(value(xml::child(node, ns_, "abstractNumId")).value_or(""));
    std::optional<std::string> id = value(node, "numId");
    if (id && found != abstract.end()) lists_.insert_or_assign(*id, found->second);
  }
}

// Returns the marker for the next paragraph of a list and advances its counters, so it must be
// called exactly once per list paragraph. The level must lie within the array, which readParagraph
// ensures. Counters belong to the numId, so two lists sharing one definition count separately.
std::optional<String> WordprocessingReader::listMarker(const std::string& numId, int level) {
  auto list = lists_.find(numId);
  if (list == lists_.end()) return std::nullopt;
  const ListLevels& levels = list->second;
  auto [entry, added] = counters_.try_emplace(numId);
  std::array<int64_t, kListLevels>& counters = entry->second;
  if (added) {
    // Each counter starts one below its first number, so that the increment below yields that
    // number for the first paragraph.
    for (int i = 0; i < kListLevels; ++i) counters[i] = levels[i].start - 1;
  }
  ++counters[level];
  // Moving on at one level restarts the levels beneath it: after 1, 1.1, 1.2 and 2, the next
  // paragraph one level down is 2.1 and not 2.3.
  for (int deeper = level + 1; deeper < kListLevels; ++deeper) counters[deeper] = levels[deeper].start - 1;
  const ListLevel& shown = levels[level];
  if (shown.format == "bullet") {
    // Bullets drawn from symbol fonts' private code points show as the plain bullet.
    const String bullet = fromUtf8(shown.text);
    if (bullet.empty() || (bullet.front() >= 0xE000 && bullet.front() <= 0xF8FF)) return String(1, u'\u2022');
    return bullet;
  }
  std::string marker;
  for (size_t i = 0; i < shown.text.size(); ++i) {
    const char c = shown.text[i];
    if (c == '%' && i + 1 < shown.text.size() && shown.text[i + 1] >= '1' && shown.text[i + 1] <= '9') {
      const int of = shown.text[++i] - '1';
      // "%1" stands for the counter of level 0, so "%1.%2" with counters 2 and 3 gives "2.3". A
      // higher level that has had no paragraph yet still holds its start minus one; taking the
      // maximum shows 1.1 instead of 0.1 for a list that begins on its second level.
      marker += office::listNumber(std::max<int64_t>(counters[of], levels[of].start), numberFormat(levels[of].format));
    } else {
      marker += c;
    }
  }
  return fromUtf8(marker);
}

// Collects the chain from the given style up to its farthest ancestor, then applies it backwards
// so that nearer styles override. Tab changes are joined in that same order instead of being
// overlaid. The result carries no name, and an unknown id gives an empty style.
WordprocessingReader::Style WordprocessingReader::resolved(const std::string& id) const {
  std::vector<const Style*> chain;
  std::string next = id;
  // A chain that loops or runs on without end is cut.
  while (!next.empty() && chain.size() < kMaxStyleChain) {
    auto found = styles_.find(next);
    if (found == styles_.end()) break;
    chain.push_back(&found->second);
    next = found->second.basedOn;
  }
  Style result;
  for (auto style = chain.rbegin(); style != chain.rend(); ++style) {
    result.character.overlay((*style)->character);
    result.paragraph.overlay((*style)->paragraph);
    result.tabs.insert(result.tabs.end(), (*style)->tabs.begin(), (*style)->tabs.end());
  }
  return result;
}

AttributedString WordprocessingReader::readBody(const xmlNode* body, DocumentAttributes& attributes) {
  text_ = AttributedString();
  lastSection_ = nullptr;
  readBlock(body);
  // Each paragraph ends with a line feed, including the last, so one is removed here: paragraphs a
  // and b become "a\nb".
  if (!text_.empty() && text_.characterAt(text_.length() - 1) == u'\n') text_.deleteCharacters({text_.length() - 1, 1});
  // The text has one set of page attributes, so the last section met in the document supplies
  // them.
  if (lastSection_ != nullptr) readSection(lastSection_, attributes);
  return std::move(text_);
}

void WordprocessingReader::readBlock(const xmlNode* parent) {
  for (const xmlNode* node = parent->children; node != nullptr; node = node->next) {
    if (node->type != XML_ELEMENT_NODE) continue;
    if (xml::is(node, ns_, "p")) {
      readParagraph(node);
    } else if (xml::is(node, ns_, "sectPr")) {
      // The node is only remembered; a later section replaces it, and readBody evaluates the one
      // that is left.
      lastSection_ = node;
    } else if (!xml::is(node, ns_, "del") && !xml::is(node, ns_, "tblPr") && !xml::is(node, ns_, "tblGrid") &&
               !xml::is(node, ns_, "trPr") && !xml::is(node, ns_, "tcPr") && !xml::is(node, ns_, "sdtPr")) {
      readBlock(node);  // tables, rows, cells, content controls, sections: their paragraphs
    }
  }
}

void WordprocessingReader::readParagraph(const xmlNode* paragraph) {
  const xmlNode* pPr = xml::child(paragraph, ns_, "pPr");
  std::optional<std::string> givenStyle = value(xml::child(pPr, ns_, "pStyle"));
  std::string styleId = givenStyle.value_or(defaultParagraphStyle_);
  // Layers go from general to specific: document defaults, the named style with its ancestors,
  // then the paragraph's own properties. Changing this order would let a style override what the
  // paragraph itself states.
  Style style = defaults_;
  Style named = resolved(styleId);
  style.character.overlay(named.character);
  style.paragraph.overlay(named.paragraph);
  // A paragraph of the default style names none, so that plain paragraphs stay plain.
  if (givenStyle && *givenStyle != defaultParagraphStyle_) {
    auto found = styles_.find(*givenStyle);
    if (found != styles_.end()) style.paragraph.styleName = fromUtf8(found->second.name);
  }
  style.paragraph.overlay(paragraphProperties(pPr));
  const std::vector<TabChange> direct = tabChanges(pPr);
  style.tabs.insert(style.tabs.end(), named.tabs.begin(), named.tabs.end());
  style.tabs.insert(style.tabs.end(), direct.begin(), direct.end());
  // The stops are worked out only after defaults, style and paragraph have all added their
  // changes, so a direct clear can remove a stop that came from the style.
  style.paragraph.tabStops = tabStopsAfter(style.tabs);
  // A section that ends before the document does keeps its settings inside its last paragraph,
  // where readBlock does not look.
  if (const xmlNode* section = xml::child(pPr, ns_, "sectPr")) lastSection_ = section;

  // Taken before the list marker is added, so that the paragraph style below covers the marker,
  // the text and the closing line feed.
  const int64_t start = text_.length();
  if (const xmlNode* numPr = xml::child(pPr, ns_, "numPr")) {
    std::optional<double> level = number(value(xml::child(numPr, ns_, "ilvl")));
    std::optional<std::string> numId = value(xml::child(numPr, ns_, "numId"));
    // A missing, negative or too large level is treated as level 0, which keeps the index passed
    // to listMarker in range.
    const int shownLevel = level && *level >= 0 && *level < kListLevels ? static_cast<int>(*level) : 0;
    // A list id without a definition gives no marker, and the paragraph reads as ordinary text.
    if (std::optional<String> marker = numId ? listMarker(*numId, shownLevel) : std::nullopt) {
      marker->push_back(u'\t');
      text_.append(*marker, style.character.attributes(*fonts_));
    }
  }
  readInline(paragraph, style.character, std::nullopt);
  office::CharacterProperties mark = style.character;
  // The run properties inside the paragraph properties describe the paragraph mark alone. They go
  // into a copy applied to the line feed, so a bold mark does not make the text bold.
  mark.overlay(characterProperties(xml::child(pPr, ns_, "rPr")));
  text_.append(u"\n", mark.attributes(*fonts_));
  if (std::optional<ParagraphStyle> paragraphStyle = style.paragraph.style()) {
    text_.addAttribute(AttributeName::ParagraphStyle, *paragraphStyle, {start, text_.length() - start});
  }
}

void WordprocessingReader::readInline(const xmlNode* parent, const office::CharacterProperties& paragraphCharacter,
                                      const std::optional<String>& link) {
  for (const xmlNode* node = parent->children; node != nullptr; node = node->next) {
    if (node->type != XML_ELEMENT_NODE) continue;
    if (xml::is(node, ns_, "r")) {
      readRun(node, paragraphCharacter, link);
    } else if (xml::is(node, ns_, "hyperlink") || xml::is(node, ns_, "hlink")) {
      std::optional<String> address = linkAddress_ ? linkAddress_(node) : std::nullopt;
      // An inner link's address replaces the outer one; if it has none, the enclosing link
      // continues through its text.
      readInline(node, paragraphCharacter, address ? address : link);
    } else if (xml::is(node, ns_, "fldSimple")) {
      std::optional<String> address = hyperlinkInstruction(value(node, "instr").value_or(""));
      readInline(node, paragraphCharacter, address ? address : link);
    } else if (!xml::is(node, ns_, "pPr") && !xml::is(node, ns_, "del") && !xml::is(node, ns_, "sdtPr")) {
      readInline(node, paragraphCharacter, link);  // insertions, smart tags, content controls
    }
  }
}

void WordprocessingReader::readRun(const xmlNode* run, const office::CharacterProperties& paragraphCharacter,
                                   const std::optional<String>& link) {
  const xmlNode* rPr = xml::child(run, ns_, "rPr");
  office::CharacterProperties properties = paragraphCharacter;
  // The character style lies between the paragraph's formatting and the run's direct formatting,
  // so the overlay after this one can still override it.
  if (auto characterStyle = value(xml::child(rPr, ns_, "rStyle"))) properties.overlay(resolved(*characterStyle).character);
  properties.overlay(characterProperties(rPr));
  const Attributes attributes = properties.attributes(*fonts_, link);
  String characters;
  for (const xmlNode* node = run->children; node != nullptr; node = node->next) {
    if (xml::is(node, ns_, "drawing") || xml::is(node, ns_, "pict")) {
      std::optional<Attachment> picture = picture_ ? picture_(node) : std::nullopt;
      if (!picture) continue;
      // Text gathered so far is written out before the picture to keep the order: "ab", a picture
      // and "cd" become three appends. The picture is one attachment character that keeps the
      // run's other attributes, including its link.
      if (!characters.empty()) text_.append(characters, attributes);
      characters.clear();
      Attributes withPicture = attributes;
      withPicture.insert_or_assign(AttributeName::Attachment, std::move(*picture));
      text_.append(String(1, AttachmentCharacter), withPicture);
    } else if (xml::is(node, ns_, "t")) {
      // A line feed inside text shows as a space; only paragraphs break lines.
      String shown = fromUtf8(xml::text(node));
      std::replace(shown.begin(), shown.end(), u'\n', u' ');
      characters += shown;
    } else if (xml::is(node, ns_, "tab")) {
      characters += u'\t';
    } else if (xml::is(node, ns_, "br")) {
      // A break inside a paragraph becomes a line separator, because a line feed marks the end of
      // a paragraph in this text. A break without a type compares unequal to "page" and so counts
      // as a line break.
      characters += value(node, "type") == "page" ? u'\f' : u'\u2028';
    } else if (xml::is(node, ns_, "cr")) {
      characters += u'\u2028';
    } else if (xml::is(node, ns_, "noBreakHyphen")) {
      characters += u'\u2011';
    } else if (xml::is(node, ns_, "softHyphen")) {
      characters += u'\u00AD';
    }
  }
  if (!characters.empty()) text_.append(characters, attributes);
}

void WordprocessingReader::readSection(const xmlNode* sectPr, DocumentAttributes& attributes) const {
  if (const xmlNode* page = xml::child(sectPr, ns_, "pgSz")) {
    std::optional<double> width = twips(page, "w");
    std::optional<double> height = twips(page, "h");
    // The paper size is set only when both sides are present and positive; otherwise the earlier
    // value stays. A width of 12240 gives 612 points.
    if (width && height && *width > 0 && *height > 0) attributes.paperSize = Size{*width, *height};
  }
  if (const xmlNode* margins = xml::child(sectPr, ns_, "pgMar")) {
    attributes.leftMargin = twips(margins, "left");
    attributes.rightMargin = twips(margins, "right");
    attributes.topMargin = twips(margins, "top");
    attributes.bottomMargin = twips(margins, "bottom");
  }
}

}  // namespace qv::platform
