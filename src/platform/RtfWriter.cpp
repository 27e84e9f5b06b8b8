/*
 * Turns an attributed string into RTF in two passes over its attribute runs. The first gathers
 * fonts and colours into numbered tables; once the header, document information and page settings
 * are written, the second writes the characters and refers to those tables by number. The emitter
 * keeps a record of the formatting a reader has in effect at the end of the output, so control
 * words are written just where it changes. A group's formatting ends with the group, so opening a
 * link saves that record and closing it puts the record back.
 */
#include "platform/RtfWriter.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <optional>
#include <tuple>

#include "platform/DocumentMeasure.h"
#include "platform/FontManager.h"
#include "platform/PictureFormat.h"
#include "platform/RtfKeywords.h"

namespace qv::platform {
namespace {

// A parameter of a control word: RTF's are 32-bit, and a value that is not a number writes as 0.
int64_t rounded(double value) {
  // Infinity gives 0 too, not the largest value; std::llround has no usable result for it.
  if (!std::isfinite(value)) return 0;
  // Halves round away from zero: a font of 10.25 points arrives as 20.5 half points and gives 21.
  // Clamping comes first so that the result fits 32 bits, and the limits are symmetric so that a
  // negated result does too.
  return std::llround(std::clamp(value, -2147483647.0, 2147483647.0));
}

// A twip is a twentieth of a point, the unit of RTF's lengths: 36 points are 720.
int64_t twips(double points) { return boundedTwips(points); }

// What the reader has in effect for characters, in the writer's terms (table indexes, written styles).
struct CharacterState {
  // No table number is -1, so the first changeTo() writes \f even for entry 0.
  int64_t font = -1;
  // RTF's own default, 12 points, so text that starts in that size needs no \fs.
  int64_t size = 24;  // half points
  bool bold = false;
  bool italic = false;
  int64_t foreground = 0;  // 0: none
  int64_t background = 0;
  int64_t underline = 0;
  int64_t underlineColor = 0;
  int64_t strikethrough = 0;
  int64_t strikethroughColor = 0;
  int64_t superscript = 0;
  int64_t baseline = 0;  // half points
};

using ColorKey = std::tuple<int, double, double, double, double>;
// What decides a font's entry in the font table: its names and traits.
using FontKey = std::tuple<String, String, bool, bool>;

// Components are compared exactly and the colour space takes part, so two colours that look alike
// in different spaces get an entry each and keep their own form in the expanded table.
ColorKey keyOf(const Color& color) {
  return {static_cast<int>(color.space), color.red, color.green, color.blue, color.alpha};
}

// Keeps references to the text, the attributes and the names, so it must not outlive them. One
// instance serves one emit(), which moves the output out. A null list of names selects embedded
// pictures; a list selects references to files.
class RtfEmitter {
 public:
  RtfEmitter(const AttributedString& text, const DocumentAttributes& document, const std::vector<String>* names)
      : text_(text), document_(document), attachmentNames_(names) {}

  std::string emit();

 private:
  // True for a character the output leaves out: an attachment that cannot be written.
  bool leftOut(const Attributes& attributes, char16_t character) const;
  void collectTables();
  int64_t colorIndex(const Attributes& attributes, const String& name) const;
  CharacterState stateFor(const Attributes& attributes) const;

  void header();
  void info();
  void documentWords();
  void paragraphStyle(const ParagraphStyle* style);
  void changeTo(const CharacterState& wanted);
  void openLink(const String& address);
  void closeLink();
  void attachment(const Attachment& attachment, size_t& attachmentNumber);
  void body();

  void word(std::string_view name);
  void word(std::string_view name, int64_t parameter);
  void raw(std::string_view bytes) { out_ += bytes; needDelimiter_ = false; }
  void escaped(StringView text);
  void unit(char16_t unit);

  const AttributedString& text_;
  const DocumentAttributes& document_;
  const std::vector<String>* attachmentNames_;
  std::string out_;
  // True while the output ends in a control word that a literal character could damage: a letter
  // would join the name, a digit would become its parameter and a space would be swallowed. raw()
  // clears it without adding a space, so bytes passed to raw() after a word must begin with
  // something that ends the word, such as a brace, a semicolon or a newline.
  bool needDelimiter_ = false;

