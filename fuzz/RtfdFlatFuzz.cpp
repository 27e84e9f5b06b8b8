// The flat RTFD reader: never crashes on any bytes, and reads back what the writer makes of any
// document it read.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "platform/Rtfd.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using qv::platform::Rtfd;
  auto document = Rtfd::readFlatData(std::string_view(reinterpret_cast<const char*>(data), size));
  if (!document) return 0;
  if (!Rtfd::readFlatData(Rtfd::flatData(document->text, document->attributes))) std::abort();
  return 0;
}
