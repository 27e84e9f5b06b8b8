// The RTFD package reader: never crashes on any folder (FuzzFolder.h), links that lead out
// included, and reads back what the writer makes of any document it read.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "FuzzFolder.h"
#include "FuzzFonts.h"
#include "platform/Rtfd.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using qv::platform::Rtfd;
  qv::fuzz::installKnownFonts();
  static const qv::fuzz::FuzzFolder scratch;
  const auto package = scratch.root() / "read.rtfd";
  scratch.layOut(package, std::string_view(reinterpret_cast<const char*>(data), size));
  auto document = Rtfd::readFolder(package);
  if (!document) return 0;
  const auto written = scratch.root() / "written.rtfd";
  if (!Rtfd::writeFolder(written, document->text, document->attributes)) std::abort();
  if (!Rtfd::readFolder(written)) std::abort();
  return 0;
}
