// SharedLibrary opens an installed shared library at run time, so that a program pays for loading
// it only when a feature that needs it is first used.
//
// What callers may rely on:
//  - `open` loads the library by its file name (a soname such as "libnotify.so.4", found the way
//    the dynamic loader finds its own dependencies) with every symbol bound at once and none made
//    visible to other libraries. A library that cannot be loaded gives an error naming it and
//    saying why.
//  - The library stays loaded for the rest of the process: what it gave out (functions, objects
//    and the callbacks it holds) never dangles.
//  - `resolve` looks a function up by name with the type its header gives it, so that a table of
//    them can be filled at once and a wrong or older library refused as a whole, not at a call.
// Thread-safe.
#pragma once

#include <string>

#include "platform/Result.h"

namespace qv::platform {

class SharedLibrary {
 public:
  static Result<SharedLibrary> open(const std::string& fileName);

  // The address of the symbol `name`, or nullptr when the library has none.
  void* symbol(const char* name) const;

  // Sets `function` to the library's function `name`; an error naming both when it has none.
  // REQUIRES: Function is the function's own type, as the library's header declares it.
  template <typename Function>
  Result<void> resolve(Function*& function, const char* name) const {
    function = reinterpret_cast<Function*>(symbol(name));
    if (function == nullptr) return Error{fileName_ + " has no function " + name};
    return {};
  }

  const std::string& fileName() const { return fileName_; }

 private:
  SharedLibrary(void* handle, std::string fileName) : handle_(handle), fileName_(std::move(fileName)) {}

  void* handle_;
  std::string fileName_;
};

}  // namespace qv::platform
