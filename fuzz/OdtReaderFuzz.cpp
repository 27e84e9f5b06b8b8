// The ODT reader: never crashes on any bytes. The first byte chooses what the rest is: a whole
// package (odd), or the XML of content.xml (even; with the same bytes as its styles when the
// byte is a multiple of four), so the XML walk is fuzzed past the zip container. A document that
// is read writes a package that reads back, and a second cycle changes nothing.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "platform/OdtReader.h"
#include "platform/OdtWriter.h"
#include "platform/FontManager.h"
#include "platform/ZipPackage.h"

namespace {

// Known faces, so that reading does not ask fontconfig; installed at the first input, after the
// process's services.
void installFonts() {
  qv::platform::FontManager::setShared(qv::platform::FontManager::inMemory(
      {qv::Font{u"Helvetica", u"Helvetica", u"Regular", 12, {}}, qv::Font{u"Helvetica-Bold", u"Helvetica", u"Bold", 12, {true, false}}},
      u"Helvetica", u"Helvetica"));
}

qv::platform::RichTextDocument cycled(const qv::platform::RichTextDocument& document) {
  auto written = qv::platform::OdtWriter::write(document.text, document.attributes);
  if (!written) std::abort();
  auto read = qv::platform::OdtReader::read(*written);
  if (!read) std::abort();
  return std::move(read.value());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool fonts = (installFonts(), true);
  (void)fonts;
  if (size == 0) return 0;
  std::string_view rest(reinterpret_cast<const char*>(data) + 1, size - 1);
  std::string bytes(rest);
  if (data[0] % 2 == 0) {
    qv::platform::ZipPackageWriter package;
    package.add("content.xml", std::string(rest));
    if (data[0] % 4 == 0) package.add("styles.xml", std::string(rest));
    bytes = package.archive().value();
  }
  auto read = qv::platform::OdtReader::read(bytes);
  if (!read) return 0;
  qv::platform::RichTextDocument once = cycled(*read);
  qv::platform::RichTextDocument twice = cycled(once);
  if (!(once.text == twice.text) || !(once.attributes == twice.attributes)) std::abort();
  return 0;
}
