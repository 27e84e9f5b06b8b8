/*
 * Splits the chosen items by type into the arrays of a library file, or serialises one cleaner
 * alone. Relative order survives the split: group A, cleaner B, group C gives cleaners [B] and
 * groups [A, C].
 */
#include "library/ExportInfo.h"

#include "library/MyLibrary.h"
#include "platform/PropertyList.h"

namespace qv {

Value::Dictionary libraryExportDictionary(const std::vector<ExportInfo>& items) {
  Value::Array cleaners;
  Value::Array groups;
  for (const ExportInfo& item : items) {
    (item.type == ExportInfo::DataType::cleaner ? cleaners : groups).emplace_back(item.dictionary);
  }
  Value::Dictionary file;
  file.emplace(LibraryKey::version, Value(static_cast<int64_t>(LibraryFormat::quorvane9)));
  file.emplace(LibraryKey::minRequired2, Value(u"9.0"));
  // Both arrays are written even when empty, so an export of groups alone still has a "cleaners"
  // key.
  file.emplace(LibraryKey::cleaners, Value(std::move(cleaners)));
  file.emplace(LibraryKey::groups, Value(std::move(groups)));
  return file;
}

std::optional<std::string> cleanerFileData(const ExportInfo& item) {
  if (item.type != ExportInfo::DataType::cleaner) return std::nullopt;
  return platform::writeBinaryPropertyList(Value(item.dictionary));
}

}  // namespace qv
