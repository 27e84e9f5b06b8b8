/*
 * Puts a rule about undeclared extensions in front of the type registry, and shares one extension
 * reader between that rule and the lowered form.
 */
#include "client/FileType.h"

#include "platform/CaseMapping.h"
#include "platform/TypeRegistry.h"

namespace qv {

using platform::TypeRegistry;

namespace {

String extensionOf(const std::filesystem::path& path) {
  const std::string extension = path.extension().string();  // ".log"; "." for "a."; empty for ".profile"
  return extension.size() > 1 ? fromUtf8(std::string_view(extension).substr(1)) : String();
}

}  // namespace

Result<String> fileTypeOf(const std::filesystem::path& path) {
  std::error_code error;
  const String extension = extensionOf(path);
  // Only regular files take this branch: a folder "build.v2" or a missing path goes on to the
  // registry for its answer or error.
  if (!extension.empty() && std::filesystem::is_regular_file(path, error) &&
      !TypeRegistry::typeForFilenameExtension(extension, false)) {
    return String(platform::kUTTypeData);
  }
  return TypeRegistry::typeOfFile(path);
}

String loweredExtensionOf(const std::filesystem::path& path) { return platform::lowercase(extensionOf(path)); }

}  // namespace qv
