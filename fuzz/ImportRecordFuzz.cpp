// One record as a single-cleaner file or a database package entry holds it: any property list
// becomes a cleaner row and a group row without crashing, and importing both, asking before each
// replacement, adds at most one cleaner and one group.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "import/QVCleanerImporter.h"
#include "library/MyLibrary.h"
#include "platform/Log.h"
#include "platform/PropertyList.h"

namespace {

// Answers alternately, so both answers are taken.
class AlternatingPrompt final : public qv::ImportReplacePrompt {
 public:
  bool shouldReplace(const qv::ImportReplaceAlert&) override { return answer_ = !answer_; }

 private:
  bool answer_ = false;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const qv::Result<qv::Value> read =
      qv::platform::readPropertyList(std::string_view(reinterpret_cast<const char*>(data), size));
  if (!read || !read.value().isDictionary()) return 0;
  qv::platform::Log::Capture quiet;
  auto library = std::make_shared<qv::MyLibrary>(std::nullopt);
  qv::QVCleanerImporter importer(library);
  const qv::Value::Dictionary& record = *read.value().dictionary();
  const qv::ImportItemPtr cleaner = importer.helper().importRecordForCleaner(record);
  const qv::ImportItemPtr group = importer.helper().importRecordForGroup(record);
  AlternatingPrompt prompt;
  // Twice, so the second run meets what the first added.
  for (int run = 0; run < 2; ++run) importer.importItems({cleaner, group}, false, &prompt);
  if (library->cleaners().items().size() > 1 || library->groups().items().size() > 1) std::abort();
  if (const auto imported = library->cleaner(cleaner->uuid)) imported->coreAction();
  return 0;
}
