// LibraryLocation finds and prepares the folder of the user's library:
// "<Application Support>/quorvane9.quorvane9data/main0090.quorvane9Lib".
//
// `prepare`, in this order:
//  1. Moves a library of the older layout out of the way: when "quorvane9.quorvane9data" is a plain
//     file (that layout kept the whole library in it), it is renamed "quorvane9.quorvane9Lib" in the
//     same folder (on failure, the reason is printed and the file stays).
//  2. Creates the library folder with its parents (an existing one is fine).
//  3. Moves "quorvane9.quorvane9Lib" into the folder as "main0090.quorvane9Lib", unless that file
//     already exists. So a migration that was interrupted after step 1 is finished by the next
//     call, and the older file's bytes become the library file, never a second copy of it.
//  A failure in 2 or 3 prints "Error creating database file: " and the reason, and the answer is
//  not `ready`. Without an Application Support folder it prints
//  "fileInApplicationSupportDirectory:quorvane9.quorvane9data failed!" and answers none.
// Repeating `prepare` changes nothing more. Main thread only (one process owns the library).
#pragma once

#include <filesystem>
#include <optional>

#include "platform/String.h"

namespace qv {

class LibraryLocation {
 public:
  static constexpr std::string_view containerName = "quorvane9.quorvane9data";
  static constexpr std::string_view mainDBFileName = "main0090.quorvane9Lib";
  static constexpr std::string_view legacyFileName = "quorvane9.quorvane9Lib";

  struct Prepared {
    std::filesystem::path folder;
    std::filesystem::path file;  // the library file inside `folder`
    bool ready = false;          // the folder exists and nothing of the older layout is in the way
  };

  static std::optional<Prepared> prepare();
};

}  // namespace qv
