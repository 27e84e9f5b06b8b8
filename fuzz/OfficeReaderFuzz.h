// The shared body of the office-package reader fuzz targets: never crash on any bytes. The first
// byte chooses what the rest is: a whole package (odd), or the XML of the main part (even; with the
// same bytes as the styles part when the byte is a multiple of four), so the XML walk is fuzzed past
// the zip container. A document that is read writes a package that reads back, and a second cycle
// changes nothing.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "FuzzFonts.h"
#include "platform/RichTextDocument.h"
#include "platform/ZipPackage.h"

namespace qv::fuzz {

template <typename Reader, typename Writer>
int fuzzOfficeReader(const uint8_t* data, size_t size, const char* mainPart, const char* stylesPart) {
  installKnownFonts();
  if (size == 0) return 0;
  std::string_view rest(reinterpret_cast<const char*>(data) + 1, size - 1);
  std::string bytes(rest);
  if (data[0] % 2 == 0) {
    platform::ZipPackageWriter package;
    package.add(mainPart, std::string(rest));
    if (data[0] % 4 == 0) package.add(stylesPart, std::string(rest));
    bytes = package.archive().value();
  }
  auto cycled = [](const platform::RichTextDocument& document) {
    auto written = Writer::write(document.text, document.attributes);
    if (!written) std::abort();
    auto read = Reader::read(*written);
    if (!read) std::abort();
    return std::move(read.value());
  };
  auto read = Reader::read(bytes);
  if (!read) return 0;
  platform::RichTextDocument once = cycled(*read);
  platform::RichTextDocument twice = cycled(once);
  if (!(once.text == twice.text) || !(once.attributes == twice.attributes)) std::abort();
  return 0;
}

}  // namespace qv::fuzz
