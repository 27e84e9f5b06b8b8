#include "platform/RtfReader.h"

#include <unicode/ucnv.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "platform/AttributedStringBuilder.h"
#include "platform/FontManager.h"
#include "platform/HexDigits.h"
#include "platform/RtfKeywords.h"

namespace qv::platform {
namespace {

using rtf::Keyword;

constexpr size_t kMaxTableEntries = 1 << 16;  // fonts and colours
constexpr int kDefaultCodePage = 1252;
constexpr double kTwipsPerPoint = 20;

// Bytes of one code page to UTF-16 through ICU. Unmapped bytes become U+FFFD.
class CodePageDecoder {
 public:
  void decode(int codePage, const std::string& bytes, String& out) {
    UConverter* converter = converterFor(codePage);
    if (converter == nullptr) {
      for (unsigned char byte : bytes) out.push_back(byte < 0x80 ? byte : u'\uFFFD');
      return;
    }
    ucnv_reset(converter);
    size_t start = out.size();
    out.resize(start + bytes.size() * 2 + 2);
    UErrorCode status = U_ZERO_ERROR;
    int32_t written = ucnv_toUChars(converter, out.data() + start, static_cast<int32_t>(out.size() - start),
                                    bytes.data(), static_cast<int32_t>(bytes.size()), &status);
    out.resize(U_SUCCESS(status) ? start + static_cast<size_t>(written) : start);
  }

  bool isMultiByte(int codePage) {
    UConverter* converter = converterFor(codePage);
    return converter != nullptr && ucnv_getMaxCharSize(converter) > 1;
  }

 private:
  struct Close {
    void operator()(UConverter* converter) const { ucnv_close(converter); }
  };

  UConverter* converterFor(int codePage) {
    auto found = converters_.find(codePage);
    if (found != converters_.end()) return found->second.get();
    UConverter* converter = nullptr;
    std::vector<std::string> names;
    if (codePage == 65001) names = {"UTF-8"};
    else if (codePage == 10000) names = {"macintosh"};
    else names = {"windows-" + std::to_string(codePage), "cp" + std::to_string(codePage)};
    for (const std::string& name : names) {
      UErrorCode status = U_ZERO_ERROR;
      converter = ucnv_open(name.c_str(), &status);
      if (U_SUCCESS(status)) break;
      converter = nullptr;
    }
    if (converter == nullptr && codePage != kDefaultCodePage) {
      UConverter* fallback = converterFor(kDefaultCodePage);
      converters_[codePage] = nullptr;
      return fallback;
    }
    converters_[codePage].reset(converter);
    return converter;
  }

  std::map<int, std::unique_ptr<UConverter, Close>> converters_;
};

// The code page of a font table's \fcharset.
int codePageOfCharset(int64_t charset) {
  switch (charset) {
    case 77: return 10000;
    case 128: return 932;
    case 129: return 949;
    case 134: return 936;
    case 136: return 950;
    case 161: return 1253;
    case 162: return 1254;
    case 163: return 1258;
    case 177: return 1255;
    case 178: return 1256;
    case 186: return 1257;
    case 204: return 1251;
    case 222: return 874;
    case 238: return 1250;
    default: return 0;  // the document's code page
  }
}

enum class Destination {
  Text,
  FontTable,
  ColorTable,
  ExpandedColorTable,
  Info,
  Title,
  Subject,
  Author,
  Company,
  Copyright,
  Comment,
  Keywords,
  FieldInstruction,
  Picture,
  AttachmentReference,
  Background,
  ShapePropertyName,
  ShapePropertyValue,
  Skip,
};

bool collectsText(Destination destination) {
  switch (destination) {
    case Destination::Title:
    case Destination::Subject:
    case Destination::Author:
    case Destination::Company:
    case Destination::Copyright:
    case Destination::Comment:
    case Destination::Keywords:
    case Destination::FieldInstruction:
    case Destination::Picture:
    case Destination::AttachmentReference:
    case Destination::ShapePropertyName:
    case Destination::ShapePropertyValue:
      return true;
    default:
      return false;
  }
}

struct CharacterState {
  int64_t font = -1;  // -1: the default font
  double size = 12;
  bool bold = false;
  bool italic = false;
  int64_t foreground = -1;
  int64_t background = -1;
  int64_t underline = 0;
  int64_t underlineColor = -1;
  int64_t strikethrough = 0;
  int64_t strikethroughColor = -1;
  int64_t superscript = 0;
  double baselineOffset = 0;
  int64_t link = -1;  // index into the links read so far

  friend bool operator==(const CharacterState&, const CharacterState&) = default;
};

struct ParagraphState {
  bool set = false;
  TextAlignment alignment = TextAlignment::Natural;
  double leftIndent = 0;
  double firstLineIndent = 0;  // relative to the left indent
  double rightIndent = 0;
  double spaceBefore = 0;
  double spaceAfter = 0;
  int64_t lineSpacing = 0;  // \sl, in twips or 240ths of a line
  bool lineSpacingMultiple = false;
  double leading = 0;
  std::vector<TextTab> tabs;
  TextAlignment nextTabAlignment = TextAlignment::Left;
  WritingDirection direction = WritingDirection::Natural;

