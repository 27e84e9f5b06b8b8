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

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <utility>
#include <vector>

namespace qv::platform {

inline constexpr size_t DefaultMaxFileBytes = size_t{1} << 30;

std::optional<std::string> readFile(const std::filesystem::path& path, std::error_code* error = nullptr,
                                    size_t maxBytes = DefaultMaxFileBytes);

std::error_code writeFileAtomically(const std::filesystem::path& path, std::string_view bytes);

// AtomicFileBatch replaces many files with the guarantees of writeFileAtomically, sharing the
// flushes: `stage` writes a file's new bytes to a temporary beside it (the file itself stays as it
// is); `commit` flushes every temporary with one sync of each file system involved, renames them
// over their files in staging order and flushes each folder once. So a crash before the renames
// leaves every file as it was, and after, each file is old or new, never a mix. Temporaries that
// were not committed are removed when the batch goes. Staging the same file twice is allowed: the
// later bytes win, as if written one after the other.
//
// Cost: a commit syncs whole file systems, so it is meant for many small files at once, where one
// sync is far cheaper than one per file. Not thread-safe.
class AtomicFileBatch {
 public:
  AtomicFileBatch();
  ~AtomicFileBatch();
  AtomicFileBatch(const AtomicFileBatch&) = delete;
  AtomicFileBatch& operator=(const AtomicFileBatch&) = delete;

  // An empty error code when the temporary is written; the write is then the next entry.
  std::error_code stage(const std::filesystem::path& path, std::string_view bytes);
  size_t size() const { return staged_.size(); }
  // Whether a staged write will replace the file `path` leads to.
  bool replaces(const std::filesystem::path& path) const;
  // The outcome of each staged write, in staging order; the batch is empty afterwards.
  std::vector<std::error_code> commit();

 private:
  struct Staged {
    std::filesystem::path file;  // the temporary
    std::filesystem::path target;
    std::filesystem::path folder;
    std::optional<std::pair<uint64_t, uint64_t>> identity;  // device and inode of the file replaced
  };
  std::vector<Staged> staged_;
};

// Deletes the temporaries writeFileAtomically(path) leaves and nothing else (other names, folders
// and links stay). REQUIRES: the caller holds FileLock(path). Answers the first failure, if any.
std::error_code removeStaleTemporaries(const std::filesystem::path& path);

// For files that take no lock (a user's documents): deletes the temporaries of writeFileAtomically
// and of a package write (Rtfd.h), ".<name>." and six letters or digits beside the file, that have
// not changed for `minimumAge`. A live writer keeps changing its temporary until it renames it,
// so only a dead writer's are that old. Other names and links stay. Answers the first failure.
std::error_code removeAbandonedTemporaries(const std::filesystem::path& path, std::chrono::seconds minimumAge);

// An empty error code when the process may replace the file `path` leads to: nothing is there
// yet, or the kernel lets the effective user write it (errc::permission_denied when not, as for a
// read-only file; root may write any). A rename over a file needs only its folder's permission;
// this is the check that keeps a file its user made read-only as it is.
std::error_code checkReplaceable(const std::filesystem::path& path);

// One try at making a file or folder of a chosen name: made, the name is taken already, or failed.
enum class NameAttempt { made, nameTaken, failed };

// Makes "<stem><extension>", else "<stem> 2<extension>", "<stem> 3<extension>", ... in `folder`,
// at most `attempts` names: `make` creates the path it is given exclusively (answering nameTaken
// when something stands there already), so two makers never take one name and nothing is written
// over. Answers the path made; nothing when `make` failed or no name was free.
std::optional<std::filesystem::path> makeUniquelyNamed(const std::filesystem::path& folder, const std::string& stem,
                                                       const std::string& extension,
                                                       const std::function<NameAttempt(const std::filesystem::path&)>& make,
                                                       int attempts = 10000);

// The local time as "2026-12-27-224501": the moment in the names of backups and kept versions.
std::string localFileTimestamp();

// "file://" and the path as it stands (not percent-encoded): how log lines show a file's address.
std::string fileURLText(const std::filesystem::path& path);

// The file `path` leads to after following symbolic links (relative ones from the link's folder),
// also when the last target does not exist yet; `path` itself when it is not a link. A chain of
// more than 40 links sets `error` to ELOOP.
std::filesystem::path followLinks(const std::filesystem::path& path, std::error_code& error);

}  // namespace qv::platform
