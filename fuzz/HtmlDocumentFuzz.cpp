// The HTML document reader: never crashes on any bytes, whatever charset they declare, and what it
// reads can be written and read again.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "FuzzFonts.h"
#include "platform/HtmlDocument.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  qv::fuzz::installKnownFonts();
  const auto document = qv::platform::HtmlDocument::read(std::string_view(reinterpret_cast<const char*>(data), size));
  if (document && !qv::platform::HtmlDocument::read(document->write())) std::abort();
  return 0;
}