  ParagraphStyle style() const {
    ParagraphStyle style;
    style.alignment = alignment;
    style.headIndent = leftIndent;
    style.firstLineHeadIndent = leftIndent + firstLineIndent;
    style.tailIndent = rightIndent > 0 ? -rightIndent : 0;  // a style cannot reach into the margin
    style.paragraphSpacingBefore = spaceBefore;
    style.paragraphSpacing = spaceAfter;
    style.lineSpacing = leading;
    if (lineSpacingMultiple) {
      style.lineHeightMultiple = static_cast<double>(std::abs(lineSpacing)) / 240;
    } else {
      style.minimumLineHeight = static_cast<double>(std::abs(lineSpacing)) / kTwipsPerPoint;
    }
    style.tabStops = tabs;
    style.baseWritingDirection = direction;
    return style;
  }
};

struct GroupState {
  Destination destination = Destination::Text;
  CharacterState character;
  ParagraphState paragraph;
  int64_t unicodeSkip = 1;  // \uc
};

struct FontEntry {
  String name;
  int codePage = 0;
};

struct ColorEntry {
  std::optional<Color> color;
};

// A destination whose text is gathered until its group closes.
struct Collector {
  size_t depth;  // index of its group in the stack
  Destination destination;
  String text;
  std::vector<uint8_t> bytes;  // pictures
  int highNibble = -1;
  enum class Picture { None, Png, Jpeg, Other } picture = Picture::None;
  std::optional<int64_t> width = std::nullopt;  // the shown size, in twips
  std::optional<int64_t> height = std::nullopt;
  std::optional<int64_t> pixelWidth = std::nullopt;  // a picture's own size, \picw and \pich
  std::optional<int64_t> pixelHeight = std::nullopt;
};

struct Piece {
  String text;
  std::shared_ptr<const Attributes> attributes;
};

double points(int64_t twips) { return static_cast<double>(twips) / kTwipsPerPoint; }

// The size a picture or reference gave, when it gave both measures above 0 and they are not a
// picture's own size (its pixels at 96 an inch, as RtfWriter writes it).
std::optional<Size> shownSize(const Collector& collector) {
  if (!collector.width || !collector.height || *collector.width <= 0 || *collector.height <= 0) return std::nullopt;
  constexpr int64_t TwipsPerPixel = 15;
  if (collector.pixelWidth && collector.pixelHeight && *collector.width == *collector.pixelWidth * TwipsPerPixel &&
      *collector.height == *collector.pixelHeight * TwipsPerPixel)
    return std::nullopt;
  return Size{points(*collector.width), points(*collector.height)};
}

String trimmed(StringView text) {
  size_t start = text.find_first_not_of(u" \t\r\n");
  if (start == StringView::npos) return {};
  size_t end = text.find_last_not_of(u" \t\r\n");
  return String(text.substr(start, end - start + 1));
}

// The address of a HYPERLINK field instruction: its quoted (or first) argument, with a \l anchor.
std::optional<String> hyperlinkAddress(StringView instruction) {
  String text = trimmed(instruction);
  constexpr StringView keyword = u"HYPERLINK";
  if (text.size() < keyword.size()) return std::nullopt;
  for (size_t i = 0; i < keyword.size(); ++i) {
    if ((text[i] & ~0x20) != keyword[i]) return std::nullopt;
  }
  String address;
  String anchor;
  bool anchorNext = false;
  size_t i = keyword.size();
  while (i < text.size()) {
    while (i < text.size() && text[i] == u' ') ++i;
    if (i >= text.size()) break;
    String argument;
    if (text[i] == u'"') {
      size_t close = text.find(u'"', i + 1);
      if (close == String::npos) close = text.size();
      argument = text.substr(i + 1, close - i - 1);
      i = close + 1;
    } else {
      size_t end = text.find(u' ', i);
      if (end == String::npos) end = text.size();
      argument = text.substr(i, end - i);
      i = end;
    }
    if (argument == u"\\l") {
      anchorNext = true;
    } else if (!argument.empty() && argument[0] == u'\\') {
      anchorNext = false;  // another switch
    } else if (anchorNext) {
      anchor = argument;
      anchorNext = false;
    } else if (address.empty()) {
      address = argument;
    }
  }
  if (!anchor.empty()) address += u"#" + anchor;
  if (address.empty()) return std::nullopt;
  return address;
}

class RtfParser {
 public:
  RtfParser(std::string_view input, const RtfReader::AttachmentFile& attachmentFile)
      : input_(input), attachmentFile_(attachmentFile), builder_(static_cast<int64_t>(input.size())) {}

  Result<RtfDocument> parse();

 private:
  GroupState& top() { return groups_.back(); }

  // Input
  void readControl();
  int64_t readParameter(bool& present);
  bool openGroup();
  void closeGroup();
  // True when only white space lies between the last "{" and `at`: \* marks a whole group.
  bool startsGroup(size_t at) const;

  // Characters
  void character(char16_t unit);
  void textByte(uint8_t byte);
  void flushBytes();
  int codePage();
  void emitText(char16_t unit);
  void flushRun();
  void endParagraph();
  void emitAttachment(const CharacterState& state, Attachment attachment);
  std::shared_ptr<const Attributes> attributesFor(const CharacterState& state);
  Font fontFor(const CharacterState& state);
  std::optional<Color> color(int64_t index) const;

  // Control words
  void keyword(Keyword word, bool hasParameter, int64_t parameter);
  void destinationWord(Keyword word);
  void startCollector(Destination destination);
  void finishCollector(Collector& collector);
  void endFontEntry();
  void endColorEntry();

