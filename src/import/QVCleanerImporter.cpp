/*
 * Answers questions about import and export types from the table of import type identifiers. A
 * file's path is first turned into a type identifier by the registry, then matched against the
 * table to give its kind; a failure at either stage ends as unknown.
 */
#include "import/QVCleanerImporter.h"

#include "platform/TypeRegistry.h"

namespace qv {

std::vector<String> QVCleanerImporter::allowedImportFileTypes() {
  std::vector<String> types;
  for (std::size_t index = 0; index < importFileUTIRawValues.size(); ++index) {
    // The index is cast straight to the enum, so its cases must run from 0 without gaps, in the
    // table's order.
    types.emplace_back(rawValue(static_cast<ImportFileUTI>(index)));
  }
  return types;
}

std::vector<String> QVCleanerImporter::allowedExportTypes() { return {String(rawValue(ImportFileUTI::v9cleaner))}; }

std::vector<String> QVCleanerImporter::allowedExportLibraryTypes() {
  return {String(rawValue(ImportFileUTI::v9library))};
}

ImportFileType QVCleanerImporter::fileTypeFrom(const std::filesystem::path& file) {
  const Result<String> type = platform::TypeRegistry::typeOfFile(file);
  return type ? fileTypeForTypeIdentifier(type.value()) : ImportFileType::unknown;
}

ImportFileType QVCleanerImporter::fileTypeForTypeIdentifier(StringView type) {
  // A type that merely conforms to an import type is refused here, before conformance is tried.
  if (!importFileUTI(type)) return ImportFileType::unknown;
  for (std::size_t index = 0; index < importFileUTIRawValues.size(); ++index) {
    const auto uti = static_cast<ImportFileUTI>(index);
    // The first match wins, so the order of the cases matters when one import type conforms to
    // another.
    if (platform::TypeRegistry::conformsTo(type, rawValue(uti))) return importFileType(uti);
  }
  return ImportFileType::unknown;
}

bool QVCleanerImporter::isContainerType(ImportFileType type) {
  switch (type) {
    case ImportFileType::v5cleaner:
    case ImportFileType::v6cleaner:
    case ImportFileType::v7cleaner:
    case ImportFileType::v8cleaner:
    case ImportFileType::v9cleaner:
      return false;
    // Unknown also lands here and counts as a container, so callers that care must test for it
    // separately.
    default:
      return true;
  }
}

bool QVCleanerImporter::isValidWithFile(const std::filesystem::path& file) {
  return fileTypeFrom(file) != ImportFileType::unknown;
}

}  // namespace qv
