// Reading an import folder database or a cleaner file: any folder (FuzzFolder.h) or bytes give
// some rows (perhaps none) without crashing, and importing every row adds what converts to a
// library without a file. The first byte picks the kind by its extension; the rest is the file, or
// the entries of the folder.
#include <array>
#include <cstddef>
#include <cstdint>
#include <fstream>
#include <memory>
#include <string_view>

#include "FuzzFolder.h"
#include "import/ImportFileContainer.h"
#include "import/QVCleanerImporter.h"
#include "library/MyLibrary.h"
#include "platform/Log.h"

namespace {

struct Kind {
  const char* extension;
  bool folder;
};

constexpr std::array<Kind, 8> kinds{{{"ccleaner", false},
                                     {"qvcleaner", false},
                                     {"quorvane8cleaner", false},
                                     {"quorvane9cleaner", false},
                                     {"qvDatabase", true},
                                     {"quorvanedata", true},
                                     {"quorvane8data", true},
                                     {"quorvane9data", true}}};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const qv::fuzz::FuzzFolder scratch;
  if (size == 0) return 0;
  qv::platform::Log::Capture quiet;
  const Kind& kind = kinds[data[0] % kinds.size()];
  const std::string_view rest(reinterpret_cast<const char*>(data) + 1, size - 1);
  const auto file = scratch.root() / (std::string("import.") + kind.extension);
  if (kind.folder) {
    scratch.layOut(file, rest);
  } else {
    std::filesystem::remove_all(file);
    std::ofstream(file, std::ios::binary).write(rest.data(), static_cast<std::streamsize>(rest.size()));
  }
  auto library = std::make_shared<qv::MyLibrary>(std::nullopt);
  qv::QVCleanerImporter importer(library);
  const qv::ImportFileContainerPtr container = importer.readFrom(file);
  container->children();
  importer.importItems(container->flatList(), true, nullptr);
  for (const qv::EditorNavItem& item : library->navItems(qv::LibraryItemType::cleaner)) {
    if (const auto cleaner = library->cleaner(item.uuid)) cleaner->coreAction();
  }
  return 0;
}