  std::string_view input_;
  size_t position_ = 0;
  size_t groupStart_ = 0;  // just after the last "{"
  const RtfReader::AttachmentFile& attachmentFile_;

  std::vector<GroupState> groups_;
  size_t skippedDepth_ = 0;  // groups opened inside a skipped destination
  bool ignorableNext_ = false;
  bool done_ = false;
  std::optional<Error> error_;
  int64_t unicodeFallback_ = 0;  // fallback characters still to skip after \u
  bool swallowNext_ = false;     // the placeholder character after an attachment reference

  int documentCodePage_ = kDefaultCodePage;
  std::string pendingBytes_;
  CodePageDecoder decoder_;

  std::map<int64_t, FontEntry> fonts_;
  int64_t defaultFont_ = -1;
  int64_t fontEntry_ = -1;
  String fontName_;
  int fontCodePage_ = 0;
  std::vector<ColorEntry> colors_;
  std::vector<ColorEntry> expandedColors_;
  int64_t red_ = -1, green_ = -1, blue_ = -1;
  ColorSpace expandedSpace_ = ColorSpace::SRGB;
  std::vector<double> components_;
  std::vector<Collector> collectors_;
  std::vector<Url> links_;
  String shapeProperty_;

  String pendingText_;
  CharacterState pendingState_;
  bool stateMayHaveChanged_ = true;
  std::vector<Piece> paragraph_;
  CharacterState cachedState_;
  std::shared_ptr<const Attributes> cachedAttributes_;
  std::map<std::tuple<int64_t, bool, bool>, Font> fontCache_;
  std::shared_ptr<const Attributes> styledSource_;
  std::optional<ParagraphStyle> styledStyle_;
  Attributes styledAttributes_;
  AttributedStringBuilder builder_;

