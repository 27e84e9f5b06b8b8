// The block converters on both paths, into buffers of exactly the room their contracts promise (so
// the sanitizer sees any write past it): the first byte picks the direction. Decoding must agree
// between the paths and accept exactly what ICU accepts, as ICU decodes it; encoding must agree
// between the paths and with ICU's, lone surrogates as U+FFFD.
#include <unicode/ustring.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>

#include "FuzzInput.h"
#include "platform/Utf8.h"

namespace {

using qv::String;

std::optional<String> decoded(const uint8_t* bytes, size_t size, bool wide) {
  qv::platform::useWideUtf8(wide);
  const auto units = std::make_unique<char16_t[]>(size);
  const char16_t* end = qv::platform::decodeUtf8Strict(bytes, bytes + size, units.get());
  if (end == nullptr) return std::nullopt;
  return String(units.get(), static_cast<size_t>(end - units.get()));
}

std::string encoded(const String& units, bool wide) {
  qv::platform::useWideUtf8(wide);
  const auto bytes = std::make_unique<char[]>(3 * units.size());
  return std::string(bytes.get(), qv::platform::encodeUtf8(units.data(), units.data() + units.size(), bytes.get()));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const uint8_t* input = data + 1;
  const size_t length = size - 1;
  if (data[0] % 2 == 0) {
    const std::optional<String> text = decoded(input, length, false);
    if (decoded(input, length, true) != text) std::abort();
    String reference(length + 1, u'\0');
    int32_t referenceLength = 0;
    UErrorCode status = U_ZERO_ERROR;
    u_strFromUTF8(reference.data(), static_cast<int32_t>(reference.size()), &referenceLength,
                  reinterpret_cast<const char*>(input), static_cast<int32_t>(length), &status);
    if (U_FAILURE(status) != !text) std::abort();
    if (text && *text != reference.substr(0, static_cast<size_t>(referenceLength))) std::abort();
  } else {
    const String units = qv::fuzz::unitsOf(input, length);
    const std::string bytes = encoded(units, false);
    if (encoded(units, true) != bytes) std::abort();
    std::string reference(3 * units.size() + 1, '\0');
    int32_t referenceLength = 0;
    UErrorCode status = U_ZERO_ERROR;
    u_strToUTF8WithSub(reference.data(), static_cast<int32_t>(reference.size()), &referenceLength, units.data(),
                       static_cast<int32_t>(units.size()), 0xFFFD, nullptr, &status);
    if (U_FAILURE(status) || bytes != reference.substr(0, static_cast<size_t>(referenceLength))) std::abort();
  }
  return 0;
}
