// What an export writes: one record per chosen cleaner or group (`ExportInfo`) and the two export
// file forms.
//
// Cleaner file: the cleaner's dictionary (QV9Cleaner::dictionary) as a binary property list, and
// nothing else; extension "quorvane9cleaner".
// Library export file: a binary property list {"version": 2, "min-required": "9.0", "cleaners":
// [cleaner dictionary...], "groups": [rich group dictionary...]}, each array in the order of the
// chosen items; extension "quorvane9library". Unlike the library file itself, the minimum-version
// key has a hyphen and the items are plain arrays at the top level.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "library/ImportFileUTI.h"
#include "platform/String.h"
#include "platform/Value.h"

namespace qv {

struct ExportInfo {
  enum class DataType : int64_t { group = 0, cleaner = 1 };

  String name;  // becomes the file name, or the suggested one
  DataType type = DataType::group;
  // A cleaner's dictionary, or a group's dictionary with its rich item list.
  Value::Dictionary dictionary;
};

// The library export dictionary of `items`: the cleaners' dictionaries in order, then the groups'.
Value::Dictionary libraryExportDictionary(const std::vector<ExportInfo>& items);

// The bytes of a cleaner file for `item`; none for a group, which has no file of its own.
std::optional<std::string> cleanerFileData(const ExportInfo& item);

}  // namespace qv
