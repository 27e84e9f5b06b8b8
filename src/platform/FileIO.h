// Whole-file reads and crash-safe writes.
//
// readFile answers the file's bytes, or nullopt (with `error` set when given) when the file is
// missing, unreadable, not a regular file, or larger than `maxBytes`.
//
// writeFileAtomically leaves either the old file or the complete new one, never a mix: it writes a
// temporary file in the same folder, flushes it to disk, renames it over `path` and flushes the
// folder. The new file keeps the mode of the file it replaces (0644 for a new file). Answers an
// empty error code on success. Thread-safe (distinct temporary names).
#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>

namespace qv::platform {

inline constexpr size_t DefaultMaxFileBytes = size_t{1} << 30;

std::optional<std::string> readFile(const std::filesystem::path& path, std::error_code* error = nullptr,
                                    size_t maxBytes = DefaultMaxFileBytes);

std::error_code writeFileAtomically(const std::filesystem::path& path, std::string_view bytes);

}  // namespace qv::platform