  DocumentAttributes document_;
  std::optional<int64_t> paperWidth_, paperHeight_, viewWidth_, viewHeight_;
  std::optional<bool> hyphenation_;
  std::optional<int64_t> hyphenationFactor_;
};

Result<RtfDocument> RtfParser::parse() {
  if (input_.size() > RtfReader::kMaxInputBytes) return Error{"The RTF data is too large."};
  if (input_.substr(0, 3) == "\xEF\xBB\xBF") position_ = 3;
  while (position_ < input_.size() && std::isspace(static_cast<unsigned char>(input_[position_]))) ++position_;
  if (input_.substr(position_, 5) != "{\\rtf") return Error{"The data is not RTF."};

  while (position_ < input_.size() && !done_ && !error_) {
    unsigned char c = static_cast<unsigned char>(input_[position_]);
    switch (c) {
      case '{':
        ++position_;
        flushBytes();
        if (!openGroup()) error_ = Error{"The RTF groups are nested too deeply."};
        break;
      case '}':
        ++position_;
        flushBytes();
        closeGroup();
        break;
      case '\\':
        readControl();
        break;
      case '\r':
      case '\n':
        ++position_;
        break;
      default:
        ++position_;
        if (c < 0x80 && pendingBytes_.empty()) {
          if (c >= 0x20 || c == '\t') character(c);
        } else {
          textByte(c);
        }
    }
  }
  if (error_) return *error_;
  flushBytes();
  flushRun();
  endParagraph();

  if (paperWidth_ || paperHeight_) {
    document_.paperSize = Size{points(paperWidth_.value_or(12240)), points(paperHeight_.value_or(15840))};
  }
  if (viewWidth_ || viewHeight_) {
    document_.viewSize = Size{points(viewWidth_.value_or(0)), points(viewHeight_.value_or(0))};
  }
  if (hyphenation_) {
    document_.hyphenationFactor = *hyphenation_ ? static_cast<double>(hyphenationFactor_.value_or(100)) / 100 : 0.0;
  }
  return RtfDocument{builder_.finish(), std::move(document_)};
}

bool RtfParser::startsGroup(size_t at) const {
  if (at < groupStart_ || at - groupStart_ > 64) return false;
  return std::all_of(input_.begin() + static_cast<ptrdiff_t>(groupStart_), input_.begin() + static_cast<ptrdiff_t>(at),
                     [](char c) { return c == ' ' || c == '\r' || c == '\n'; });
}

bool RtfParser::openGroup() {
  groupStart_ = position_;
  unicodeFallback_ = 0;
  swallowNext_ = false;
  if (groups_.size() + skippedDepth_ >= static_cast<size_t>(RtfReader::kMaxGroupDepth)) return false;
  if (!groups_.empty() && top().destination == Destination::Skip) {
    ++skippedDepth_;
  } else {
    groups_.push_back(groups_.empty() ? GroupState{} : top());
  }
  stateMayHaveChanged_ = true;
  return true;
}

void RtfParser::closeGroup() {
  unicodeFallback_ = 0;
  swallowNext_ = false;
  ignorableNext_ = false;
  if (skippedDepth_ > 0) {
    --skippedDepth_;
    return;
  }
  if (groups_.empty()) return;
  if (top().destination == Destination::FontTable) endFontEntry();
  if (groups_.size() == 1) {  // the document ends: its last paragraph takes the properties in effect
    flushRun();
    endParagraph();
  }
  size_t depth = groups_.size() - 1;
  if (!collectors_.empty() && collectors_.back().depth == depth) {
    Collector collector = std::move(collectors_.back());
    collectors_.pop_back();
    finishCollector(collector);
  }
  groups_.pop_back();
  stateMayHaveChanged_ = true;
  if (groups_.empty()) done_ = true;
}

int64_t RtfParser::readParameter(bool& present) {
  bool negative = false;
  if (position_ < input_.size() && input_[position_] == '-') {
    negative = true;
    ++position_;
  }
  int64_t value = 0;
  present = false;
  while (position_ < input_.size() && input_[position_] >= '0' && input_[position_] <= '9') {
    present = true;
    value = std::min<int64_t>(value * 10 + (input_[position_] - '0'), INT32_MAX);
    ++position_;
  }
  return negative ? -value : value;
}

void RtfParser::readControl() {
  ++position_;  // the backslash
  if (position_ >= input_.size()) return;
  unsigned char c = static_cast<unsigned char>(input_[position_]);
  if (!std::isalpha(c)) {
    ++position_;
    if (c == '\'') {
      int high = position_ < input_.size() ? hexDigitValue(static_cast<unsigned char>(input_[position_])) : -1;
      int low = position_ + 1 < input_.size() ? hexDigitValue(static_cast<unsigned char>(input_[position_ + 1])) : -1;
      if (high < 0 || low < 0) return;
      position_ += 2;
      if (unicodeFallback_ > 0) {
        --unicodeFallback_;
        return;
      }
      if (groups_.empty() || top().destination == Destination::Skip) return;
      pendingBytes_.push_back(static_cast<char>(high * 16 + low));
      return;
    }
    flushBytes();
    switch (c) {
      case '*': ignorableNext_ = startsGroup(position_ - 2); return;
      case '\\': case '{': case '}': character(c); return;
      case '~': character(u'\u00A0'); return;
      case '-': character(u'\u00AD'); return;
      case '_': character(u'\u2011'); return;
      case '\r': case '\n': keyword(Keyword::par, false, 0); return;
      case '\t': character(u'\t'); return;
      default: return;  // \: \| and other symbols carry nothing here
    }
  }
  flushBytes();
  size_t start = position_;
  while (position_ < input_.size() && std::isalpha(static_cast<unsigned char>(input_[position_]))) ++position_;
  std::string_view name = input_.substr(start, position_ - start);
  bool hasParameter = false;
  int64_t parameter = readParameter(hasParameter);
  if (position_ < input_.size() && input_[position_] == ' ') ++position_;
  Keyword word = name.size() <= 32 ? rtf::keywordNamed(name) : Keyword::unknown;
  if (word == Keyword::bin) {
    // Raw bytes follow; they belong to a picture or to nothing.
    size_t count = std::min<size_t>(static_cast<size_t>(std::max<int64_t>(parameter, 0)), input_.size() - position_);
    if (!collectors_.empty() && !groups_.empty() && top().destination == Destination::Picture) {
      auto& bytes = collectors_.back().bytes;
      bytes.insert(bytes.end(), input_.begin() + static_cast<ptrdiff_t>(position_),
                   input_.begin() + static_cast<ptrdiff_t>(position_ + count));
    }
    position_ += count;
    return;
  }
  if (groups_.empty() || top().destination == Destination::Skip) {
    ignorableNext_ = false;
    return;
  }
  if (unicodeFallback_ > 0) {
    --unicodeFallback_;
    return;
  }
  keyword(word, hasParameter, parameter);
  ignorableNext_ = false;
}

int RtfParser::codePage() {
  const CharacterState& state = top().character;
  auto font = fonts_.find(state.font >= 0 ? state.font : defaultFont_);
  if (font != fonts_.end() && font->second.codePage != 0 && top().destination == Destination::Text) {
    return font->second.codePage;
  }
  return documentCodePage_;
}

void RtfParser::textByte(uint8_t byte) {
  if (groups_.empty() || top().destination == Destination::Skip) return;
  if (unicodeFallback_ > 0) {
    --unicodeFallback_;
    return;
  }
  if (byte < 0x80 && !decoder_.isMultiByte(codePage())) {
    flushBytes();
    if (byte >= 0x20 || byte == '\t') character(byte);
    return;
  }
  pendingBytes_.push_back(static_cast<char>(byte));
}

void RtfParser::flushBytes() {
  if (pendingBytes_.empty()) return;
  String decoded;
  decoder_.decode(codePage(), pendingBytes_, decoded);
  pendingBytes_.clear();
  for (char16_t unit : decoded) character(unit);
}

void RtfParser::character(char16_t unit) {
  if (groups_.empty()) return;
  if (unicodeFallback_ > 0) {
    --unicodeFallback_;
    return;
  }
  switch (top().destination) {
    case Destination::Text:
      emitText(unit);
      return;
    case Destination::FontTable:
      if (unit == u';') endFontEntry();
      else fontName_.push_back(unit);
      return;
    case Destination::ColorTable:
    case Destination::ExpandedColorTable:
      if (unit == u';') endColorEntry();
      return;
    default:
      if (collectors_.empty()) return;
      if (top().destination == Destination::Picture) {
        Collector& picture = collectors_.back();
        int digit = hexDigitValue(unit);
        if (digit < 0) return;
        if (picture.highNibble < 0) {
          picture.highNibble = digit;
        } else {
          picture.bytes.push_back(static_cast<uint8_t>(picture.highNibble * 16 + digit));
          picture.highNibble = -1;
        }
      } else if (collectsText(top().destination)) {
        collectors_.back().text.push_back(unit);
      }
  }
}

void RtfParser::emitText(char16_t unit) {
  if (swallowNext_) {
    swallowNext_ = false;
    return;
  }
  if (stateMayHaveChanged_) {
    stateMayHaveChanged_ = false;
    if (!(top().character == pendingState_)) {
      flushRun();
      pendingState_ = top().character;
    }
  }
  pendingText_.push_back(unit);
}

void RtfParser::flushRun() {
  if (pendingText_.empty()) return;
  paragraph_.push_back({std::move(pendingText_), attributesFor(pendingState_)});
  pendingText_.clear();
}

void RtfParser::endParagraph() {
  static const ParagraphStyle reset = ParagraphState{}.style();
  std::optional<ParagraphStyle> style;
  if (!groups_.empty() && top().paragraph.set) style = top().paragraph.style();
  if (style == reset) style.reset();
  for (Piece& piece : paragraph_) {
    if (!style) {
      builder_.append(piece.text, *piece.attributes);
      continue;
    }
    if (styledSource_ != piece.attributes || styledStyle_ != style) {
      styledSource_ = piece.attributes;
      styledStyle_ = style;
      styledAttributes_ = *piece.attributes;
      styledAttributes_.insert_or_assign(AttributeName::ParagraphStyle, *style);
    }
    builder_.append(piece.text, styledAttributes_);
  }
  paragraph_.clear();
}

void RtfParser::emitAttachment(const CharacterState& state, Attachment attachment) {
  flushRun();
  auto attributes = std::make_shared<Attributes>(*attributesFor(state));
  attributes->insert_or_assign(AttributeName::Attachment, std::move(attachment));
  paragraph_.push_back({String(1, AttachmentCharacter), std::move(attributes)});
}

std::optional<Color> RtfParser::color(int64_t index) const {
  if (index < 0) return std::nullopt;
  auto at = static_cast<size_t>(index);
  if (at < expandedColors_.size() && expandedColors_[at].color) return expandedColors_[at].color;
  if (at < colors_.size()) return colors_[at].color;
  return std::nullopt;
}

Font RtfParser::fontFor(const CharacterState& state) {
  int64_t index = state.font >= 0 ? state.font : defaultFont_;
  auto key = std::make_tuple(index, state.bold, state.italic);
  auto cached = fontCache_.find(key);
  if (cached == fontCache_.end()) {
    auto entry = fonts_.find(index);
    String name = entry != fonts_.end() && !entry->second.name.empty() ? entry->second.name : u"Helvetica";
    auto manager = FontManager::shared();
    // A face's name ("DejaVuSerif-Bold"), or a family's ("DejaVu Serif") whose face \b and \i pick.
    Font font = manager->fontWithName(name, 12).value_or(Font{u"", name, u"", 12, {}});
    if (font.postScriptName.empty()) font = manager->convertFontToFamily(font, name);
    FontTraits added{state.bold && !font.traits.bold, state.italic && !font.traits.italic};
    if (added.bold || added.italic) font = manager->convertFontToHaveTrait(font, added);
    // The character is bold (italic) even where the family has no such face.
    font.traits.bold = font.traits.bold || state.bold;
    font.traits.italic = font.traits.italic || state.italic;
    cached = fontCache_.emplace(key, font).first;
  }
  Font font = cached->second;
  font.pointSize = state.size;
  return font;
}

std::shared_ptr<const Attributes> RtfParser::attributesFor(const CharacterState& state) {
  if (cachedAttributes_ && cachedState_ == state) return cachedAttributes_;
  auto attributes = std::make_shared<Attributes>();
  attributes->emplace(AttributeName::Font, fontFor(state));
  if (auto foreground = color(state.foreground)) attributes->emplace(AttributeName::Color, *foreground);
  if (auto background = color(state.background)) attributes->emplace(AttributeName::BackgroundColor, *background);
  if (state.underline != 0) {
    attributes->emplace(AttributeName::Underline, state.underline);
    if (auto underline = color(state.underlineColor)) attributes->emplace(AttributeName::UnderlineColor, *underline);
  }
  if (state.strikethrough != 0) {
    attributes->emplace(AttributeName::Strikethrough, state.strikethrough);
    if (auto strike = color(state.strikethroughColor)) attributes->emplace(AttributeName::StrikethroughColor, *strike);
  }
  if (state.superscript != 0) attributes->emplace(AttributeName::SuperScript, state.superscript);
  if (state.baselineOffset != 0) attributes->emplace(AttributeName::BaselineOffset, state.baselineOffset);
  if (state.link >= 0) attributes->emplace(AttributeName::Link, links_[static_cast<size_t>(state.link)]);
  cachedState_ = state;
  cachedAttributes_ = attributes;
  return attributes;
}

void RtfParser::startCollector(Destination destination) {
  top().destination = destination;
  collectors_.push_back({groups_.size() - 1, destination, {}, {}, -1, Collector::Picture::None});
}

void RtfParser::finishCollector(Collector& collector) {
  size_t parent = collector.depth > 0 ? collector.depth - 1 : 0;
  switch (collector.destination) {
    case Destination::Title: document_.title = std::move(collector.text); break;
    case Destination::Subject: document_.subject = std::move(collector.text); break;
    case Destination::Author: document_.author = std::move(collector.text); break;
    case Destination::Company: document_.company = std::move(collector.text); break;
    case Destination::Copyright: document_.copyright = std::move(collector.text); break;
    case Destination::Comment: document_.comment = std::move(collector.text); break;
    case Destination::Keywords: {
      document_.keywords.clear();
      StringView text = collector.text;
      while (!text.empty()) {
        size_t comma = text.find(u',');
        String keyword = trimmed(text.substr(0, comma));
        if (!keyword.empty()) document_.keywords.push_back(std::move(keyword));
        text = comma == StringView::npos ? StringView() : text.substr(comma + 1);
      }
      break;
    }
    case Destination::FieldInstruction:
      if (auto address = hyperlinkAddress(collector.text)) {
        links_.push_back(Url{std::move(*address)});
        groups_[parent].character.link = static_cast<int64_t>(links_.size() - 1);
      }
      break;
    case Destination::Picture:
      if ((collector.picture == Collector::Picture::Png || collector.picture == Collector::Picture::Jpeg) &&
          !collector.bytes.empty() && groups_[parent].destination == Destination::Text) {
        emitAttachment(groups_[parent].character, Attachment{u"", u"", std::move(collector.bytes), shownSize(collector)});
      }
      break;
    case Destination::AttachmentReference: {
      if (groups_[parent].destination != Destination::Text) break;
      String name = trimmed(collector.text);
      std::optional<Attachment> attachment;
      if (attachmentFile_ && !name.empty()) attachment = attachmentFile_(name);
      if (!attachment) attachment = Attachment{name, name, {}};
      attachment->displaySize = shownSize(collector);
      emitAttachment(groups_[parent].character, std::move(*attachment));
      swallowNext_ = true;  // the placeholder character that follows the reference
      break;
    }
    case Destination::ShapePropertyName:
      shapeProperty_ = trimmed(collector.text);
      break;
    case Destination::ShapePropertyValue:
      if (shapeProperty_ == u"fillColor") {
        std::string digits = toUtf8(trimmed(collector.text));
        char* end = nullptr;
        long long value = std::strtoll(digits.c_str(), &end, 10);
        if (!digits.empty() && end != nullptr && *end == '\0' && value >= 0 && value <= 0xFFFFFF) {
          document_.backgroundColor = Color::rgb(static_cast<double>(value & 0xFF) / 255,
                                                 static_cast<double>((value >> 8) & 0xFF) / 255,
                                                 static_cast<double>((value >> 16) & 0xFF) / 255);
        }
      }
      break;
    default:
      break;
  }
}

void RtfParser::endFontEntry() {
  if (fontEntry_ >= 0 && fonts_.size() < kMaxTableEntries) {
    String name = trimmed(fontName_);
    fonts_[fontEntry_] = FontEntry{std::move(name), fontCodePage_};
  }
  fontEntry_ = -1;
  fontName_.clear();
  fontCodePage_ = 0;
}

void RtfParser::endColorEntry() {
  if (top().destination == Destination::ExpandedColorTable) {
    ColorEntry entry;
    auto c = [&](size_t i) { return i < components_.size() ? components_[i] : 0.0; };
    if (!components_.empty()) {
      bool gray = expandedSpace_ == ColorSpace::GenericGray || expandedSpace_ == ColorSpace::DeviceGray ||
                  expandedSpace_ == ColorSpace::CalibratedGray;
      entry.color = gray ? Color::gray(c(0), components_.size() > 1 ? c(1) : 1, expandedSpace_)
                         : Color::rgb(c(0), c(1), c(2), components_.size() > 3 ? c(3) : 1, expandedSpace_);
    }
    if (expandedColors_.size() < kMaxTableEntries) expandedColors_.push_back(entry);
    components_.clear();
    expandedSpace_ = ColorSpace::SRGB;
    return;
  }
  ColorEntry entry;
  if (red_ >= 0 || green_ >= 0 || blue_ >= 0) {
    auto component = [](int64_t value) { return static_cast<double>(std::clamp<int64_t>(value, 0, 255)) / 255; };
    entry.color = Color::rgb(component(red_), component(green_), component(blue_));
  }
  if (colors_.size() < kMaxTableEntries) colors_.push_back(entry);
  red_ = green_ = blue_ = -1;
}

void RtfParser::destinationWord(Keyword word) {
  GroupState& group = top();
  switch (word) {
    case Keyword::fonttbl: group.destination = Destination::FontTable; return;
    case Keyword::colortbl: group.destination = Destination::ColorTable; return;
    case Keyword::expandedcolortbl: group.destination = Destination::ExpandedColorTable; return;
    case Keyword::info: group.destination = Destination::Info; return;
    case Keyword::title: startCollector(Destination::Title); return;
    case Keyword::subject: startCollector(Destination::Subject); return;
    case Keyword::author: startCollector(Destination::Author); return;
    case Keyword::company: startCollector(Destination::Company); return;
    case Keyword::copyright: startCollector(Destination::Copyright); return;
    case Keyword::doccomm: startCollector(Destination::Comment); return;
    case Keyword::keywords: startCollector(Destination::Keywords); return;
    case Keyword::fldinst: startCollector(Destination::FieldInstruction); return;
    case Keyword::pict: startCollector(Destination::Picture); return;
    case Keyword::NeXTGraphic: startCollector(Destination::AttachmentReference); return;
    case Keyword::background: group.destination = Destination::Background; return;
    case Keyword::sn:
      if (group.destination == Destination::Background) startCollector(Destination::ShapePropertyName);
      else group.destination = Destination::Skip;
      return;
    case Keyword::sv:
      if (group.destination == Destination::Background) startCollector(Destination::ShapePropertyValue);
      else group.destination = Destination::Skip;
      return;
    case Keyword::shp:
    case Keyword::shpinst:
    case Keyword::sp:
      if (group.destination != Destination::Background) group.destination = Destination::Skip;
      return;
    case Keyword::field:
    case Keyword::fldrslt:
    case Keyword::shppict:
      return;  // their text is document text
    default:
      group.destination = Destination::Skip;
  }
}

void RtfParser::keyword(Keyword word, bool hasParameter, int64_t parameter) {
  if (rtf::isDestination(word)) {
    destinationWord(word);
    return;
  }
  if (word == Keyword::unknown || ignorableNext_) {
    if (ignorableNext_) top().destination = Destination::Skip;
    return;
  }
  GroupState& group = top();
  CharacterState& state = group.character;
  ParagraphState& paragraph = group.paragraph;
  const int64_t on = hasParameter ? parameter : 1;
  const Destination destination = group.destination;

  if (destination == Destination::FontTable) {
    if (word == Keyword::f) {
      endFontEntry();
      fontEntry_ = parameter;
    } else if (word == Keyword::fcharset) {
      fontCodePage_ = codePageOfCharset(parameter);
    } else if (word == Keyword::cpg) {
      fontCodePage_ = static_cast<int>(parameter);
    }
    if (word != Keyword::u && word != Keyword::uc) return;  // a name may hold \u characters
  }
  if (destination == Destination::AttachmentReference && (word == Keyword::width || word == Keyword::height)) {
    (word == Keyword::width ? collectors_.back().width : collectors_.back().height) = parameter;
    return;
  }
  if (destination == Destination::Picture) {
    if (word == Keyword::picwgoal) collectors_.back().width = parameter;
    else if (word == Keyword::pichgoal) collectors_.back().height = parameter;
    else if (word == Keyword::picw) collectors_.back().pixelWidth = parameter;
    else if (word == Keyword::pich) collectors_.back().pixelHeight = parameter;
    else if (word == Keyword::pngblip) collectors_.back().picture = Collector::Picture::Png;
    else if (word == Keyword::jpegblip) collectors_.back().picture = Collector::Picture::Jpeg;
    else if (word == Keyword::wmetafile || word == Keyword::emfblip || word == Keyword::macpict ||
             word == Keyword::dibitmap || word == Keyword::wbitmap || word == Keyword::pmmetafile) {
      collectors_.back().picture = Collector::Picture::Other;
    }
    return;
  }
  if (destination == Destination::ColorTable) {
    if (word == Keyword::red) red_ = parameter;
    else if (word == Keyword::green) green_ = parameter;
    else if (word == Keyword::blue) blue_ = parameter;
    return;
  }
  if (destination == Destination::ExpandedColorTable) {
    switch (word) {
      case Keyword::cssrgb: expandedSpace_ = ColorSpace::SRGB; break;
      case Keyword::csgenericrgb: expandedSpace_ = ColorSpace::GenericRGB; break;
      case Keyword::csdevicergb: expandedSpace_ = ColorSpace::DeviceRGB; break;
      case Keyword::cscalibratedrgb: expandedSpace_ = ColorSpace::CalibratedRGB; break;
      case Keyword::csgray: expandedSpace_ = ColorSpace::GenericGray; break;
      case Keyword::csdevicegray: expandedSpace_ = ColorSpace::DeviceGray; break;
      case Keyword::cscalibratedgray: expandedSpace_ = ColorSpace::CalibratedGray; break;
      case Keyword::c:
        if (components_.size() < 4) {
          components_.push_back(std::clamp(static_cast<double>(parameter) / 100000, 0.0, 1.0));
        }
        break;
      default: break;
    }
    return;
  }

  stateMayHaveChanged_ = true;
  switch (word) {
    // Document
    case Keyword::ansi: documentCodePage_ = 1252; return;
    case Keyword::mac: documentCodePage_ = 10000; return;
    case Keyword::pc: documentCodePage_ = 437; return;
    case Keyword::pca: documentCodePage_ = 850; return;
    case Keyword::ansicpg: if (parameter > 0) documentCodePage_ = static_cast<int>(parameter); return;
    case Keyword::deff: defaultFont_ = parameter; return;
    case Keyword::cocoartf: document_.cocoaVersion = parameter; return;
    case Keyword::paperw: paperWidth_ = parameter; return;
    case Keyword::paperh: paperHeight_ = parameter; return;
    case Keyword::margl: document_.leftMargin = points(parameter); return;
    case Keyword::margr: document_.rightMargin = points(parameter); return;
    case Keyword::margt: document_.topMargin = points(parameter); return;
    case Keyword::margb: document_.bottomMargin = points(parameter); return;
    case Keyword::vieww: viewWidth_ = parameter; return;
    case Keyword::viewh: viewHeight_ = parameter; return;
    case Keyword::viewscale: document_.viewZoom = static_cast<double>(parameter); return;
    case Keyword::viewkind: document_.viewMode = parameter; return;
    case Keyword::readonlydoc: document_.readOnly = on > 0; return;
    case Keyword::hyphauto: hyphenation_ = on > 0; return;
    case Keyword::hyphfactor: hyphenationFactor_ = std::clamp<int64_t>(parameter, 0, 100); return;
    // Characters
    case Keyword::par:
    case Keyword::sect:
      character(u'\n');
      if (destination == Destination::Text) {
        flushRun();
        endParagraph();
      }
      return;
    case Keyword::line: character(u'\u2028'); return;
    case Keyword::page: character(u'\f'); return;
    case Keyword::tab:
    case Keyword::cell: character(u'\t'); return;
    case Keyword::row: character(u'\n'); return;
    case Keyword::emdash: character(u'\u2014'); return;
    case Keyword::endash: character(u'\u2013'); return;
    case Keyword::emspace: character(u'\u2003'); return;
    case Keyword::enspace: character(u'\u2002'); return;
    case Keyword::qmspace: character(u'\u2005'); return;
    case Keyword::bullet: character(u'\u2022'); return;
    case Keyword::lquote: character(u'\u2018'); return;
    case Keyword::rquote: character(u'\u2019'); return;
    case Keyword::ldblquote: character(u'\u201C'); return;
    case Keyword::rdblquote: character(u'\u201D'); return;
    case Keyword::zwj: character(u'\u200D'); return;
    case Keyword::zwnj: character(u'\u200C'); return;
    case Keyword::ltrmark: character(u'\u200E'); return;
    case Keyword::rtlmark: character(u'\u200F'); return;
    case Keyword::u:
      if (!hasParameter) return;
      character(static_cast<char16_t>(parameter < 0 ? parameter + 65536 : parameter));
      unicodeFallback_ = group.unicodeSkip;
      return;
    case Keyword::uc: group.unicodeSkip = std::clamp<int64_t>(parameter, 0, 16); return;
    // Character formatting
    case Keyword::plain: {
      int64_t link = state.link;
      state = CharacterState{};
      state.link = link;
      return;
    }
    case Keyword::f: state.font = parameter; return;
    case Keyword::fs: state.size = parameter > 0 ? static_cast<double>(parameter) / 2 : 12; return;
    case Keyword::b: state.bold = on != 0; return;
    case Keyword::i: state.italic = on != 0; return;
    case Keyword::cf: state.foreground = parameter; return;
    case Keyword::cb:
    case Keyword::chcbpat:
    case Keyword::highlight: state.background = parameter; return;
    case Keyword::ulnone: state.underline = 0; return;
    case Keyword::ulc: state.underlineColor = parameter; return;
    case Keyword::strike: state.strikethrough = on != 0 ? 1 : 0; return;
    case Keyword::striked: state.strikethrough = on != 0 ? 9 : 0; return;
    case Keyword::strikec: state.strikethroughColor = parameter; return;
    case Keyword::super: state.superscript = 1; return;
    case Keyword::sub: state.superscript = -1; return;
    case Keyword::nosupersub: state.superscript = 0; return;
    case Keyword::up: state.baselineOffset = static_cast<double>(hasParameter ? parameter : 6) / 2; return;
    case Keyword::dn: state.baselineOffset = -static_cast<double>(hasParameter ? parameter : 6) / 2; return;
    // Paragraph formatting
    case Keyword::pard: {
      paragraph = ParagraphState{};
      return;
    }
    case Keyword::ql: paragraph.alignment = TextAlignment::Left; break;
    case Keyword::qc: paragraph.alignment = TextAlignment::Center; break;
    case Keyword::qr: paragraph.alignment = TextAlignment::Right; break;
    case Keyword::qj: paragraph.alignment = TextAlignment::Justified; break;
    case Keyword::li: paragraph.leftIndent = points(parameter); break;
    case Keyword::ri: paragraph.rightIndent = points(parameter); break;
    case Keyword::fi: paragraph.firstLineIndent = points(parameter); break;
    case Keyword::sb: paragraph.spaceBefore = points(parameter); break;
    case Keyword::sa: paragraph.spaceAfter = points(parameter); break;
    case Keyword::sl: paragraph.lineSpacing = parameter; break;
    case Keyword::slmult: paragraph.lineSpacingMultiple = on != 0; break;
    case Keyword::slleading: paragraph.leading = points(parameter); break;
    case Keyword::tqc: paragraph.nextTabAlignment = TextAlignment::Center; break;
    case Keyword::tqr:
    case Keyword::tqdec: paragraph.nextTabAlignment = TextAlignment::Right; break;
    case Keyword::tx:
    case Keyword::tb:
      if (paragraph.tabs.size() < ParagraphStyle::kMaxTabStops) {
        paragraph.tabs.push_back({points(parameter), paragraph.nextTabAlignment});
      }
      paragraph.nextTabAlignment = TextAlignment::Left;
      break;
    case Keyword::rtlpar: paragraph.direction = WritingDirection::RightToLeft; break;
    case Keyword::ltrpar: paragraph.direction = WritingDirection::LeftToRight; break;
    default:
      if (auto style = rtf::underlineStyle(word)) state.underline = on != 0 ? *style : 0;
      return;
  }
  paragraph.set = true;  // the paragraph keywords that break out of the switch
}

}  // namespace

Result<RtfDocument> RtfReader::read(std::string_view rtf, const AttachmentFile& attachmentFile) {
  return RtfParser(rtf, attachmentFile).parse();
}

}  // namespace qv::platform
