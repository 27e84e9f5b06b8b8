// Strict decoding in every encoding: never crashes on any bytes, and whatever reads can be written
// back in the same encoding and reads back as the same text.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "platform/TextConverter.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace qv::platform;
  if (size == 0) return 0;
  const auto encodings = TextEncodings::all();
  const TextEncoding& encoding = encodings[data[0] % encodings.size()];
  const std::string_view bytes(reinterpret_cast<const char*>(data + 1), size - 1);
  qv::Result<qv::String> text = TextConverter::decode(bytes, encoding);
  if (!text) return 0;
  qv::Result<std::string> written = TextConverter::encode(*text, encoding);
  if (!written) std::abort();
  qv::Result<qv::String> again = TextConverter::decode(*written, encoding);
  if (!again || *again != *text) std::abort();
  return 0;
}
