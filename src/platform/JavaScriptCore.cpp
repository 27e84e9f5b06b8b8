/*
 * Fills a table of function pointers by name from a shared library, stopping at the first name
 * that does not resolve, and keeps one result per process.
 */
#include "platform/JavaScriptCore.h"

#include "platform/SharedLibrary.h"

namespace qv::platform {

Result<JavaScriptCore> JavaScriptCore::open(const std::string& fileName) {
  Result<SharedLibrary> library = SharedLibrary::open(fileName);
  if (!library) return library.error();
  JavaScriptCore table;
#define QV_JAVASCRIPTCORE_RESOLVE(name) \
  if (Result<void> found = library.value().resolve(table.name, #name); !found) return found.error();
  QV_JAVASCRIPTCORE_FUNCTIONS(QV_JAVASCRIPTCORE_RESOLVE)
  QV_JAVASCRIPTCORE_RESOLVE(JSContextGroupSetExecutionTimeLimit)
#undef QV_JAVASCRIPTCORE_RESOLVE
  return table;
}

const Result<JavaScriptCore>& JavaScriptCore::shared() {
  // Initialized once even when threads race; an error is kept as well and not retried.
  static const Result<JavaScriptCore> table = open(FileName);
  return table;
}

}  // namespace qv::platform
