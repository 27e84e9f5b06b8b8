// The RTF reader: never crashes on any bytes, and what the writer makes of a document it read, it
// reads again and writes the same way (writer and reader agree on every attribute they share).
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "FuzzFonts.h"
#include "platform/RtfReader.h"
#include "platform/RtfWriter.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using qv::platform::RtfReader;
  using qv::platform::RtfWriter;
  qv::fuzz::installKnownFonts();
  auto document = RtfReader::read(std::string_view(reinterpret_cast<const char*>(data), size));
  if (!document) return 0;
  std::string written = RtfWriter::write(document->text, document->attributes);
  auto again = RtfReader::read(written);
  if (!again) std::abort();
  if (RtfWriter::write(again->text, again->attributes) != written) std::abort();
  return 0;
}
