// The HTML reader: never crashes on any bytes, however broken or deeply nested the markup.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "FuzzFonts.h"
#include "platform/HtmlReader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  qv::fuzz::installKnownFonts();
  qv::platform::HtmlReader::read(std::string_view(reinterpret_cast<const char*>(data), size));
  return 0;
}
