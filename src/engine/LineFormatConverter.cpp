#include "engine/LineFormatConverter.h"

#include <vector>

#include "helpers/LiteralCharacters.h"
#include "helpers/QVPrefKey.h"
#include "helpers/QVPreferences.h"
#include "platform/AttributedStringBuilder.h"

namespace qv {

namespace {

constexpr char16_t kParagraphSeparator = 0x2029;
constexpr char16_t kLineSeparator = 0x2028;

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

  // Occurrences as a search from the end finds them, collected backwards, then the text rebuilt
  // front to back in one pass.
  const String& characters = text.string();
  std::vector<int64_t> starts;
  size_t searchEnd = characters.size();
  while (searchEnd >= pattern.size()) {
    const size_t found = characters.rfind(pattern, searchEnd - pattern.size());
    if (found == String::npos) break;
    starts.push_back(static_cast<int64_t>(found));
    searchEnd = found;
  }
  if (starts.empty()) return;

  const auto patternLength = static_cast<int64_t>(pattern.size());
  const auto insertedLength = static_cast<int64_t>(inserted.size());
  // A break no longer than the one it replaces is written over the text itself.
  AttributedStringBuilder builder =
      insertedLength <= patternLength
          ? AttributedStringBuilder::overSource(text)
          : AttributedStringBuilder(text.length() +
                                    static_cast<int64_t>(starts.size()) * (insertedLength - patternLength));
  int64_t copied = 0;
  for (auto it = starts.rbegin(); it != starts.rend(); ++it) {
    builder.appendCopy(text, {copied, *it - copied});
    builder.append(inserted, text.attributes(*it));
    copied = *it + patternLength;
  }
  builder.appendCopy(text, {copied, text.length() - copied});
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
