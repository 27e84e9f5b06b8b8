#include "engine/LineFormatConverter.h"

#include <algorithm>
#include <vector>

#include "helpers/LiteralCharacters.h"
#include "helpers/QVPrefKey.h"
#include "helpers/QVPreferences.h"
#include "platform/AttributedStringBuilder.h"
#include "platform/UnitScan.h"

namespace qv {

namespace {

constexpr char16_t kParagraphSeparator = 0x2029;
constexpr char16_t kLineSeparator = 0x2028;

// Calls visit(index) for every index of `text` that holds `unit`, in order.
template <typename Visit>
void forEachUnit(StringView text, char16_t unit, Visit visit) {
  const char16_t* const begin = text.data();
  const char16_t* const end = begin + text.size();
  for (const char16_t* at = platform::findUnit(begin, end, unit); at != end; at = platform::findUnit(at + 1, end, unit)) {
    visit(at - begin);
  }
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

  // The occurrences a search from the end finds, replaced in text order in one pass over the
  // text itself; longer breaks first make room for all they add. One unit never overlaps itself,
  // so a forward scan finds the same ones and needs no list of them.
  const bool oneUnit = pattern.size() == 1;
  std::vector<int64_t> listed;
  int64_t count = 0;
  if (oneUnit) {
    const String& characters = text.string();
    count = platform::countUnit(characters.data(), characters.data() + characters.size(), pattern[0]);
  } else {
    const String& characters = text.string();
    size_t searchEnd = characters.size();
    while (searchEnd >= pattern.size()) {
      const size_t found = characters.rfind(pattern, searchEnd - pattern.size());
      if (found == String::npos) break;
      listed.push_back(static_cast<int64_t>(found));
      searchEnd = found;
    }
    std::reverse(listed.begin(), listed.end());
    count = static_cast<int64_t>(listed.size());
  }
  if (count == 0) return;

  const auto patternLength = static_cast<int64_t>(pattern.size());
  const auto insertedLength = static_cast<int64_t>(inserted.size());
  AttributedStringBuilder builder =
      AttributedStringBuilder::overSource(text, std::max<int64_t>(0, count * (insertedLength - patternLength)));
  // In a text of one run every piece has its attributes: the units alone are copied.
  const bool plain = text.hasUniformAttributes();
  int64_t copied = 0;
  auto copyUpTo = [&](int64_t end) {
    if (plain) {
      builder.appendSourceUnits({copied, end - copied});
    } else {
      builder.appendCopy(text, {copied, end - copied});
    }
  };
  auto replaceAt = [&](int64_t start) {
    copyUpTo(start);
    if (plain) {
      builder.appendUnits(inserted);
    } else {
      builder.append(inserted, text.attributes(start));
    }
    copied = start + patternLength;
  };
  if (oneUnit) {
    forEachUnit(builder.sourceCharacters(), pattern[0], replaceAt);
  } else {
    std::for_each(listed.begin(), listed.end(), replaceAt);
  }
  copyUpTo(text.length());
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
