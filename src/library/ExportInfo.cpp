#include "library/ExportInfo.h"

#include <array>

#include "library/MyLibrary.h"
#include "platform/PropertyList.h"

namespace qv {

namespace {

constexpr std::array<StringView, 11> RawValues = {
    u"com.ostrevan.quorvane.ccleaner",   u"com.ostrevan.quorvane.???",        u"com.ostrevan.quorvane.database6",
    u"com.ostrevan.quorvane.database",   u"com.ostrevan.quorvane.qvcleaner",  u"com.ostrevan.quorvane.qv8database",
    u"com.ostrevan.quorvane.qv8library", u"com.ostrevan.quorvane.qv8cleaner", u"com.ostrevan.quorvane.qv9database",
    u"com.ostrevan.quorvane.qv9library", u"com.ostrevan.quorvane.qv9cleaner",
};

}  // namespace

StringView rawValue(ImportFileUTI type) { return RawValues[static_cast<size_t>(type)]; }

std::optional<ImportFileUTI> importFileUTI(StringView identifier) {
  for (size_t index = 0; index < RawValues.size(); ++index) {
    if (RawValues[index] == identifier) return static_cast<ImportFileUTI>(index);
  }
  return std::nullopt;
}

Value::Dictionary libraryExportDictionary(const std::vector<ExportInfo>& items) {
  Value::Array cleaners;
  Value::Array groups;
  for (const ExportInfo& item : items) {
    (item.type == ExportInfo::DataType::cleaner ? cleaners : groups).emplace_back(item.dictionary);
  }
  Value::Dictionary file;
  file.emplace(LibraryKey::version, Value(static_cast<int64_t>(LibraryFormat::quorvane9)));
  file.emplace(LibraryKey::minRequired2, Value(u"9.0"));
  file.emplace(LibraryKey::cleaners, Value(std::move(cleaners)));
  file.emplace(LibraryKey::groups, Value(std::move(groups)));
  return file;
}

std::optional<std::string> cleanerFileData(const ExportInfo& item) {
  if (item.type != ExportInfo::DataType::cleaner) return std::nullopt;
  return platform::writeBinaryPropertyList(Value(item.dictionary));
}

}  // namespace qv
