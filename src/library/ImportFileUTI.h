// The type identifiers of library and cleaner files of every generation: what the export writes (the
// last two) and what the import reads.
//
// What callers may rely on: an ImportFileUTI is made from a string only on an exact, case-sensitive
// match of one of the eleven raw values.
#pragma once

#include <optional>

#include "helpers/RawValueTable.h"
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

}  // namespace qv
