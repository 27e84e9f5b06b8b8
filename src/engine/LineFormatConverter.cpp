#include "engine/LineFormatConverter.h"

#include <algorithm>
#include <vector>

#include "helpers/LiteralCharacters.h"
#include "helpers/QVPrefKey.h"
#include "helpers/QVPreferences.h"
#include "platform/AttributedStringBuilder.h"
#include "platform/UnitReplacement.h"
#include "platform/UnitScan.h"

namespace qv {

namespace {

constexpr char16_t kParagraphSeparator = 0x2029;
constexpr char16_t kLineSeparator = 0x2028;

// Whether two occurrences of `pattern` can overlap: a proper prefix of it is also its suffix.
bool overlapsItself(StringView pattern) {
  for (size_t length = 1; length < pattern.size(); ++length) {
    if (pattern.substr(0, length) == pattern.substr(pattern.size() - length)) return true;
  }
  return false;
}

// The first occurrence of `pattern` in [from, to), or `to`. REQUIRES: `pattern` is not empty.
const char16_t* findPattern(const char16_t* from, const char16_t* to, StringView pattern) {
  if (pattern.size() == 1) return platform::findUnit(from, to, pattern[0]);
  if (pattern.size() == 2) return platform::findPair(from, to, pattern[0], pattern[1]);
  const size_t found = StringView(from, static_cast<size_t>(to - from)).find(pattern);
  return found == StringView::npos ? to : from + found;
}

// Calls visit(index) for every occurrence of `pattern` in `text` a search from the start finds,
// in order. REQUIRES: `pattern` is not empty.
template <typename Visit>
void forEachOccurrence(StringView text, StringView pattern, Visit visit) {
  const char16_t* const begin = text.data();
  const char16_t* const end = begin + text.size();
  for (const char16_t* at = findPattern(begin, end, pattern); at != end;
       at = findPattern(at + pattern.size(), end, pattern)) {
    visit(at - begin);
  }
}

int64_t countOccurrences(const char16_t* begin, const char16_t* end, StringView pattern) {
  if (pattern.size() == 1) return platform::countUnit(begin, end, pattern[0]);
  int64_t count = 0;
  forEachOccurrence(StringView(begin, static_cast<size_t>(end - begin)), pattern, [&count](int64_t) { ++count; });
  return count;
}

// The occurrences of `pattern` a search from the end finds, in text order.
std::vector<int64_t> occurrencesFromTheEnd(const String& text, StringView pattern) {
  std::vector<int64_t> listed;
  size_t searchEnd = text.size();
  while (searchEnd >= pattern.size()) {
    const size_t found = text.rfind(pattern, searchEnd - pattern.size());
    if (found == String::npos) break;
    listed.push_back(static_cast<int64_t>(found));
    searchEnd = found;
  }
  std::reverse(listed.begin(), listed.end());
  return listed;
}

bool ignoresUnicodeSoftReturns() {
  return QVPreferences::boolForKey(QVPrefKey::AppIgnoreUnicodeSoftReturns);
}

}  // namespace

LineFormatConverter& LineFormatConverter::shared() {
  static LineFormatConverter converter;
  return converter;
}

void LineFormatConverter::setLineFormat(LineFormat format) {
  if (format == LineFormat::LF || format == LineFormat::CR || format == LineFormat::CRLF) {
    lineFormat_ = format;
  }
}

bool LineFormatConverter::transformToInternal(AttributedString& text) {
  lineFormat_ = convertToInternalNewLine(text);
  return lineFormat_ != LineFormat::LF;
}

bool LineFormatConverter::transformToExternal(AttributedString& text) {
  convertToExternalNewLine(text, lineFormat_);
  return lineFormat_ != LineFormat::LF;
}

LineFormatConverter::CleanScope::CleanScope(AttributedString& text)
    : text_(text), outermost_(shared().openScopes_ == 0) {
  if (outermost_) setup(text_);
  ++shared().openScopes_;
}

LineFormatConverter::CleanScope::~CleanScope() { --shared().openScopes_; }

void LineFormatConverter::CleanScope::finish() {
  if (outermost_ && !finished_) cleanup(text_);
  finished_ = true;
}

LineFormat LineFormatConverter::determineLineFormatFromString(StringView text) {
  for (size_t i = 0; i < text.size(); ++i) {
    switch (text[i]) {
      case u'\n':
        return LineFormat::LF;
      case u'\r':
        return i + 1 < text.size() && text[i + 1] == u'\n' ? LineFormat::CRLF : LineFormat::CR;
      case kParagraphSeparator:
        return LineFormat::ParagraphSeparator;
      case kLineSeparator:
        return LineFormat::LineSeparator;
      default:
        break;
    }
  }
  return LineFormat::None;
}

LineFormat LineFormatConverter::determineLineFormat(const AttributedString& text) {
  return determineLineFormatFromString(text.string());
}

LineFormat LineFormatConverter::convertToInternalNewLine(AttributedString& text) {
  switch (determineLineFormat(text)) {
    case LineFormat::CR:
      find(u"\r", u"\n", text);
      return LineFormat::CR;
    case LineFormat::CRLF:
      find(u"\r\n", u"\n", text);
      return LineFormat::CRLF;
    case LineFormat::ParagraphSeparator:
      find(String(1, kParagraphSeparator), u"\n", text);
      return LineFormat::LF;
    case LineFormat::LineSeparator:
      if (!ignoresUnicodeSoftReturns()) find(String(1, kLineSeparator), u"\n", text);
      return LineFormat::LF;
    case LineFormat::None:
    case LineFormat::LF:
      break;
  }
  return LineFormat::LF;
}

void LineFormatConverter::convertToExternalNewLine(AttributedString& text, LineFormat format) {
  switch (format) {
    case LineFormat::CR:
      find(u"\n", u"\r", text);
      break;
    case LineFormat::CRLF:
      find(u"\n", u"\r\n", text);
      break;
    case LineFormat::ParagraphSeparator:
      find(u"\n", String(1, kParagraphSeparator), text);
      break;
    case LineFormat::LineSeparator:
      find(u"\n", String(1, kLineSeparator), text);
      break;
    case LineFormat::None:
    case LineFormat::LF:
      break;
  }
}

void LineFormatConverter::convertPlainToExternalNewLine(String& text, LineFormat format) {
  AttributedString temporary(std::move(text));
  convertToExternalNewLine(temporary, format);
  text = temporary.string();
}

void LineFormatConverter::find(StringView find, StringView replacement, AttributedString& text) {
  const String pattern = kq_stringByProcessingLiteralCharacters(find);
  const String inserted = kq_stringByProcessingLiteralCharacters(replacement);
  if (pattern.empty()) return;
  // In a text of one run a one-unit pattern's occurrences are rewritten in one pass over its units.
  if (pattern.size() == 1 && text.hasUniformAttributes()) {
    UnitReplacement::eachUnit(pattern[0]).replaceAll(text, inserted);
    return;
  }

  // The occurrences a search from the end finds, replaced in one pass over the text itself. A
  // pattern that cannot overlap itself occurs at the same places whichever end a search starts
  // from, so it is searched forward while the text is rewritten; one that can ("aa" in "aaa") has
  // its occurrences listed from the end first.
  const bool forward = !overlapsItself(pattern);
  const auto patternLength = static_cast<int64_t>(pattern.size());
  const auto growth = static_cast<int64_t>(inserted.size()) - patternLength;
  std::vector<int64_t> listed;
  int64_t count = 0;  // of the occurrences; when the text does not grow, only whether there is one
  {
    const String& characters = text.string();
    const char16_t* const begin = characters.data();
    const char16_t* const end = begin + characters.size();
    if (!forward) {
      listed = occurrencesFromTheEnd(characters, pattern);
      count = static_cast<int64_t>(listed.size());
    } else if (growth > 0) {
      count = countOccurrences(begin, end, pattern);
    } else {
      count = findPattern(begin, end, pattern) != end ? 1 : 0;
    }
  }
  if (count == 0) return;

  AttributedStringBuilder builder = AttributedStringBuilder::overSource(text, std::max<int64_t>(0, count * growth));
  int64_t copied = 0;
  auto replaceAt = [&](int64_t start) {
    builder.appendFromSource({copied, start - copied});
    builder.appendWithSourceAttributes(inserted, start);
    copied = start + patternLength;
  };
  if (forward) {
    forEachOccurrence(builder.sourceCharacters(), pattern, replaceAt);
  } else {
    std::for_each(listed.begin(), listed.end(), replaceAt);
  }
  builder.appendFromSource({copied, text.length() - copied});
  text = builder.finish();
}

String LineFormatConverter::stringWithLineEnding(LineFormat format) {
  switch (format) {
    case LineFormat::CR:
      return u"\r";
    case LineFormat::CRLF:
      return u"\r\n";
    default:
      return u"\n";
  }
}

}  // namespace qv
