/*
 * Converts raw numbers and type identifiers to the import's file kinds.
 */
#include "import/ImportFileType.h"

namespace qv {

std::optional<ImportFileType> importFileType(int64_t raw) {
  // The upper bound is the last kind, so a kind added after it must replace it here.
  if (raw < 0 || raw > static_cast<int64_t>(ImportFileType::v9cleaner)) return std::nullopt;
  return static_cast<ImportFileType>(raw);
}

ImportFileType importFileType(ImportFileUTI uti) {
  // Cases are matched by name because the numbers differ: v6cleaner is 1 among the identifiers,
  // and casting that would give v5cleaner.
  switch (uti) {
    case ImportFileUTI::v5cleaner: return ImportFileType::v5cleaner;
    case ImportFileUTI::v6cleaner: return ImportFileType::v6cleaner;
    case ImportFileUTI::v6database: return ImportFileType::v6database;
    case ImportFileUTI::v7database: return ImportFileType::v7database;
    case ImportFileUTI::v7cleaner: return ImportFileType::v7cleaner;
    case ImportFileUTI::v8database: return ImportFileType::v8database;
    case ImportFileUTI::v8library: return ImportFileType::v8library;
    case ImportFileUTI::v8cleaner: return ImportFileType::v8cleaner;
    case ImportFileUTI::v9database: return ImportFileType::v9database;
    case ImportFileUTI::v9library: return ImportFileType::v9library;
    case ImportFileUTI::v9cleaner: return ImportFileType::v9cleaner;
  }
  return ImportFileType::unknown;
}

}  // namespace qv
