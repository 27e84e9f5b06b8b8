/*
 * Expands a template in one pass from left to right: a TemplateReader decodes the backslash
 * escapes, the main loop interprets the dollar commands, and every piece goes into a
 * CaseChangingString, which holds the case state between pieces. The text of a group comes from
 * the delegate at the moment its reference is met. A second copy of the template, with its escapes
 * already decoded, is computed whenever the template is set and serves as the answer when there is
 * no delegate. Both paths decode escapes through the same reader, so they agree on how far each
 * escape extends.
 */
#include "engine/ReplacementStringProcessor.h"

#include <unicode/uchar.h>

#include <algorithm>
#include <limits>
#include <optional>

#include "engine/CaseChangingString.h"
#include "platform/HexDigits.h"
#include "platform/Log.h"

namespace qv {
namespace {

constexpr int64_t kMaxCode = 0x10FFFF;

// Accepts decimal digits of other scripts too, while the group number is always the code minus 48:
// U+0661 gives 1633 - 48 = 1585, which appends nothing unless captureMax() reaches that far.
bool isDecimalDigit(char16_t unit) { return u_isdigit(unit); }

// A number read from the start of a text; `length` counts the units read (0: no number).
struct Scan {
  int64_t value = 0;
  size_t length = 0;
};

// Tests before multiplying, because signed overflow is undefined. In base 10 with digit 7 the
// limit is 922337203685477580, which still gives exactly the int64 maximum; anything larger sticks
// at the maximum, and further digits leave it there.
int64_t saturatedAppend(int64_t value, int digit, int base) {
  constexpr int64_t max = std::numeric_limits<int64_t>::max();
  return value > (max - digit) / base ? max : value * base + digit;
}

// Leading white space, an optional sign, decimal digits; saturates at the int64 bounds.
Scan scanDecimal(StringView text) {
  size_t at = 0;
  while (at < text.size() && u_isUWhiteSpace(text[at])) ++at;
  bool negative = false;
  if (at < text.size() && (text[at] == u'+' || text[at] == u'-')) negative = text[at++] == u'-';
  const size_t digitsStart = at;
  int64_t value = 0;
  while (at < text.size() && text[at] >= u'0' && text[at] <= u'9') {
    value = saturatedAppend(value, text[at++] - u'0', 10);
  }
  // White space or a sign without a digit after it counts as no number, so the length goes back to
  // 0.
  if (at == digitsStart) return {};
  // The negation cannot overflow, as value lies between 0 and the int64 maximum. The length
  // includes the blanks and the sign: " -5}" gives -5 with length 3.
  return {negative ? -value : value, at};
}

// The hexadecimal digits at the start of the text (the argument stands after an implied "0x").
Scan scanHexadecimal(StringView text) {
  size_t at = 0;
  int64_t value = 0;
  // Stops at the first unit that is no hexadecimal digit, so "41zz" gives 0x41 with length 2.
  // Neither blanks nor a sign are skipped here.
  for (int digit; at < text.size() && (digit = hexDigitValue(text[at])) >= 0; ++at) {
    value = saturatedAppend(value, digit, 16);
  }
  if (at == 0) return {};
  return {value, at};
}

// The character of a code: one unit up to 0xFFFF, a surrogate pair above; nullopt outside Unicode.
std::optional<String> characterOfCode(int64_t code) {
  if (code < 0 || code > kMaxCode) return std::nullopt;
  // Codes of surrogate halves also pass here and give a lone unit.
  if (code <= 0xFFFF) return String(1, static_cast<char16_t>(code));
  // The 20-bit offset is split into two halves of ten bits: 0x1F600 leaves 0xF600, whose upper
  // part 0x3D gives 0xD83D and whose lower part 0x200 gives 0xDE00.
  const int64_t offset = code - 0x10000;
  return String{static_cast<char16_t>(0xD800 + (offset >> 10)),
                static_cast<char16_t>(0xDC00 + (offset & 0x3FF))};
}

// What one backslash escape contributes: `consumed` template units and, when `appends`, one piece.
struct Escape {
  // A default Escape, returned as {}, skips the backslash and its letter and sends nothing to the
  // output.
  size_t consumed = 2;
  bool appends = false;
  String piece;
};

Escape piece(size_t consumed, String text) { return {consumed, true, std::move(text)}; }

// A template read from left to right. It remembers where the next "}" stands, so that a template
// full of braces that are never closed is still read in time linear in its length.
class TemplateReader {
 public:
  explicit TemplateReader(StringView text) : text_(text) {}

  StringView text() const { return text_; }

  // The first "}" after `from`, or npos.
  size_t closingBrace(size_t from) {
    // The remembered brace answers for any `from` between searchedFrom_ and the brace itself, and
    // a remembered npos for every later one. Only a step backwards or past the brace needs a new
    // search. The initial 0 is never greater than `from`, so the first call searches.
    if (from < searchedFrom_ || (brace_ != StringView::npos && brace_ <= from)) {
      searchedFrom_ = from;
      brace_ = text_.find(u'}', from + 1);
    }
    return brace_;
  }

