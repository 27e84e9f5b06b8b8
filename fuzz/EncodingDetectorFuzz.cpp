// Detection of an encoding for any bytes: never crashes, and reading a plain-text document with
// "Automatic" then writing it back never fails for a text that was read.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "platform/EncodingDetector.h"
#include "platform/PlainTextDocument.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace qv::platform;
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  EncodingDetector::detect(bytes);
  qv::Result<PlainTextDocument> document = PlainTextDocument::read(bytes, TextEncodings::NoEncoding);
  if (document && !document->write()) std::abort();
  return 0;
}
