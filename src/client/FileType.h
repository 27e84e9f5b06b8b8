// The type identifier the file cleaner and the collector give a file or folder: the type registry's
// answer (TypeRegistry::typeOfFile), except that a file whose extension the registry does not
// declare is "public.data", whatever it holds. The platform names such a file by its extension
// alone, so "notes.log" is plain text only where a caller adds "log" to its extensions. A file
// without an extension keeps the registry's look at its contents.
//
// An error when nothing is at the path or it cannot be examined. Cost: one stat, and a read of at
// most 64 KiB for a file without a declared extension.
#pragma once

#include <filesystem>

#include "platform/Result.h"
#include "platform/String.h"

namespace qv {

Result<String> fileTypeOf(const std::filesystem::path& path);

// The name's extension without its dot, in lower case: "TXT" for "a.TXT" gives "txt"; a name
// starting with its only dot (".profile") or ending in a dot has none (empty).
String loweredExtensionOf(const std::filesystem::path& path);

}  // namespace qv
