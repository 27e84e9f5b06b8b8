// Whole-file reads and crash-safe writes.
//
// readFile answers the file's bytes, or nullopt (with `error` set when given) when the file is
// missing, unreadable, not a regular file (is_a_directory for a folder, else invalid_argument), or
// larger than `maxBytes`.
//
// writeFileAtomically leaves either the old file or the complete new one, never a mix: it writes a
// temporary file ".<name>.XXXXXX" in the same folder, flushes it to disk, renames it over the file
// and flushes the folder. When `path` is a symbolic link, the file it leads to is replaced and the
// link stays. The new file keeps the mode of the file it replaces (0644 for a new file). Answers
// an empty error code on success. Thread-safe (distinct temporary names).
//
// A process killed inside writeFileAtomically leaves its temporary file behind;
// removeStaleTemporaries deletes those of one file. It cannot tell a dead writer's temporary from a
// live one's, so the caller must hold the file's FileLock, and every writer of the file must hold
// it while it writes.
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

// Deletes the temporaries writeFileAtomically(path) leaves and nothing else (other names, folders
// and links stay). REQUIRES: the caller holds FileLock(path). Answers the first failure, if any.
std::error_code removeStaleTemporaries(const std::filesystem::path& path);

// "file://" and the path as it stands (not percent-encoded): how log lines show a file's address.
std::string fileURLText(const std::filesystem::path& path);

// The file `path` leads to after following symbolic links (relative ones from the link's folder),
// also when the last target does not exist yet; `path` itself when it is not a link. A chain of
// more than 40 links sets `error` to ELOOP.
std::filesystem::path followLinks(const std::filesystem::path& path, std::error_code& error);

}  // namespace qv::platform
