// The RTF reader: never crashes on any bytes, and what the writer makes of a document it read, it
// reads again and writes the same way (writer and reader agree on every attribute they share).
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "platform/FontManager.h"
#include "platform/RtfReader.h"
#include "platform/RtfWriter.h"

namespace {

// Known faces, so that fonts read do not depend on the machine (installed on the first input, once
// the process's services are set up).
void installFonts() {
  using qv::Font;
  qv::platform::FontManager::setShared(
      qv::platform::FontManager::inMemory({Font{u"Helvetica", u"Helvetica", u"Regular", 12, {}},
                                           Font{u"Helvetica-Bold", u"Helvetica", u"Bold", 12, {true, false}}},
                                          u"Helvetica", u"Helvetica"));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using qv::platform::RtfReader;
  using qv::platform::RtfWriter;
  static const bool fonts = (installFonts(), true);
  (void)fonts;
  auto document = RtfReader::read(std::string_view(reinterpret_cast<const char*>(data), size));
  if (!document) return 0;
  std::string written = RtfWriter::write(document->text, document->attributes);
  auto again = RtfReader::read(written);
  if (!again) std::abort();
  if (RtfWriter::write(again->text, again->attributes) != written) std::abort();
  return 0;
}
