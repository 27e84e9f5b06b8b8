// The binary property-list reader: never crashes, and what it reads survives both writers.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "PropertyListRoundTrip.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  auto read = qv::platform::codecs::readBinary(std::string_view(reinterpret_cast<const char*>(data), size));
  if (read) qv::fuzz::checkRoundTrip(*read);
  return 0;
}
