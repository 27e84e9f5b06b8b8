#include "platform/SharedLibrary.h"

#include <dlfcn.h>

namespace qv::platform {

Result<SharedLibrary> SharedLibrary::open(const std::string& fileName) {
  // Never closed: the library's functions and data may be held anywhere until the process ends.
  void* handle = dlopen(fileName.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (handle == nullptr) {
    const char* reason = dlerror();
    return Error{"Cannot load " + fileName + ": " + (reason ? reason : "unknown error")};
  }
  return SharedLibrary(handle, fileName);
}

void* SharedLibrary::symbol(const char* name) const { return dlsym(handle_, name); }

}  // namespace qv::platform
