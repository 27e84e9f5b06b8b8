// Reading a library file of generation 8 or 9 for import and importing all of it: any bytes give
// some rows (perhaps none) without crashing, every row's record converts or is refused, and the
// run adds the records that convert to a library without a file.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "import/QVCleanerImporter.h"
#include "library/MyLibrary.h"
#include "platform/Log.h"

namespace {

std::filesystem::path folder;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  char pattern[] = "/tmp/qv-fuzz-XXXXXX";
  if (mkdtemp(pattern) == nullptr) std::abort();
  folder = pattern;
  std::atexit([] { std::filesystem::remove_all(folder); });
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  qv::platform::Log::Capture quiet;
  // The length picks the generation, so that one corpus reaches both version checks.
  const bool generation8 = size % 2 != 0;
  const auto file = folder / (generation8 ? "import.quorvane8library" : "import.quorvane9library");
  std::ofstream(file, std::ios::binary | std::ios::trunc).write(reinterpret_cast<const char*>(data), size);
  auto library = std::make_shared<qv::MyLibrary>(std::nullopt);
  qv::QVCleanerImporter importer(library);
  const qv::ImportFileContainerPtr container = importer.readFrom(file);
  importer.importItems(container->flatList(), true, nullptr);
  for (const qv::EditorNavItem& item : library->navItems(qv::LibraryItemType::cleaner)) {
    if (const auto cleaner = library->cleaner(item.uuid)) cleaner->coreAction();
  }
  std::filesystem::remove(file);
  return 0;
}
