// Reading a format-7 cleaner archive: any bytes give a cleaner, no cleaner or an error without
// crashing, and a cleaner that is read writes an archive that reads back to the same bytes.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "import/QV7Cleaner.h"
#include "platform/Log.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const qv::platform::Log::Capture quiet;  // refused classes and versions
  const auto read = qv::QV7Cleaner::unarchive(std::string_view(reinterpret_cast<const char*>(data), size));
  if (!read || !read->has_value()) return 0;
  const auto written = (*read)->archivedData();
  if (!written) std::abort();
  const auto reread = qv::QV7Cleaner::unarchive(*written);
  if (!reread || !reread->has_value()) std::abort();
  const auto rewritten = (*reread)->archivedData();
  if (!rewritten || *rewritten != *written) std::abort();
  return 0;
}