  // calcLengthOfMultiChar over this template.
  int64_t argumentLength(char16_t letter, int64_t position) {
    // The 4 is given without looking at the text, so the caller must check that four units remain.
    if (letter == u'u') return 4;
    if (letter != u'd' && letter != u'x' && letter != u'v') return 0;
    if (position < 0 || position >= static_cast<int64_t>(text_.size()) || text_[position] != u'{') return 0;
    const size_t close = closingBrace(static_cast<size_t>(position));
    const size_t end = close == StringView::npos ? text_.size() : close;
    // For "{ab}" at position 0 the brace closes at 3, giving 3 - 0 - 1 = 2. A "{" that ends the
    // text gives 0, like empty braces.
    return static_cast<int64_t>(end - static_cast<size_t>(position) - 1);
  }

  // "\d{...}" or "\x{...}" at `at`. Without a "{", or with empty braces, only the letter pair is
  // consumed. Without a closing brace the escape covers "\d{" and the digits scanned.
  Escape bracedEscape(size_t at, char16_t letter) {
    const size_t open = at + 2;
    // Only the letter pair is skipped, so the braces of "\d{}" are then read as ordinary
    // characters.
    if (argumentLength(letter, static_cast<int64_t>(open)) == 0) return {};
    const size_t close = closingBrace(open);
    if (close != StringView::npos) {
      const size_t consumed = close + 1 - at;
      std::optional<String> character = ReplacementStringProcessor::processMultiChar(
          letter, text_.substr(open + 1, close - open - 1));
      // "\x{41}" consumes 6 units and gives "A". The two failures differ: nullopt copies the
      // escape as typed, while an argument without a number comes back as an empty string and
      // removes the escape.
      return piece(consumed, character ? std::move(*character) : String(text_.substr(at, consumed)));
    }
    const StringView rest = text_.substr(open + 1);
    const Scan scan = letter == u'd' ? scanDecimal(rest) : scanHexadecimal(rest);
    // The 3 stands for the backslash, the letter and the "{". In "\d{65 apples" the scan covers 2
    // digits, so 5 units are consumed, "A" is appended and " apples" is read on as ordinary text.
    const size_t consumed = 3 + scan.length;
    if (scan.length == 0) return piece(consumed, String());
    std::optional<String> character = characterOfCode(scan.value);
    return piece(consumed, character ? std::move(*character) : String(text_.substr(at, consumed)));
  }

  // The escape starting with the backslash at `at`. REQUIRES: a character follows the backslash.
  Escape escape(size_t at) {
    const char16_t letter = text_[at + 1];
    switch (letter) {
      case u'$':
      case u'\\':
        return piece(2, String(1, letter));
      case u'f':
      case u'n':
      case u'r':
      case u's':
      case u't':
      case u'v':
        return piece(2, ReplacementStringProcessor::preprocessedChar(letter));
      case u'd':
      case u'x':
        return bracedEscape(at, letter);
      case u'u': {
        // Four characters must follow; fewer append nothing and never read past the end.
        if (text_.size() - (at + 2) < 4) return {};
        std::optional<String> character =
            ReplacementStringProcessor::processMultiChar(u'u', text_.substr(at + 2, 4));
        return piece(6, character ? std::move(*character) : String(text_.substr(at, 6)));
      }
      default:
        return piece(2, String(1, letter));
    }
  }

