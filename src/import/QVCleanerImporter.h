// QVCleanerImporter answers what the import needs to know about a file before reading it: its
// kind, whether that kind holds many records, and which types the open and save panels offer.
//
// What callers may rely on:
//  - A file's kind comes from the type the type registry gives it (platform/TypeRegistry.h), never
//    from its contents beyond what the registry looks at. Every failure (nothing at the path, a
//    type that is not one of the eleven import types) gives ImportFileType::unknown.
//  - The type lists are built afresh on each call.
//
// Thread-safe (the registry is); each question costs a file status lookup at most.
#pragma once

#include <filesystem>
#include <vector>

#include "import/ImportFileType.h"
#include "platform/String.h"

namespace qv {

class QVCleanerImporter {
 public:
  // The eleven import type identifiers in ImportFileUTI's order.
  static std::vector<String> allowedImportFileTypes();
  // "com.ostrevan.quorvane.qv9cleaner".
  static std::vector<String> allowedExportTypes();
  // "com.ostrevan.quorvane.qv9library".
  static std::vector<String> allowedExportLibraryTypes();

  static ImportFileType fileTypeFrom(const std::filesystem::path& file);
  // The kind of a file whose type identifier is `type`: the first import type, in ImportFileUTI's
  // order, that `type` conforms to, provided `type` is itself one of them.
  static ImportFileType fileTypeForTypeIdentifier(StringView type);
  // False for the one-cleaner kinds 1, 3, 5, 8 and 11; true for every other kind, 0 included.
  static bool isContainerType(ImportFileType type);
  static bool isValidWithFile(const std::filesystem::path& file);
};

}  // namespace qv
