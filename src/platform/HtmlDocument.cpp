#include "platform/HtmlDocument.h"

#include <unicode/ucnv.h>

#include <algorithm>
#include <memory>
#include <optional>

#include "platform/HtmlReader.h"
#include "platform/HtmlWriter.h"

namespace qv::platform {
namespace {

using Converter = std::unique_ptr<UConverter, decltype(&ucnv_close)>;

constexpr size_t CharsetScanBytes = 1024;

char lowered(char byte) { return byte >= 'A' && byte <= 'Z' ? static_cast<char>(byte - 'A' + 'a') : byte; }

std::string loweredCopy(std::string_view bytes) {
  std::string result(bytes);
  std::transform(result.begin(), result.end(), result.begin(), lowered);
  return result;
}

bool isBlank(char byte) { return byte == ' ' || byte == '\t' || byte == '\n' || byte == '\r' || byte == '\f'; }

// The label of the first "charset=" inside a <meta> tag of the first bytes, lower case.
std::optional<std::string> declaredCharset(std::string_view bytes) {
  const std::string head = loweredCopy(bytes.substr(0, CharsetScanBytes));
  for (size_t meta = head.find("<meta"); meta != std::string::npos; meta = head.find("<meta", meta + 1)) {
    const std::string_view tag = std::string_view(head).substr(meta, head.find('>', meta) - meta);
    for (size_t at = tag.find("charset"); at != std::string_view::npos; at = tag.find("charset", at + 1)) {
      size_t position = at + 7;
      while (position < tag.size() && isBlank(tag[position])) ++position;
      if (position >= tag.size() || tag[position] != '=') continue;
      ++position;
      while (position < tag.size() && (isBlank(tag[position]) || tag[position] == '"' || tag[position] == '\'')) {
        ++position;
      }
      size_t end = position;
      while (end < tag.size() && !isBlank(tag[end]) && std::string_view("\"';>").find(tag[end]) == std::string_view::npos) {
        ++end;
      }
      if (end > position) return std::string(tag.substr(position, end - position));
    }
  }
  return std::nullopt;
}

Converter openConverter(const char* name) {
  UErrorCode status = U_ZERO_ERROR;
  Converter converter(ucnv_open(name, &status), ucnv_close);
  if (U_FAILURE(status)) converter.reset();
  return converter;
}

// Whether the converter reads ASCII markup as itself: the charset of a label found by a scan for
// ASCII is one that can hold that scan's bytes (not UTF-16, UTF-32 or EBCDIC, say).
bool readsAsciiAsAscii(UConverter* converter) {
  static constexpr char markup[] = "<meta charset=\"\">";
  char16_t text[sizeof markup];
  UErrorCode status = U_ZERO_ERROR;
  const int32_t length = ucnv_toUChars(converter, text, sizeof markup, markup, sizeof markup - 1, &status);
  ucnv_reset(converter);
  return U_SUCCESS(status) && StringView(text, static_cast<size_t>(length)) == u"<meta charset=\"\">";
}

// The converter for a label found in the markup; nullptr for a label that names none and for one
// that names a charset the markup cannot be in.
Converter converterForLabel(const std::string& label) {
  static const char* const windows1252Labels[] = {"iso-8859-1", "iso8859-1", "iso_8859-1", "latin1", "l1",
                                                  "us-ascii",   "ascii",     "cp819",      "ibm819"};
  for (const char* alias : windows1252Labels) {
    if (label == alias) return openConverter("windows-1252");
  }
  Converter converter = openConverter(label.c_str());
  if (converter != nullptr && !readsAsciiAsAscii(converter.get())) converter.reset();
  return converter;
}

// Every byte converted, or the offset of the first one that the charset does not allow, counted
// from `base`, the offset of `bytes` in the file.
Result<String> decoded(std::string_view bytes, size_t base, UConverter* converter, const std::string& charset) {
  UErrorCode status = U_ZERO_ERROR;
  ucnv_setToUCallBack(converter, UCNV_TO_U_CALLBACK_STOP, nullptr, nullptr, nullptr, &status);
  String text(bytes.size() + 16, u'\0');
  const char* source = bytes.data();
  char16_t* target = text.data();
  for (;;) {
    status = U_ZERO_ERROR;
    ucnv_toUnicode(converter, &target, text.data() + text.size(), &source, bytes.data() + bytes.size(), nullptr, true,
                   &status);
    if (status != U_BUFFER_OVERFLOW_ERROR) break;
    const size_t written = static_cast<size_t>(target - text.data());
    text.resize(text.size() * 2);
    target = text.data() + written;
  }
  if (U_FAILURE(status)) {
    char invalid[32];  // more than any charset's longest sequence
    int8_t invalidLength = sizeof invalid;
    UErrorCode ignored = U_ZERO_ERROR;
    ucnv_getInvalidChars(converter, invalid, &invalidLength, &ignored);
    const size_t offset =
        base + static_cast<size_t>(source - bytes.data()) - static_cast<size_t>(std::max<int8_t>(invalidLength, 0));
    return Error{"The HTML is not valid " + charset + " text at byte " + std::to_string(offset)};
  }
  text.resize(static_cast<size_t>(target - text.data()));
  return text;
}

// The document's bytes as UTF-8, without a byte-order mark.
Result<std::string> utf8Source(std::string_view bytes) {
  Converter converter(nullptr, ucnv_close);
  std::string charset = "UTF-8";
  size_t start = 0;
  if (bytes.substr(0, 3) == "\xEF\xBB\xBF") {
    start = 3;
  } else if (bytes.substr(0, 2) == "\xFF\xFE") {
    converter = openConverter("UTF-16LE");
    charset = "UTF-16LE";
    start = 2;
  } else if (bytes.substr(0, 2) == "\xFE\xFF") {
    converter = openConverter("UTF-16BE");
    charset = "UTF-16BE";
    start = 2;
  } else if (std::optional<std::string> label = declaredCharset(bytes)) {
    if ((converter = converterForLabel(*label))) charset = *label;
  }
  const std::string_view content = bytes.substr(start);
  UErrorCode status = U_ZERO_ERROR;
  const bool isUtf8 = converter == nullptr || ucnv_compareNames(ucnv_getName(converter.get(), &status), "UTF-8") == 0;
  if (isUtf8 && isValidUtf8(content)) return std::string(content);
  if (converter == nullptr) converter = openConverter("UTF-8");
  if (converter == nullptr) return Error{"No converter for the HTML's charset " + charset};
  Result<String> text = decoded(content, start, converter.get(), charset);
  if (!text) return text.error();
  return toUtf8(*text);
}

}  // namespace

Result<HtmlDocument> HtmlDocument::read(std::string_view bytes) {
  Result<std::string> source = utf8Source(bytes);
  if (!source) return source.error();
  if (std::all_of(source->begin(), source->end(), isBlank)) return HtmlDocument{};
  HtmlDocument document;
  std::optional<AttributedString> text = HtmlReader::read(*source, &document.title);
  if (!text) return Error{"The HTML could not be read to its end"};
  document.text = std::move(*text);
  return document;
}

std::string HtmlDocument::write() const { return HtmlWriter::write(text, title); }

}  // namespace qv::platform
