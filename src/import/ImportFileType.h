// The kinds of file the import reads: `ImportFileType`, the kind as the reader dispatches on it,
// beside `ImportFileUTI` (library/ImportFileUTI.h), the type identifier that names a file's kind.
// The two enumerations number their cases differently (the generation-6 cleaner and library swap
// places).
//
// What callers may rely on:
//  - ImportFileType has the values 0 to 11; any other integer is not a kind. Kinds 1, 3, 5, 8 and
//    11 are one cleaner; every other kind, 0 (unknown) included, is read as a container.
#pragma once

#include <cstdint>
#include <optional>

#include "library/ImportFileUTI.h"
#include "platform/String.h"

namespace qv {

enum class ImportFileType : int {
  unknown = 0,
  v5cleaner = 1,
  v6database = 2,
  v6cleaner = 3,
  v7database = 4,
  v7cleaner = 5,
  v8database = 6,
  v8library = 7,
  v8cleaner = 8,
  v9database = 9,
  v9library = 10,
  v9cleaner = 11,
};

// The kind numbered `raw`; none outside 0...11.
std::optional<ImportFileType> importFileType(int64_t raw);

// The kind of a file whose type identifier is `uti`.
ImportFileType importFileType(ImportFileUTI uti);

}  // namespace qv
