// Loading a library file: any bytes load (perhaps nothing) without crashing, and so does building
// every loaded cleaner's actions, which a load leaves in the file's bytes. The library lives in
// a private data folder that is emptied after every input, so kept-aside copies do not pile up.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "library/MyLibrary.h"
#include "platform/Log.h"

namespace {

std::filesystem::path dataHome;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  char pattern[] = "/tmp/qv-fuzz-XXXXXX";
  if (mkdtemp(pattern) == nullptr) std::abort();
  dataHome = pattern;
  setenv("XDG_DATA_HOME", pattern, 1);
  setenv("XDG_CONFIG_HOME", pattern, 1);
  std::atexit([] { std::filesystem::remove_all(dataHome); });
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const auto file = dataHome / "main0090.quorvane9Lib";
  std::ofstream(file, std::ios::binary | std::ios::trunc).write(reinterpret_cast<const char*>(data), size);
  {
    qv::platform::Log::Capture quiet;
    qv::MyLibrary library(file);
    library.load();
    for (const qv::EditorNavItem& item : library.navItems(qv::LibraryItemType::cleaner))
      if (const auto cleaner = library.cleaner(item.uuid)) cleaner->coreAction();
  }
  for (const auto& entry : std::filesystem::directory_iterator(dataHome)) std::filesystem::remove_all(entry.path());
  return 0;
}
