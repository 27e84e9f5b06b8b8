// The XML reader: never crashes on any bytes, and what it builds renders as XML that it reads again
// to the same tree. Input: one byte of settings (bit 0 namespaces, bit 1 trimming), then the XML.
// External entities stay refused: with them allowed, a document may name any local file.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "components/AEXMLDocument.h"

namespace {

qv::String rendered(std::string_view xml, const qv::AEXMLOptions& options, bool mustRead) {
  const auto document = qv::AEXMLDocument::make(nullptr, options);
  if (!document->load(xml).ok() && mustRead) std::abort();
  return document->xmlText();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  qv::AEXMLOptions options;
  options.parserSettings.shouldProcessNamespaces = data[0] & 1;
  options.parserSettings.shouldTrimWhitespace = data[0] & 2;
  const std::string_view xml(reinterpret_cast<const char*>(data + 1), size - 1);
  const qv::String first = rendered(xml, options, false);
  if (options.parserSettings.shouldProcessNamespaces) return 0;  // prefixes are dropped, so no round trip
  // A rendering may still change as it is read again: a value left untrimmed by a failed read is
  // trimmed, an empty value reads back absent, line ends and blanks in attributes are normalised.
  // Each takes one more round at most; after them the text must stay the same.
  const qv::String second = rendered(qv::toUtf8(first), options, true);
  const qv::String third = rendered(qv::toUtf8(second), options, true);
  if (rendered(qv::toUtf8(third), options, true) != third) std::abort();
  return 0;
}
