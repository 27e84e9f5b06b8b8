/*
 * Walks the RTF bytes once, with a stack of group states whose top says where text goes. parse()
 * hands braces, controls and text bytes to their handlers; control words end up in keyword(), text
 * in character(), which routes each UTF-16 unit by the destination in effect. Bytes that need a
 * code page wait in pendingBytes_, so flushBytes() has to run before a step that could change the
 * font, the group or the order of text. Document text goes on to output_; other gathered text goes
 * to the last collector, which is put to use when its group closes.
 */
#include "platform/RtfParser.h"

#include <algorithm>
#include <cctype>

#include "platform/HexDigits.h"
#include "platform/RtfCharacterFormatting.h"
#include "platform/RtfDestinations.h"
#include "platform/RtfParagraphFormatting.h"
#include "platform/RtfSymbols.h"

namespace qv::platform::rtf {

// The tables are still empty here; output_ looks entries up as text arrives. The input size serves
// as the expected text length.
Parser::Parser(std::string_view input, const RtfReader::AttachmentFile& attachmentFile)
    : input_(input), attachmentFile_(attachmentFile), output_(fonts_, colors_, links_, static_cast<int64_t>(input.size())) {}

Result<RtfDocument> Parser::parse() {
  if (input_.size() > RtfReader::kMaxInputBytes) return Error{"The RTF data is too large."};
  if (input_.substr(0, 3) == "\xEF\xBB\xBF") position_ = 3;
  while (position_ < input_.size() && std::isspace(static_cast<unsigned char>(input_[position_]))) ++position_;
  // substr() accepts a position equal to the size, so blank input gives an empty view and this
  // error. position_ stays on the brace, because the loop has to open the outermost group itself.
  if (input_.substr(position_, 5) != "{\\rtf") return Error{"The data is not RTF."};

  // done_ is set when the outermost group closes, so bytes after it are not read.
  while (position_ < input_.size() && !done_ && !error_) {
    unsigned char c = static_cast<unsigned char>(input_[position_]);
    switch (c) {
      case '{':
        ++position_;
        // Pending bytes belong to the outer group and are decoded under its font before the new
        // group starts.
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
      // Line breaks in the source are not text. They leave pending bytes alone, so a two-byte
      // character split across lines is still decoded whole.
      case '\r':
      case '\n':
        ++position_;
        break;
      default:
        ++position_;
        // After a pending byte, an ASCII byte may be the second half of a character: in Shift-JIS
        // 0x83 0x41 is one katakana, not a stray byte and an "A". textByte() decides by the code
        // page.
        if (c < 0x80 && pendingBytes_.empty()) {
          if (c >= 0x20 || c == '\t') character(c);
        } else {
          textByte(c);
        }
    }
  }
  if (error_) return *error_;
  // For input that ends inside open groups, this writes out the last paragraph as closeGroup()
  // does for the outermost group. After a complete document nothing is pending and the calls add
  // nothing.
  flushBytes();
  output_.endRun();
  endParagraph();
  return RtfDocument{output_.finish(), std::move(document_).finish()};
}

bool Parser::startsGroup(size_t at) const {
  // The cap of 64 bytes bounds how much white space is scanned again for each \*.
  if (at < groupStart_ || at - groupStart_ > 64) return false;
  return std::all_of(input_.begin() + static_cast<ptrdiff_t>(groupStart_), input_.begin() + static_cast<ptrdiff_t>(at),
                     [](char c) { return c == ' ' || c == '\r' || c == '\n'; });
}

bool Parser::openGroup() {
  groupStart_ = position_;
  unicodeFallback_ = 0;
  swallowNext_ = false;
  // Skipped groups count towards the limit as well: with 1000 groups open, the next one fails.
  if (groups_.size() + skippedDepth_ >= static_cast<size_t>(RtfReader::kMaxGroupDepth)) return false;
  // Inside a skipped destination a counter is enough, as its words and text are dropped and no
  // state of its own is needed.
  if (!groups_.empty() && top().destination == Destination::Skip) {
    ++skippedDepth_;
  } else {
    groups_.push_back(groups_.empty() ? GroupState{} : top());
  }
  output_.stateMayHaveChanged();
  return true;
}

void Parser::closeGroup() {
  unicodeFallback_ = 0;
  // Has to be cleared before the collector is finished below: an attachment reference sets it
  // again for the text right after this group.
  swallowNext_ = false;
  ignorableNext_ = false;
  // Groups that openGroup() only counted unwind first; the state of the skipped group itself is
  // still on top of the stack.
  if (skippedDepth_ > 0) {
    --skippedDepth_;
    return;
  }
  if (groups_.empty()) return;
  if (top().destination == Destination::FontTable) fonts_.endEntry();
  if (groups_.size() == 1) {  // the document ends: its last paragraph takes the properties in effect
    output_.endRun();
    endParagraph();
  }
  // The collector is finished while its group is still on the stack, so finishCollector() can
  // reach the parent at depth - 1 and change the state that later sibling groups copy.
  size_t depth = groups_.size() - 1;
  if (!collectors_.empty() && collectors_.back().depth == depth) {
    Collector collector = std::move(collectors_.back());
    collectors_.pop_back();
    finishCollector(collector);
  }
  groups_.pop_back();
  output_.stateMayHaveChanged();
  if (groups_.empty()) done_ = true;
}

// Reads an optional minus sign and digits. The value is held at INT32_MAX after each digit, so a
// long number cannot overflow: "99999999999" gives 2147483647. Without digits `present` is false
// and the result 0, though a lone "-" is still consumed.
int64_t Parser::readParameter(bool& present) {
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

void Parser::readControl() {
  ++position_;  // the backslash
  if (position_ >= input_.size()) return;
  unsigned char c = static_cast<unsigned char>(input_[position_]);
  if (!std::isalpha(c)) {
    ++position_;
    // Hex escapes do not flush: \'83\'41 has to reach the decoder as one pair of bytes.
    if (c == '\'') {
      int high = position_ < input_.size() ? hexDigitValue(static_cast<unsigned char>(input_[position_])) : -1;
      int low = position_ + 1 < input_.size() ? hexDigitValue(static_cast<unsigned char>(input_[position_ + 1])) : -1;
      // Without two hex digits only the \' is dropped, and what follows is read as ordinary input.
      if (high < 0 || low < 0) return;
      position_ += 2;
      // A whole escape counts as one fallback character.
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
      // position_ - 2 is the backslash. For "{\*" at the start of the input, groupStart_ and that
      // position are both 1, so the gap is empty and the mark counts.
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
  // The word may change the font and with it the code page, so earlier bytes are decoded first.
  flushBytes();
  size_t start = position_;
  while (position_ < input_.size() && std::isalpha(static_cast<unsigned char>(input_[position_]))) ++position_;
  std::string_view name = input_.substr(start, position_ - start);
  bool hasParameter = false;
  int64_t parameter = readParameter(hasParameter);
  // One space ends the word and is not text; a second one is.
  if (position_ < input_.size() && input_[position_] == ' ') ++position_;
  Keyword word = name.size() <= 32 ? keywordNamed(name) : Keyword::unknown;
  // Comes before the test for skipped groups, because the bytes must be jumped there too: they may
  // hold braces and backslashes that would otherwise be read as RTF. A negative count becomes 0,
  // and one past the end stops at the end of the input.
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
  // A control word also counts as one fallback character and then has no effect.
  if (unicodeFallback_ > 0) {
    --unicodeFallback_;
    return;
  }
  keyword(word, hasParameter, parameter);
  ignorableNext_ = false;
}

// The current font's code page wins only for document text and when it is not 0; names, titles and
// other gathered text use the document's. Needs an open group, which holds for flushBytes()
// because bytes become pending only inside one and a closing brace flushes them first.
int Parser::codePage() const {
  const GroupState& group = groups_.back();
  const FontTable::Entry* font = fonts_.entry(group.character.font);
  if (font != nullptr && font->codePage != 0 && group.destination == Destination::Text) return font->codePage;
  return document_.codePage();
}

void Parser::textByte(uint8_t byte) {
  if (groups_.empty() || top().destination == Destination::Skip) return;
  if (unicodeFallback_ > 0) {
    --unicodeFallback_;
    return;
  }
  // In a single-byte code page an ASCII byte stands for itself. Earlier bytes are flushed first to
  // keep the order of the text; in a multi-byte code page the byte joins them instead.
  if (byte < 0x80 && !decoder_.isMultiByte(codePage())) {
    flushBytes();
    if (byte >= 0x20 || byte == '\t') character(byte);
    return;
  }
  pendingBytes_.push_back(static_cast<char>(byte));
}

// Decodes the whole pending run at once, so multi-byte characters stay together. The code page is
// still the one the bytes were read under, as braces and control words flush before they act.
void Parser::flushBytes() {
  if (pendingBytes_.empty()) return;
  String decoded;
  decoder_.decode(codePage(), pendingBytes_, decoded);
  pendingBytes_.clear();
  for (char16_t unit : decoded) character(unit);
}

void Parser::character(char16_t unit) {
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
      fonts_.character(unit);
      return;
    case Destination::ColorTable:
    case Destination::ExpandedColorTable:
      // Colour components come as control words, so the semicolon that ends an entry is the only
      // character that matters.
      if (unit == u';') colors_.endEntry(top().destination == Destination::ExpandedColorTable);
      return;
    default:
      if (collectors_.empty()) return;
      if (top().destination == Destination::Picture) {
        Collector& picture = collectors_.back();
        // Hex digits arrive one at a time and are paired through highNibble: "4f" keeps 4, then
        // adds 4 * 16 + 15 = 79. White space between digits is ignored and does not break a pair.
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

void Parser::emitText(char16_t unit) {
  if (swallowNext_) {
    swallowNext_ = false;
    return;
  }
  output_.append(unit, top().character);
}

void Parser::endParagraph() { output_.endParagraph(groups_.empty() ? nullptr : &top().paragraph); }

// Runs while the collector's group and its parent are still on the stack. Links and attachments
// take the parent's character state, as the group's own is about to be dropped.
void Parser::finishCollector(Collector& collector) {
  size_t parent = collector.depth > 0 ? collector.depth - 1 : 0;
  DocumentAttributes& document = document_.attributes();
  switch (collector.destination) {
    case Destination::Title: document.title = std::move(collector.text); break;
    case Destination::Subject: document.subject = std::move(collector.text); break;
    case Destination::Author: document.author = std::move(collector.text); break;
    case Destination::Company: document.company = std::move(collector.text); break;
    case Destination::Copyright: document.copyright = std::move(collector.text); break;
    case Destination::Comment: document.comment = std::move(collector.text); break;
    case Destination::Keywords: document.keywords = keywordList(collector.text); break;
    case Destination::FieldInstruction:
      if (auto address = hyperlinkAddress(collector.text)) {
        links_.push_back(Url{std::move(*address)});
        // The field's result group opens later and copies this state, which puts the link on its
        // text. The link ends when the enclosing field group closes.
        groups_[parent].character.link = static_cast<int64_t>(links_.size() - 1);
      }
      break;
    case Destination::Picture:
      if ((collector.picture == Collector::Picture::Png || collector.picture == Collector::Picture::Jpeg) &&
          !collector.bytes.empty() && groups_[parent].destination == Destination::Text) {
        output_.appendAttachment(groups_[parent].character,
                                 Attachment{u"", u"", std::move(collector.bytes), collector.shownSize()});
      }
      break;
    case Destination::AttachmentReference: {
      if (groups_[parent].destination != Destination::Text) break;
      String name = trimmed(collector.text);
      std::optional<Attachment> attachment;
      // An empty std::function throws when called, so it is tested first. Without a file the
      // attachment carries just the name.
      if (attachmentFile_ && !name.empty()) attachment = attachmentFile_(name);
      if (!attachment) attachment = Attachment{name, name, {}};
      attachment->displaySize = collector.shownSize();
      output_.appendAttachment(groups_[parent].character, std::move(*attachment));
      swallowNext_ = true;  // the placeholder character that follows the reference
      break;
    }
    case Destination::ShapePropertyName:
      // Name and value sit in separate groups, so the name is kept here until the value's group
      // closes.
      shapeProperty_ = trimmed(collector.text);
      break;
    case Destination::ShapePropertyValue:
      if (shapeProperty_ == u"fillColor") {
        if (std::optional<Color> color = fillColor(collector.text)) document.backgroundColor = color;
      }
      break;
    default:
      break;
  }
}

// Redirects the group in effect; groups opened inside it inherit the destination by copy. A
// collector records the group's index, by which closeGroup() knows when to finish it.
void Parser::destinationWord(Keyword word) {
  const DestinationChange change = destinationOf(word, top().destination);
  top().destination = change.destination;
  if (change.startsCollector) {
    collectors_.push_back({groups_.size() - 1, change.destination, {}, {}, -1, Collector::Picture::None});
  }
}

bool Parser::destinationKeyword(Keyword word, int64_t parameter) {
  switch (top().destination) {
    case Destination::FontTable:
      fonts_.keyword(word, parameter);
      return word != Keyword::u && word != Keyword::uc;  // a name may hold \u characters
    case Destination::AttachmentReference:
      if (word != Keyword::width && word != Keyword::height) return false;
      (word == Keyword::width ? collectors_.back().width : collectors_.back().height) = parameter;
      return true;
    case Destination::Picture: {
      Collector& picture = collectors_.back();
      if (word == Keyword::picwgoal) picture.width = parameter;
      else if (word == Keyword::pichgoal) picture.height = parameter;
      else if (word == Keyword::picw) picture.pixelWidth = parameter;
      else if (word == Keyword::pich) picture.pixelHeight = parameter;
      else if (word == Keyword::pngblip) picture.picture = Collector::Picture::Png;
      else if (word == Keyword::jpegblip) picture.picture = Collector::Picture::Jpeg;
      else if (word == Keyword::wmetafile || word == Keyword::emfblip || word == Keyword::macpict ||
               word == Keyword::dibitmap || word == Keyword::wbitmap || word == Keyword::pmmetafile) {
        picture.picture = Collector::Picture::Other;
      }
      return true;
    }
    case Destination::ColorTable:
    case Destination::ExpandedColorTable:
      colors_.keyword(word, parameter, top().destination == Destination::ExpandedColorTable);
      return true;
    default:
      return false;
  }
}

// The order of the tests matters. Destination words go first, so a known one after \* is followed
// rather than skipped. Words that belong to the destination in effect come next, then document
// settings, characters and formatting.
void Parser::keyword(Keyword word, bool hasParameter, int64_t parameter) {
  if (isDestination(word)) {
    destinationWord(word);
    return;
  }
  if (word == Keyword::unknown || ignorableNext_) {
    // After \*, a word that names no known destination turns the whole group into a skipped one.
    if (ignorableNext_) top().destination = Destination::Skip;
    return;
  }
  if (destinationKeyword(word, parameter)) return;

  // Tells output_ to compare states at the next character; without it, new formatting would be
  // missed and the run would go on unchanged.
  output_.stateMayHaveChanged();
  GroupState& group = top();
  if (document_.apply(word, hasParameter, parameter)) return;
  if (word == Keyword::deff) {
    fonts_.setDefaultFont(parameter);
  } else if (word == Keyword::par || word == Keyword::sect) {
    // The line break belongs to the paragraph it ends, so it is added first. endRun() must then
    // come before endParagraph(), which writes finished pieces only.
    const bool text = group.destination == Destination::Text;
    character(u'\n');
    if (text) {
      output_.endRun();
      endParagraph();
    }
  } else if (std::optional<char16_t> symbol = symbolOf(word)) {
    character(*symbol);
  } else if (word == Keyword::u) {
    if (!hasParameter) return;
    character(static_cast<char16_t>(parameter < 0 ? parameter + 65536 : parameter));
    // Set after character(), which would otherwise take this very character for the first
    // fallback.
    unicodeFallback_ = group.unicodeSkip;
  } else if (word == Keyword::uc) {
    // Held by the group, so the count returns to the parent's value when the group closes. 0 means
    // that no fallback follows.
    group.unicodeSkip = std::clamp<int64_t>(parameter, 0, 16);
  } else if (!applyCharacterFormatting(word, hasParameter, parameter, group.character)) {
    // The last handler: a word it refuses too is ignored.
    applyParagraphFormatting(word, hasParameter, parameter, group.paragraph);
  }
}

}  // namespace qv::platform::rtf
