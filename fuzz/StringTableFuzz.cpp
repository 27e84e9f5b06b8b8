// The `.strings` parser: never crashes on any bytes.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "platform/StringTable.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  qv::platform::StringTable::parse(std::string_view(reinterpret_cast<const char*>(data), size));
  return 0;
}
