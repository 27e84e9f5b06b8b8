// DocumentVersions keeps a copy of a user's file before this application first writes over it while
// it runs, so a save that drops information (rich text saved as plain text, a conversion to another
// format) can always be undone by hand from the copy.
//
// What callers may rely on:
//  - `preserveBeforeOverwrite(file)` copies the file (or package folder) to the application-support
//    folder's "Versions" folder as "<name> <yyyy-MM-dd-HHmmss>[ n]<.ext>" the first time it is asked
//    for that file in this process; later calls for the same file do nothing. A name already taken
//    gets a number, so copies never overwrite each other.
//  - Nothing is copied when nothing is at the path yet (the file then written is this process's own,
//    and later calls for it copy nothing). A failed copy is an error, and is retried on the next call.
//  - The folder keeps the kKeptVersions newest copies of a file name (by the time in their names):
//    making a copy removes the oldest of that name and extension beyond them. Copies of another
//    name, and files not named like a copy, stay. Two files of one name in different folders share
//    the bound.
//
// Thread-safe.
#pragma once

#include <cstddef>
#include <filesystem>

#include "platform/Result.h"

namespace qv::editor {

class DocumentVersions {
 public:
  static constexpr size_t kKeptVersions = 10;

  // The copy made, or an empty path when nothing was copied.
  static Result<std::filesystem::path> preserveBeforeOverwrite(const std::filesystem::path& file);
  static std::filesystem::path folder();
};

}  // namespace qv::editor
