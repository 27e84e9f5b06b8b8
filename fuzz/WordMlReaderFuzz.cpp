// The Word 2003 XML reader: never crashes on any bytes.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "FuzzFonts.h"
#include "platform/WordMlReader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  qv::fuzz::installKnownFonts();
  (void)qv::platform::WordMlReader::read(std::string_view(reinterpret_cast<const char*>(data), size));
  return 0;
}