 private:
  // A view, so the template must outlive the reader and stay unchanged while it is in use.
  StringView text_;
  size_t searchedFrom_ = 0;
  size_t brace_ = 0;  // the first "}" after searchedFrom_; 0 until the first search
};

}  // namespace

ReplacementStringProcessor::ReplacementStringProcessor(
    String templateString, const ReplacementStringProcessorDelegate* delegate)
    : delegate_(delegate) {
  setOriginalString(std::move(templateString));
}

// Keeps the preprocessed copy in step with the template, overwriting any text set through
// setInternal_preprocessedSourceString.
void ReplacementStringProcessor::setOriginalString(String templateString) {
  originalString_ = std::move(templateString);
  preprocessedSourceString_ = preprocessLiteralCharacters(originalString_);
}

StringView ReplacementStringProcessor::capturedValue(int64_t n) const {
  return delegate_ ? delegate_->capturedValue(n) : StringView();
}

int64_t ReplacementStringProcessor::captureMax() const {
  return delegate_ ? delegate_->captureMax() : 0;
}

String ReplacementStringProcessor::replacementWithSubstitutions() const {
  CaseChangingString output;
  replacementWithSubstitutions(output);
  return output.stringValue();
}

void ReplacementStringProcessor::replacementWithSubstitutions(CaseChangingString& output) const {
  output.clear();
  if (!delegate_) {
    platform::Log::system(
        "WARNING! ReplacementStringProcessor needs a defined delegate to properly process string");
    output.setString(preprocessedSourceString_);
    return;
  }
  // Read once, so one limit holds for the whole expansion.
  const int64_t max = captureMax();
  // The raw template is read, not the preprocessed copy: "\x{24}1" must give the text "$1", which
  // in the copy would look like a group reference. Captured text goes straight to the output and
  // is not scanned, so a "$" in it is plain too.
  const StringView text = originalString_;
  TemplateReader reader(text);
  size_t at = 0;
  while (at < text.size()) {
    const char16_t unit = text[at];
    // A backslash at the very end fails this test and is appended below as an ordinary character.
    if (unit == u'\\' && at + 1 < text.size()) {
      Escape escape = reader.escape(at);
      if (escape.appends) output.appendString(escape.piece);
      at += escape.consumed;
    } else if (unit == u'$') {
      // This break leaves the loop; the ones inside the switch only end the command.
      if (at + 1 >= text.size()) break;
      const char16_t command = text[at + 1];
      at += 2;
      switch (command) {
        case u'U': output.textcaseUpper(); break;
        case u'L': output.textcaseLower(); break;
        case u'u': output.textcaseNextUpper(); break;
        case u'l': output.textcaseNextLower(); break;
        case u'E': output.textcaseNormal(); break;
        case u'v': {
          // `at` already stands behind "$v", where the "{" is expected. With length 0 only "$v" is
          // dropped and the rest is read as ordinary text.
          const int64_t length = reader.argumentLength(u'v', static_cast<int64_t>(at));
          if (length == 0) break;
          const StringView argument = text.substr(at + 1, static_cast<size_t>(length));
          // The dereference relies on processMultiChar always holding a value for "v".
          output.appendString(*processMultiChar(u'v', argument));
          // Skips the name and both braces. For an unclosed "$v{ab" the sum is 2 + 2 + 2 = 6 in a
          // text of 5 units, hence the bound; the output still receives "{ab}".
          at = std::min(text.size(), at + static_cast<size_t>(length + adjustmentForMultiChar(u'v')));
          break;
        }
        default:
          if (!isDecimalDigit(command)) break;
          int64_t group = command - 48;
          // With captureMax() 12, "$12" is group 12, but "$13" is group 1 followed by a literal
          // "3". With captureMax() 9 or less the second digit is always literal.
          if (max > 9 && at < text.size() && isDecimalDigit(text[at])) {
            const int64_t twoDigits = group * 10 + (text[at] - 48);
            if (twoDigits <= max) {
              group = twoDigits;
              ++at;
            }
          }
          if (group <= max) output.appendString(capturedValue(group));
          break;
      }
    } else {
      output.appendCharacter(unit);
      ++at;
    }
  }
}

String ReplacementStringProcessor::preprocessedChar(char16_t letter) {
  switch (letter) {
    case u'f': return String(1, u'\f');
    case u'n': return String(1, u'\n');
    case u'r': return String(1, u'\r');
    case u's': return String(1, u' ');
    case u't': return String(1, u'\t');
    case u'v': return String(1, u'\v');
    default: return String();
  }
}

int64_t ReplacementStringProcessor::adjustmentForMultiChar(char16_t letter) {
  return letter == u'd' || letter == u'v' || letter == u'x' ? 2 : 0;
}

int64_t ReplacementStringProcessor::calcLengthOfMultiChar(char16_t letter, StringView string,
                                                          int64_t position) {
  return TemplateReader(string).argumentLength(letter, position);
}

std::optional<String> ReplacementStringProcessor::processMultiChar(char16_t letter,
                                                                   StringView argument) {
  switch (letter) {
    case u'd':
    case u'u':
    case u'x': {
      const Scan scan = letter == u'd' ? scanDecimal(argument) : scanHexadecimal(argument);
      // An empty string, not nullopt: callers take nullopt as the sign to keep the escape as
      // typed.
      if (scan.length == 0) return String();
      return characterOfCode(scan.value);
    }
    case u'v':
      return u"{" + String(argument) + u"}";
    default:
      return String();
  }
}

String ReplacementStringProcessor::preprocessLiteralCharacters(StringView templateString) {
  TemplateReader reader(templateString);
  String result;
  // No piece is longer than the escape it replaces, so this one reservation is enough.
  result.reserve(templateString.size());
  size_t at = 0;
  while (at < templateString.size()) {
    const char16_t unit = templateString[at];
    if (unit != u'\\' || at + 1 >= templateString.size()) {
      result.push_back(unit);
      ++at;
      continue;
    }
    const char16_t next = templateString[at + 1];
    // Both units stay together, so an escaped dollar sign still differs from a dollar command, and
    // the second backslash of a pair cannot start another escape.
    if (next == u'$' || next == u'\\') {
      result.append(templateString.substr(at, 2));
      at += 2;
      continue;
    }
    Escape escape = reader.escape(at);
    // The piece is empty for an escape that appends nothing, so `appends` needs no test here.
    result += escape.piece;
    at += escape.consumed;
  }
  return result;
}

}  // namespace qv
