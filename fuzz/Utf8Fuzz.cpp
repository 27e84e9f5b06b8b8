// The block converters on every path the processor has, into buffers of exactly the room their
// contracts promise (so the sanitizer sees any write past it): the first byte picks the direction.
// Decoding must accept exactly what ICU accepts, as ICU decodes it, on every path; encoding must
// give ICU's bytes, lone surrogates as U+FFFD, on every path.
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
using qv::platform::Utf8Path;

constexpr Utf8Path Paths[] = {Utf8Path::Plain, Utf8Path::Avx2, Utf8Path::Avx512};

std::optional<String> decoded(const uint8_t* bytes, size_t size) {
  const auto units = std::make_unique<char16_t[]>(size);
  const char16_t* end = qv::platform::decodeUtf8Strict(bytes, bytes + size, units.get());
  if (end == nullptr) return std::nullopt;
  return String(units.get(), static_cast<size_t>(end - units.get()));
}

std::string encoded(const String& units) {
  const auto bytes = std::make_unique<char[]>(3 * units.size());
  return std::string(bytes.get(), qv::platform::encodeUtf8(units.data(), units.data() + units.size(), bytes.get()));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const uint8_t* input = data + 1;
  const size_t length = size - 1;
  if (data[0] % 2 == 0) {
    String reference(length + 1, u'\0');
    int32_t referenceLength = 0;
    UErrorCode status = U_ZERO_ERROR;
    u_strFromUTF8(reference.data(), static_cast<int32_t>(reference.size()), &referenceLength,
                  reinterpret_cast<const char*>(input), static_cast<int32_t>(length), &status);
    std::optional<String> expected;
    if (U_SUCCESS(status)) expected = reference.substr(0, static_cast<size_t>(referenceLength));
    for (const Utf8Path path : Paths) {
      if (qv::platform::useUtf8Path(path) && decoded(input, length) != expected) std::abort();
    }
  } else {
    const String units = qv::fuzz::unitsOf(input, length);
    std::string reference(3 * units.size() + 1, '\0');
    int32_t referenceLength = 0;
    UErrorCode status = U_ZERO_ERROR;
    u_strToUTF8WithSub(reference.data(), static_cast<int32_t>(reference.size()), &referenceLength, units.data(),
                       static_cast<int32_t>(units.size()), 0xFFFD, nullptr, &status);
    if (U_FAILURE(status)) std::abort();
    reference.resize(static_cast<size_t>(referenceLength));
    for (const Utf8Path path : Paths) {
      if (qv::platform::useUtf8Path(path) && encoded(units) != reference) std::abort();
    }
  }
  return 0;
}
