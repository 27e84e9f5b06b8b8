/*
 * Converts text to bytes and back through an ICU converter that stops at the first character it
 * cannot map. Each call opens its own converter, so calls share no state, and the converter is
 * closed on every return path. All failures, from an unknown encoding to an oversized input, come
 * back as nullopt with no partial result.
 */
#include "components/StrictTextConversion.h"

#include <unicode/ucnv.h>
#include <unicode/ucnv_err.h>

#include <climits>
#include <memory>

namespace qv {
namespace {

struct ConverterCloser {
  void operator()(UConverter* converter) const { ucnv_close(converter); }
};
using Converter = std::unique_ptr<UConverter, ConverterCloser>;

Converter openStrict(std::string_view encoding) {
  UErrorCode status = U_ZERO_ERROR;
  Converter converter(ucnv_open(std::string(encoding).c_str(), &status));
  if (U_FAILURE(status)) return nullptr;
  // ICU's default callbacks put substitutes in place of what cannot be converted; the stop
  // callbacks turn that into an error status in both directions.
  ucnv_setFromUCallBack(converter.get(), UCNV_FROM_U_CALLBACK_STOP, nullptr, nullptr, nullptr, &status);
  ucnv_setToUCallBack(converter.get(), UCNV_TO_U_CALLBACK_STOP, nullptr, nullptr, nullptr, &status);
  if (U_FAILURE(status)) return nullptr;
  return converter;
}

}  // namespace

std::optional<std::string> encodeStrictly(StringView text, std::string_view encoding) {
  Converter converter = openStrict(encoding);
  if (!converter || text.size() > INT32_MAX / 4) return std::nullopt;
  // Sized for the worst case of the encoding, so one pass is enough here; resize then cuts the
  // string to the bytes written.
  std::string bytes(UCNV_GET_MAX_BYTES_FOR_STRING(text.size(), ucnv_getMaxCharSize(converter.get())), '\0');
  UErrorCode status = U_ZERO_ERROR;
  const int32_t length = ucnv_fromUChars(converter.get(), bytes.data(), static_cast<int32_t>(bytes.size()),
                                         text.data(), static_cast<int32_t>(text.size()), &status);
  if (U_FAILURE(status)) return std::nullopt;
  bytes.resize(static_cast<size_t>(length));
  return bytes;
}

std::optional<String> decodeStrictly(std::string_view bytes, std::string_view encoding) {
  Converter converter = openStrict(encoding);
  // The limit keeps the buffer size below within int32_t: 1073741823 bytes give 2 * 1073741823 + 1
  // = 2147483647 units, exactly INT32_MAX.
  if (!converter || bytes.size() > INT32_MAX / 2) return std::nullopt;
  // Most encodings give at most two units a byte; the few that give more are converted again.
  String text(bytes.size() * 2 + 1, u'\0');
  UErrorCode status = U_ZERO_ERROR;
  int32_t length = ucnv_toUChars(converter.get(), text.data(), static_cast<int32_t>(text.size()), bytes.data(),
                                 static_cast<int32_t>(bytes.size()), &status);
  if (status == U_BUFFER_OVERFLOW_ERROR) {
    // On overflow ICU still returns the full length needed; the extra unit leaves room for its
    // terminator. The status must be reset, because ICU calls do nothing when handed a failure.
    text.assign(static_cast<size_t>(length) + 1, u'\0');
    status = U_ZERO_ERROR;
    length = ucnv_toUChars(converter.get(), text.data(), static_cast<int32_t>(text.size()), bytes.data(),
                           static_cast<int32_t>(bytes.size()), &status);
  }
  if (U_FAILURE(status)) return std::nullopt;
  text.resize(static_cast<size_t>(length));
  return text;
}

}  // namespace qv
