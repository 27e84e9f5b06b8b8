// The format-8 reader and converter: any property list converts, or is refused, without crashing,
// and every conversion gives a record that the current cleaner reader takes and can build.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "import/QV8CleanerImporter.h"
#include "library/QV9Cleaner.h"
#include "platform/Log.h"
#include "platform/PropertyList.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const qv::Result<qv::Value> read =
      qv::platform::readPropertyList(std::string_view(reinterpret_cast<const char*>(data), size));
  if (!read || !read.value().isDictionary()) return 0;
  qv::platform::Log::Capture quiet;
  const qv::QV8CleanerImporter importer(*read.value().dictionary());
  if (!importer.quorvane8()) return 0;
  const qv::CleanerRecordPtr cleaner = qv::QV9Cleaner::makeWithDictionary(&importer.outDictionary(), false);
  if (!cleaner) std::abort();
  cleaner->coreAction();
  return 0;
}
