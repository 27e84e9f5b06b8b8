// The kinds of file the import reads: `ImportFileUTI`, the type identifier that names a file's
// kind, and `ImportFileType`, the kind as the reader dispatches on it. The two enumerations number
// their cases differently (the generation-6 cleaner and library swap places).
//
// What callers may rely on:
//  - An ImportFileUTI is made from a string only on an exact, case-sensitive match of one of the
//    eleven raw values.
//  - ImportFileType has the values 0 to 11; any other integer is not a kind. Kinds 1, 3, 5, 8 and
//    11 are one cleaner; every other kind, 0 (unknown) included, is read as a container.
#pragma once

#include <cstdint>
#include <optional>

#include "import/RawValueTable.h"
#include "platform/String.h"

namespace qv {

enum class ImportFileUTI {
  v5cleaner,
  v6cleaner,
  v6database,
  v7database,
  v7cleaner,
  v8database,
  v8library,
  v8cleaner,
  v9database,
  v9library,
  v9cleaner,
};

inline constexpr RawValueTable<ImportFileUTI, 11> importFileUTIRawValues{{
    u"com.ostrevan.quorvane.ccleaner",
    u"com.ostrevan.quorvane.???",
    u"com.ostrevan.quorvane.database6",
    u"com.ostrevan.quorvane.database",
    u"com.ostrevan.quorvane.qvcleaner",
    u"com.ostrevan.quorvane.qv8database",
    u"com.ostrevan.quorvane.qv8library",
    u"com.ostrevan.quorvane.qv8cleaner",
    u"com.ostrevan.quorvane.qv9database",
    u"com.ostrevan.quorvane.qv9library",
    u"com.ostrevan.quorvane.qv9cleaner",
}};

inline constexpr StringView rawValue(ImportFileUTI uti) { return importFileUTIRawValues.rawValue(uti); }
inline constexpr std::optional<ImportFileUTI> importFileUTI(StringView raw) {
  return importFileUTIRawValues.caseFor(raw);
}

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
