// Upgrading an outside cleaner dictionary: any property list converts (format 7, format 6 through
// 7, format 5 through 6 and 7) without crashing, and the result reads as a current cleaner.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "import/QV6Cleaner.h"
#include "import/QV7CleanerImporter.h"
#include "import/V5Upgrader.h"
#include "library/QV9Cleaner.h"
#include "platform/Log.h"
#include "platform/PropertyList.h"

namespace {

void readAsCurrent(const qv::Value::Dictionary& converted) {
  if (qv::CleanerRecordPtr cleaner = qv::QV9Cleaner::makeWithDictionary(&converted, false)) cleaner->coreAction();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  auto read = qv::platform::readPropertyList(std::string_view(reinterpret_cast<const char*>(data), size));
  if (!read || !read.value().isDictionary()) return 0;
  const qv::Value::Dictionary& input = *read.value().dictionary();
  qv::platform::Log::Capture quiet;
  readAsCurrent(qv::QV7CleanerImporter(input).outDictionary());
  const qv::QV7Cleaner seven = qv::QV6Cleaner::makeWithDictionary(input).quorvane7Cleaner();
  readAsCurrent(qv::QV7CleanerImporter(seven.dictionary()).outDictionary());
  const qv::Value::Dictionary six = qv::V5Upgrader::defaultUpgrader().convertV5toV6Format(input);
  readAsCurrent(
      qv::QV7CleanerImporter(qv::QV6Cleaner::makeWithDictionary(six).quorvane7Cleaner().dictionary()).outDictionary());
  return 0;
}
