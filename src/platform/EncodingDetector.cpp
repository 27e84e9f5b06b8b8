/*
 * Tries one source of evidence after another, where a null pointer from a helper means that it has
 * no answer and the next step is due. The last step needs no evidence, so `detect` can return a
 * reference.
 */
#include "platform/EncodingDetector.h"

#include <uchardet.h>

#include <memory>
#include <type_traits>
#include <string>

#include "platform/TextConverter.h"
#include "platform/String.h"

namespace qv::platform {
namespace {

constexpr size_t guessedPrefix = size_t{1} << 20;

const TextEncoding* encodingOfByteOrderMark(std::string_view bytes) {
  // UTF-32 goes first because its little-endian mark begins with the UTF-16 one. The explicit
  // length 4 keeps the zero bytes: without it the second literal would be an empty view, which
  // every input starts with.
  if (bytes.starts_with(std::string_view("\xFF\xFE\0\0", 4)) || bytes.starts_with(std::string_view("\0\0\xFE\xFF", 4))) {
    return TextEncodings::withNumber(TextEncodings::UTF32);
  }
  if (bytes.starts_with("\xFF\xFE") || bytes.starts_with("\xFE\xFF")) return TextEncodings::withNumber(TextEncodings::UTF16);
  if (bytes.starts_with("\xEF\xBB\xBF")) return &TextEncodings::utf8();
  return nullptr;
}

const TextEncoding* guessedEncoding(std::string_view bytes) {
  std::unique_ptr<std::remove_pointer_t<uchardet_t>, void (*)(uchardet_t)> detector(uchardet_new(), uchardet_delete);
  if (!detector) return nullptr;
  const std::string_view prefix = bytes.substr(0, guessedPrefix);
  if (uchardet_handle_data(detector.get(), prefix.data(), prefix.size()) != 0) return nullptr;
  uchardet_data_end(detector.get());
  const char* charset = uchardet_get_charset(detector.get());
  // An empty name is how uchardet says that it found nothing.
  if (charset == nullptr || *charset == '\0') return nullptr;
  const TextEncoding* encoding = TextEncodings::withCharsetName(charset);
  // The guess rests on the prefix alone, so all the bytes are decoded: a fault after the first
  // megabyte still rejects it.
  if (encoding == nullptr || !TextConverter::decode(bytes, *encoding).ok()) return nullptr;
  return encoding;
}

}  // namespace

const TextEncoding& EncodingDetector::detect(std::string_view bytes) {
  if (const TextEncoding* marked = encodingOfByteOrderMark(bytes)) return *marked;
  if (isValidUtf8(bytes)) return TextEncodings::utf8();
  if (const TextEncoding* guessed = guessedEncoding(bytes)) return *guessed;
  return TextEncodings::defaultCStringEncoding();
}

}  // namespace qv::platform