  // A name's position is its \f number in the output, so entries are added at the end and stay
  // where they are.
  std::vector<String> fontNames_;
  std::map<String, int64_t, std::less<>> fontIndex_;
  std::map<FontKey, int64_t> fontIndexOfKey_;  // each font's entry, so its name is found once
  // Colour number n is colors_[n - 1], because number 0 means no colour.
  std::vector<Color> colors_;
  std::map<ColorKey, int64_t> colorIndex_;

  // The formatting in effect for a reader at the end of out_; changeTo() writes the difference
  // from it.
  CharacterState state_;
  // Set exactly while openLink_ is set.
  std::optional<CharacterState> stateOutsideLink_;
  std::optional<String> openLink_;
};

const Font* fontOf(const Attributes& attributes) {
  auto found = attributes.find(AttributeName::Font);
  return found == attributes.end() ? nullptr : std::get_if<Font>(&found->second);
}

// Characters without a font share the empty key. The point size takes no part, so a face used in
// many sizes is looked up once.
FontKey fontKeyOf(const Attributes& attributes) {
  const Font* font = fontOf(attributes);
  if (font == nullptr) return {};
  return {font->postScriptName, font->familyName, font->traits.bold, font->traits.italic};
}

// The font table names a family, and \b and \i pick the face, as other readers expect. A face those
// cannot pick (a light or condensed one: not the face of its family with its traits) keeps its
// PostScript name, which our reader also takes. A family not installed here is named as it is.
String fontNameOf(const Attributes& attributes) {
  const Font* font = fontOf(attributes);
  String name;
  if (font != nullptr) {
    name = font->familyName.empty() ? font->postScriptName : font->familyName;
    if (!font->familyName.empty() && !font->postScriptName.empty()) {
      // An answer without a PostScript name leaves the family name in place, as there is nothing
      // to compare.
      const Font picked = FontManager::shared()->convertFontToFamily(
          Font{u"", font->familyName, u"", FontManager::kDefaultSize, font->traits}, font->familyName);
      if (!picked.postScriptName.empty() && picked.postScriptName != font->postScriptName) name = font->postScriptName;
    }
  }
  std::erase(name, u';');  // it would end the font table's entry
  // This also catches a name made of semicolons alone, which the line above has emptied.
  return name.empty() ? u"Helvetica" : name;
}

// Null both when the attribute is absent and when it holds another type, so callers treat a
// wrongly typed value as missing. The pointer leads into `attributes` and lasts no longer than
// that does.
template <typename T>
const T* valueOf(const Attributes& attributes, const String& name) {
  auto found = attributes.find(name);
  return found == attributes.end() ? nullptr : std::get_if<T>(&found->second);
}

// An empty address still counts as a link; nullopt alone means none.
std::optional<String> linkOf(const Attributes& attributes) {
  if (const Url* url = valueOf<Url>(attributes, AttributeName::Link)) return url->absoluteString;
  if (const String* link = valueOf<String>(attributes, AttributeName::Link)) return *link;
  return std::nullopt;
}

// An attachment character without an Attachment value is kept, and body() writes it as a plain
// character.
bool RtfEmitter::leftOut(const Attributes& attributes, char16_t character) const {
  if (character != AttachmentCharacter || attachmentNames_ != nullptr) return false;
  const Attachment* attachment = valueOf<Attachment>(attributes, AttributeName::Attachment);
  return attachment != nullptr && !isPng(attachment->contents) && !isJpeg(attachment->contents);
}

// Numbers fonts and colours in the order the text first uses them. It must run before header(),
// which writes the tables, and before body(), which looks the numbers up.
void RtfEmitter::collectTables() {
  const String& characters = text_.string();
  for (int64_t i = 0; i < text_.length();) {
    Range run;
    const Attributes& attributes = text_.attributes(i, &run);
    bool written = false;
    for (int64_t at = run.location; at < run.end() && !written; ++at) {
      written = !leftOut(attributes, characters[static_cast<size_t>(at)]);
    }
    if (!written) {
      i = run.end();
      continue;
    }
    if (const FontKey key = fontKeyOf(attributes); !fontIndexOfKey_.contains(key)) {
      String name = fontNameOf(attributes);
      auto entry = fontIndex_.try_emplace(name, static_cast<int64_t>(fontNames_.size())).first;
      // The number equals the size just when try_emplace() has added the name, since older entries
      // have smaller numbers. The regular and bold faces of a family have different keys but can
      // share a name, and then share an entry. try_emplace() copied the name, so it may be moved
      // here.
      if (entry->second == static_cast<int64_t>(fontNames_.size())) fontNames_.push_back(std::move(name));
      fontIndexOfKey_.emplace(key, entry->second);
    }
    for (const String* key : {&AttributeName::Color, &AttributeName::BackgroundColor, &AttributeName::UnderlineColor,
                              &AttributeName::StrikethroughColor}) {
      const Color* color = valueOf<Color>(attributes, *key);
      // A pattern gets no entry, and colorIndex() then gives 0 for it, as for a missing colour.
      if (color == nullptr || color->isPattern() || colorIndex_.contains(keyOf(*color))) continue;
      colors_.push_back(*color);
      colorIndex_.emplace(keyOf(*color), static_cast<int64_t>(colors_.size()));  // entry 0 is "none"
    }
    i = run.end();
  }
}

int64_t RtfEmitter::colorIndex(const Attributes& attributes, const String& name) const {
  const Color* color = valueOf<Color>(attributes, name);
  if (color == nullptr) return 0;
  auto found = colorIndex_.find(keyOf(*color));
  return found == colorIndex_.end() ? 0 : found->second;
}

// Reduces the attributes to what the output can express, so that changeTo() compares values as
// they will be written and adds no words for differences RTF cannot show.
CharacterState RtfEmitter::stateFor(const Attributes& attributes) const {
  CharacterState state;
  state.font = fontIndexOfKey_.find(fontKeyOf(attributes))->second;
  if (const Font* font = fontOf(attributes)) {
    if (font->pointSize > 0 && std::isfinite(font->pointSize)) {
      // A tiny size must not become 0: 0.2 points are 0.4 half points, which round to 0 and are
      // raised to 1. A size that is not finite or not above 0 keeps the default of 24.
      state.size = std::max<int64_t>(1, rounded(font->pointSize * 2));
    }
    state.bold = font->traits.bold;
    state.italic = font->traits.italic;
  }
  state.foreground = colorIndex(attributes, AttributeName::Color);
  state.background = colorIndex(attributes, AttributeName::BackgroundColor);
  if (const int64_t* underline = valueOf<int64_t>(attributes, AttributeName::Underline); underline && *underline) {
    // Goes to the written word and back, so styles that share a word become one value and cause no
    // change between them. A word that stands for no style counts as 1.
    state.underline = rtf::underlineStyle(rtf::keywordNamed(rtf::underlineWord(*underline))).value_or(1);
    state.underlineColor = colorIndex(attributes, AttributeName::UnderlineColor);
  }
  if (const int64_t* strike = valueOf<int64_t>(attributes, AttributeName::Strikethrough); strike && *strike) {
    state.strikethrough = *strike == 9 ? 9 : 1;
    state.strikethroughColor = colorIndex(attributes, AttributeName::StrikethroughColor);
  }
  if (const int64_t* superscript = valueOf<int64_t>(attributes, AttributeName::SuperScript)) {
    // \super and \sub carry no degree, so 2 becomes 1 and -3 becomes -1.
    state.superscript = *superscript > 0 ? 1 : *superscript < 0 ? -1 : 0;
  }
  if (const double* baseline = valueOf<double>(attributes, AttributeName::BaselineOffset)) {
    state.baseline = rounded(*baseline * 2);
  }
  return state;
}

void RtfEmitter::word(std::string_view name) {
  out_ += '\\';
  out_ += name;
  needDelimiter_ = true;
}

void RtfEmitter::word(std::string_view name, int64_t parameter) {
  word(name);
  out_ += std::to_string(parameter);
}

void RtfEmitter::unit(char16_t unit) {
  if (unit >= 0x20 && unit < 0x7F) {
    // These three are RTF's own syntax. The backslash that escapes them also ends a control word
    // before it, so no space is needed.
    if (unit == u'\\' || unit == u'{' || unit == u'}') {
      out_ += '\\';
      out_ += static_cast<char>(unit);
      needDelimiter_ = false;
      return;
    }
    if (needDelimiter_) out_ += ' ';
    out_ += static_cast<char>(unit);
    needDelimiter_ = false;
    return;
  }
  word("u", static_cast<int16_t>(unit));
  // The reader swallows this space as the end of the control word, so the text after it needs no
  // delimiter.
  out_ += ' ';
  needDelimiter_ = false;
}

void RtfEmitter::escaped(StringView text) {
  for (char16_t c : text) unit(c);
}

void RtfEmitter::header() {
  raw("{");
  word("rtf", 1);
  word("ansi");
  word("ansicpg", 1252);
  word("cocoartf", RtfWriter::kCocoaVersion);
  word("uc", 0);
  word("deff", 0);
  raw("\n{");
  word("fonttbl");
  for (size_t i = 0; i < fontNames_.size(); ++i) {
    word("f", static_cast<int64_t>(i));
    word("fnil");
    word("fcharset", 0);
    escaped(fontNames_[i]);
    raw(";");
  }
  raw("}\n{");
  word("colortbl");
  // The empty first entry takes number 0, so the first collected colour is number 1.
  raw(";");
  for (const Color& color : colors_) {
    // A colour that cannot be converted is black here, while its own components still go into the
    // expanded table.
    Color rgb = color.converted(ColorSpace::SRGB).value_or(Color::black());
    auto component = [](double value) { return rounded(std::clamp(value, 0.0, 1.0) * 255); };
    word("red", component(rgb.red));
    word("green", component(rgb.green));
    word("blue", component(rgb.blue));
    raw(";");
  }
  raw("}\n{");
  // \* lets readers that do not know the group skip it. Its entries must keep the order of
  // \colortbl, the empty first one included, because one number selects from both.
  word("*");
  word("expandedcolortbl");
  raw(";");
  for (const Color& color : colors_) {
    static constexpr std::string_view kSpaces[] = {"cssrgb",        "csdevicergb",  "cscalibratedrgb",  "csgenericrgb",
                                                   "csdevicegray", "cscalibratedgray", "csgray"};
    // Indexed by the numeric value of the colour space, so the names must follow the order of
    // ColorSpace's values. Patterns have no name here; collectTables() keeps them out.
    word(kSpaces[static_cast<int>(color.space)]);
    // Finer than \red and its companions: 0.5 is \c50000 here, but 127.5, rounded to 128, there.
    auto component = [&](double value) { word("c", rounded(std::clamp(value, 0.0, 1.0) * 100000)); };
    component(color.red);
    // A grey is written as one component, taken from red, so with an alpha it has two \c words
    // where an RGB colour has four.
    if (!color.isGray()) {
      component(color.green);
      component(color.blue);
    }
    if (color.alpha != 1) component(color.alpha);
    raw(";");
  }
  raw("}\n");
}

void RtfEmitter::info() {
  const std::pair<std::string_view, const String*> fields[] = {
      {"title", &document_.title},     {"subject", &document_.subject}, {"author", &document_.author},
      {"company", &document_.company}, {"*copyright", &document_.copyright}, {"doccomm", &document_.comment}};
  String keywords;
  for (const String& keyword : document_.keywords) {
    if (!keywords.empty()) keywords += u", ";
    keywords += keyword;
  }
  bool any = !keywords.empty() || std::any_of(std::begin(fields), std::end(fields),
                                              [](const auto& field) { return !field.second->empty(); });
  if (!any) return;
  raw("{");
  word("info");
  for (const auto& [name, value] : fields) {
    if (value->empty()) continue;
    raw("{");
    if (name.front() == '*') {
      word("*");
      word(name.substr(1));
    } else {
      word(name);
    }
    escaped(*value);
    raw("}");
  }
  if (!keywords.empty()) {
    raw("{");
    word("keywords");
    escaped(keywords);
    raw("}");
  }
  raw("}\n");
}

// A value that is not set writes no word, which leaves the choice to the reader's default.
void RtfEmitter::documentWords() {
  if (document_.paperSize) {
    word("paperw", twips(document_.paperSize->width));
    word("paperh", twips(document_.paperSize->height));
  }
  if (document_.leftMargin) word("margl", twips(*document_.leftMargin));
  if (document_.rightMargin) word("margr", twips(*document_.rightMargin));
  if (document_.topMargin) word("margt", twips(*document_.topMargin));
  if (document_.bottomMargin) word("margb", twips(*document_.bottomMargin));
  if (document_.viewSize) {
    word("vieww", twips(document_.viewSize->width));
    word("viewh", twips(document_.viewSize->height));
  }
  if (document_.viewMode) word("viewkind", *document_.viewMode);
  if (document_.viewZoom) word("viewscale", rounded(*document_.viewZoom));
  if (document_.readOnly) word("readonlydoc", 1);
  if (document_.hyphenationFactor) {
    int64_t percent = rounded(std::clamp(*document_.hyphenationFactor, 0.0, 1.0) * 100);
    // Decided after rounding: a factor of 0.004 gives 0 percent and so \hyphauto0 alone, while 0.9
    // gives \hyphauto1\hyphfactor90.
    word("hyphauto", percent > 0 ? 1 : 0);
    if (percent > 0) word("hyphfactor", percent);
  }
  if (document_.backgroundColor) {
    Color rgb = document_.backgroundColor->converted(ColorSpace::SRGB).value_or(Color::white());
    auto component = [](double value) { return rounded(std::clamp(value, 0.0, 1.0) * 255); };
    // Red goes into the lowest byte: components of 255, 128 and 0 give 255 + 128 * 256 = 33023.
    int64_t fill = component(rgb.red) | (component(rgb.green) << 8) | (component(rgb.blue) << 16);
    raw("{");
    word("*");
    word("background");
    raw(" {");
    word("shp");
    raw("{");
    word("*");
    word("shpinst");
    raw("{");
    word("sp");
    raw("{");
    word("sn");
    escaped(u"fillColor");
    raw("}{");
    word("sv");
    escaped(fromUtf8(std::to_string(fill)));
    // Closes \sv, \sp, \shpinst, \shp and \background; the group of \sn was closed before \sv
    // began.
    raw("}}}}}");
  }
  raw("\n");
}

void RtfEmitter::paragraphStyle(const ParagraphStyle* style) {
  // \pard clears what earlier paragraphs set, so the words below name just what differs from a
  // reset paragraph. Without a style it is all that is needed.
  word("pard");
  if (style == nullptr) return;
  switch (style->alignment) {
    case TextAlignment::Left: word("ql"); break;
    case TextAlignment::Center: word("qc"); break;
    case TextAlignment::Right: word("qr"); break;
    case TextAlignment::Justified: word("qj"); break;
    case TextAlignment::Natural: break;
  }
  auto measure = [&](std::string_view name, double points) {
    // \pard has already set these measures to zero, so a zero needs no word.
    if (int64_t value = twips(points); value != 0) word(name, value);
  };
  measure("li", style->headIndent);
  // \fi counts from \li: a head indent of 36 points with the first line at 18 gives \li720\fi-360.
  measure("fi", style->firstLineHeadIndent - style->headIndent);
  if (style->tailIndent < 0) measure("ri", -style->tailIndent);
  measure("sb", style->paragraphSpacingBefore);
  measure("sa", style->paragraphSpacing);
  if (style->lineHeightMultiple > 0) {
    // With \slmult1, 240 stands for one line, so a multiple of 1.5 gives \sl360. There is one \sl
    // for both uses, and the multiple goes before the minimum height.
    word("sl", rounded(style->lineHeightMultiple * 240));
    word("slmult", 1);
  } else if (style->minimumLineHeight > 0) {
    word("sl", twips(style->minimumLineHeight));
    word("slmult", 0);
  }
  measure("slleading", style->lineSpacing);
  for (const TextTab& tab : style->tabStops) {
    // The alignment word applies to the \tx that follows, so it has to come first.
    if (tab.alignment == TextAlignment::Center) word("tqc");
    if (tab.alignment == TextAlignment::Right) word("tqr");
    word("tx", twips(tab.location));
  }
  if (style->baseWritingDirection == WritingDirection::RightToLeft) word("rtlpar");
  if (style->baseWritingDirection == WritingDirection::LeftToRight) word("ltrpar");
}

void RtfEmitter::changeTo(const CharacterState& wanted) {
  // A reference, not a copy, so state_ must not be assigned before the last comparison.
  const CharacterState& now = state_;
  if (wanted.font != now.font) word("f", wanted.font);
  if (wanted.size != now.size) word("fs", wanted.size);
  if (wanted.bold != now.bold) wanted.bold ? word("b") : word("b", 0);
  if (wanted.italic != now.italic) wanted.italic ? word("i") : word("i", 0);
  if (wanted.foreground != now.foreground) word("cf", wanted.foreground);
  if (wanted.background != now.background) {
    word("cb", wanted.background);
    word("chcbpat", wanted.background);  // the word other word processors read
  }
  if (wanted.underline != now.underline) {
    if (wanted.underline == 0) word("ulnone");
    else word(rtf::underlineWord(wanted.underline));
  }
  if (wanted.underlineColor != now.underlineColor) word("ulc", wanted.underlineColor);
  if (wanted.strikethrough != now.strikethrough) {
    if (wanted.strikethrough == 0) word("strike", 0);
    else if (wanted.strikethrough == 9) word("striked", 1);
    else word("strike");
  }
  if (wanted.strikethroughColor != now.strikethroughColor) word("strikec", wanted.strikethroughColor);
  if (wanted.superscript != now.superscript) {
    word(wanted.superscript > 0 ? "super" : wanted.superscript < 0 ? "sub" : "nosupersub");
  }
  if (wanted.baseline != now.baseline) {
    wanted.baseline >= 0 ? word("up", wanted.baseline) : word("dn", -wanted.baseline);
  }
  state_ = wanted;
}

// Leaves two groups open, \field and \fldrslt, so that the text written next becomes the visible
// part of the link. Links do not nest here: body() closes the one before first.
void RtfEmitter::openLink(const String& address) {
  raw("{");
  word("field");
  raw("{");
  word("*");
  word("fldinst");
  raw("{HYPERLINK \"");
  for (char16_t c : address) {
    if (c == u'"') escaped(u"%22");  // the same address to a browser; readers know no escape for it
    else unit(c);
  }
  raw("\"}}{");
  word("fldrslt");
  // The new groups inherit the formatting in effect, so state_ itself stays as it is.
  stateOutsideLink_ = state_;
  openLink_ = address;
}

void RtfEmitter::closeLink() {
  if (!openLink_) return;
  raw("}}");
  state_ = *stateOutsideLink_;  // the groups' formatting ends with them
  stateOutsideLink_.reset();
  openLink_.reset();
}

void RtfEmitter::attachment(const Attachment& attachment, size_t& attachmentNumber) {
  if (attachmentNames_ != nullptr) {
    // A list that is too short gives an empty name instead of a read past its end. The number
    // rises once for each attachment character, in text order, which keeps it in step with the
    // names.
    const String& name = attachmentNumber < attachmentNames_->size() ? (*attachmentNames_)[attachmentNumber] : String();
    ++attachmentNumber;
    raw("{{");
    word("NeXTGraphic");
    // This space ends the control word and clears needDelimiter_, so the name begins right after
    // it.
    raw(" ");
    escaped(name);
    if (attachment.displaySize) {
      raw(" ");
      word("width", twips(attachment.displaySize->width));
      word("height", twips(attachment.displaySize->height));
    }
    raw("}");
    unit(AttachmentCharacter);
    raw("}");
    return;
  }
  const std::vector<uint8_t>& bytes = attachment.contents;
  bool png = isPng(bytes);
  if (!png && !isJpeg(bytes)) return;
  raw("{");
  word("pict");
  word(png ? "pngblip" : "jpegblip");
  if (const std::optional<Pixels> pixels = picturePixels(bytes)) {
    word("picw", pixels->width);
    word("pich", pixels->height);
  }
  if (attachment.displaySize) {
    word("picwgoal", twips(attachment.displaySize->width));
    word("pichgoal", twips(attachment.displaySize->height));
  } else if (png) {
    if (const std::optional<Pixels> pixels = picturePixels(bytes)) {  // at 96 pixels an inch, as other writers do
      // An inch has 1440 twips, and 1440 / 96 is 15, so 200 pixels give 3000. Widening before the
      // product keeps it from overflowing an int.
      word("picwgoal", int64_t{pixels->width} * 15);
      word("pichgoal", int64_t{pixels->height} * 15);
    }
  }
  // Ends the last control word; without it the first hex digits would join its name or its number.
  out_ += '\n';
  static constexpr char kDigits[] = "0123456789abcdef";
  for (size_t i = 0; i < bytes.size(); ++i) {
    out_ += kDigits[bytes[i] >> 4];
    out_ += kDigits[bytes[i] & 0xF];
    if (i % 64 == 63) out_ += '\n';
  }
  raw("}");
}

// The order for each character matters: paragraph words, link groups, character words, then the
// character itself. The first must stand outside a link, and the character words of linked text
// inside it.
void RtfEmitter::body() {
  const String& characters = text_.string();
  const int64_t length = text_.length();
  bool paragraphStart = true;
  std::optional<ParagraphStyle> paragraph;  // in effect; nullopt: reset
  size_t attachmentNumber = 0;
  for (int64_t i = 0; i < length;) {
    Range run;
    const Attributes& attributes = text_.attributes(i, &run);
    const CharacterState wanted = stateFor(attributes);
    const std::optional<String> link = linkOf(attributes);
    const Attachment* attached = valueOf<Attachment>(attributes, AttributeName::Attachment);
    for (; i < run.end(); ++i) {
      char16_t c = characters[static_cast<size_t>(i)];
      if (leftOut(attributes, c)) continue;
      // Characters left out have been skipped by now, so the first one written decides the
      // paragraph's style.
      if (paragraphStart) {
        paragraphStart = false;
        const ParagraphStyle* style = valueOf<ParagraphStyle>(attributes, AttributeName::ParagraphStyle);
        if (style == nullptr ? paragraph.has_value() : paragraph != *style) {
          closeLink();  // paragraph properties are written outside every group, so they outlast it
          paragraphStyle(style);
          paragraph = style == nullptr ? std::nullopt : std::optional<ParagraphStyle>(*style);
        }
      }
      // Neighbouring runs with the same address stay in one field. When a paragraph change has
      // just closed the link, this opens it again for the rest of its text.
      if (link != openLink_) {
        closeLink();
        if (link) openLink(*link);
      }
      changeTo(wanted);
      switch (c) {
        case u'\r':
          // The \r of a \r\n pair writes nothing here and its \n ends the paragraph; a lone \r
          // falls through and ends it itself.
          if (i + 1 < length && characters[static_cast<size_t>(i + 1)] == u'\n') break;  // one break
          [[fallthrough]];
        case u'\n':
        case u'\u2029':
          word("par");
          raw("\n");
          paragraphStart = true;
          break;
        case u'\t': word("tab"); break;
        case u'\u2028': word("line"); break;
        case u'\f': word("page"); break;
        case AttachmentCharacter:
          if (attached != nullptr) attachment(*attached, attachmentNumber);  // not left out
          else unit(c);
          break;
        default:
          unit(c);
      }
    }
  }
  // A link that reaches the end of the text is still open, and emit() adds just the outermost
  // brace.
  closeLink();
}

std::string RtfEmitter::emit() {
  // One byte a character, an eighth more for control words and 1024 for the header: 8000
  // characters reserve 10024. Longer output still fits, as the string grows.
  out_.reserve(static_cast<size_t>(text_.length()) + text_.length() / 8 + 1024);
  collectTables();
  header();
  info();
  documentWords();
  body();
  raw("}");
  // out_ is a member, so returning it without std::move would copy the whole output.
  return std::move(out_);
}

}  // namespace

std::string RtfWriter::write(const AttributedString& text, const DocumentAttributes& attributes) {
  return RtfEmitter(text, attributes, nullptr).emit();
}

std::string RtfWriter::write(const AttributedString& text, const DocumentAttributes& attributes,
                             const std::vector<String>& attachmentNames) {
  return RtfEmitter(text, attributes, &attachmentNames).emit();
}

}  // namespace qv::platform
