// The autosave folder as a crash (or anyone with the user's rights) may have left it: any folder
// (FuzzFolder.h entries) gives the records it can read, without crashing, and reading it again
// gives the same records.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "FuzzFolder.h"
#include "FuzzFonts.h"
#include "editor/document/AutosaveRecords.h"
#include "platform/Log.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const qv::fuzz::FuzzFolder scratch;
  qv::fuzz::installKnownFonts();
  qv::platform::Log::Capture quiet;
  const auto folder = scratch.root() / "Autosave Information";
  scratch.layOut(folder, std::string_view(reinterpret_cast<const char*>(data), size));
  qv::editor::AutosaveRecords records(folder);
  const auto first = records.recoverable();
  const auto second = records.recoverable();
  if (first.size() != second.size()) std::abort();
  for (size_t i = 0; i < first.size(); ++i) {
    if (first[i].identifier != second[i].identifier || first[i].fileType != second[i].fileType) std::abort();
  }
  return 0;
}
