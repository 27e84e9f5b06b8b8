// Reading a generation-6 library archive for import: any bytes give records or an error without
// crashing, and every record becomes an import row whose conversion finishes.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "import/QV6LibraryArchive.h"
#include "import/QVCleanerImporter.h"
#include "platform/Log.h"

namespace {

class TokensAsNames final : public qv::TokenNameLookup {
 public:
  qv::String nameFor(const qv::String& token) const override { return token; }
  qv::String tokenFor(const qv::String& name) const override { return name; }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  qv::platform::Log::Capture quiet;
  const qv::Result<qv::QV6LibraryArchive> library =
      qv::QV6LibraryArchive::read(std::string_view(reinterpret_cast<const char*>(data), size));
  if (!library) return 0;
  const qv::QVCleanerImporterHelper helper;
  for (const qv::Value::Dictionary& cleaner : library->cleaners) helper.importRecordForCleaner(cleaner);
  for (const qv::Value::Dictionary& group : library->groups) {
    const qv::ImportItemPtr row = helper.importRecordForGroup(group);
    qv::QVCleanerImporter::makeGroup(&*row->convertedDict, {}, TokensAsNames());
  }
  return 0;
}
