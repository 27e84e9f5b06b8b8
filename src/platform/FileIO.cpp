/*
 * Reads whole files under a size limit and replaces files by writing a temporary beside the target
 * and renaming it over the target. Symbolic links are followed first, so a rename replaces the
 * file at the end of the chain and leaves the link in place. A single write flushes its data,
 * renames and then flushes the folder; a batch stages many temporaries and does the same steps for
 * all of them in commit(). The clean-up functions find leftovers by the name pattern that the
 * writer uses, so both sides share temporaryPrefix().
 */
#include "platform/FileIO.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <ctime>
#include <functional>

namespace qv::platform {

namespace {

// Call it directly after the failed call, as any later system call, even a close, may change
// errno.
std::error_code lastError() {
  return {errno, std::generic_category()};
}

// Closes the descriptor when the scope ends.
struct Descriptor {
  // Negative means that nothing is held. Code that closes the descriptor itself must set it back
  // to -1.
  int fd = -1;
  ~Descriptor() {
    if (fd >= 0) ::close(fd);
  }
};

// write may take only part of the data: of 10 bytes it may accept 4, and the loop goes on with the
// other 6. An interrupted call is repeated. On false, errno still holds the reason for the caller.
bool writeAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    ssize_t written = ::write(fd, bytes.data(), bytes.size());
    if (written < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    bytes.remove_prefix(static_cast<size_t>(written));
  }
  return true;
}

// writeFileAtomically's temporaries are this prefix and mkostemp's six letters and digits.
std::string temporaryPrefix(const std::filesystem::path& target) {
  // For "notes.txt" this gives ".notes.txt.", and a temporary is then called something like
  // ".notes.txt.Ab3xZ9".
  const std::string name = target.filename().string();
  std::string prefix;
  prefix.reserve(name.size() + 2);
  prefix.push_back('.');
  prefix.append(name);
  prefix.push_back('.');
  return prefix;
}

// Length, prefix and the six last characters must all fit, so ".notes.txt.bak" is not taken for a
// temporary of "notes.txt".
bool isTemporaryName(std::string_view name, std::string_view prefix) {
  constexpr size_t UniqueLength = 6;
  if (name.size() != prefix.size() + UniqueLength || !name.starts_with(prefix)) return false;
  return std::all_of(name.begin() + static_cast<std::ptrdiff_t>(prefix.size()), name.end(),
                     [](char c) { return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); });
}

}  // namespace

std::optional<std::string> readFile(const std::filesystem::path& path, std::error_code* error,
                                    size_t maxBytes) {
  std::error_code ignored;
  // Lets the rest of the function report errors without asking each time whether the caller wants
  // them.
  std::error_code& result = error ? *error : ignored;
  result.clear();
  Descriptor file{::open(path.c_str(), O_RDONLY | O_CLOEXEC)};
  struct stat status;
  // The open descriptor is examined, not the path, so the checks apply to the very file that is
  // read even if the name is replaced meanwhile.
  if (file.fd < 0 || ::fstat(file.fd, &status) != 0) {
    result = lastError();
    return std::nullopt;
  }
  if (!S_ISREG(status.st_mode)) {
    result = std::make_error_code(S_ISDIR(status.st_mode) ? std::errc::is_a_directory : std::errc::invalid_argument);
    return std::nullopt;
  }
  // Refuses an oversized file before reading any of it. A file of exactly maxBytes is accepted.
  if (static_cast<uint64_t>(status.st_size) > maxBytes) {
    result = std::make_error_code(std::errc::file_too_large);
    return std::nullopt;
  }
  std::string bytes;
  char buffer[65536];
  for (;;) {
    ssize_t got = ::read(file.fd, buffer, sizeof buffer);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) {
      result = lastError();
      return std::nullopt;
    }
    if (got == 0) break;
    if (bytes.size() + static_cast<size_t>(got) > maxBytes) {  // the file grew while we read it
      result = std::make_error_code(std::errc::file_too_large);
      return std::nullopt;
    }
    bytes.append(buffer, static_cast<size_t>(got));
  }
  return bytes;
}

std::string fileURLText(const std::filesystem::path& path) { return "file://" + path.string(); }

// Follows the chain by hand to the final path, which need not exist: a link to a missing file
// gives the place where that file would be created. On too many links it sets the error and
// returns the path it was given.
std::filesystem::path followLinks(const std::filesystem::path& path, std::error_code& error) {
  constexpr int MaxLinks = 40;  // the kernel's own limit
  error.clear();
  std::filesystem::path file = path;
  // Forty links are allowed: the first 40 rounds follow them and round 41 finds that the result is
  // no link. A chain of 41 ends in the error.
  for (int links = 0; links <= MaxLinks; ++links) {
    std::error_code notALink;
    std::filesystem::path target = std::filesystem::read_symlink(file, notALink);
    if (notALink) return file;
    // A relative target counts from the folder of the link, not from the working directory:
    // /a/link pointing to ../b/f gives /a/../b/f.
    file = target.is_absolute() ? target : file.parent_path() / target;
  }
  error = std::make_error_code(std::errc::too_many_symbolic_link_levels);
  return path;
}

namespace {

// A complete temporary beside the file `path` leads to, with that file's mode (0644 for a new file).
struct Temporary {
  std::filesystem::path file;
  // The place to rename to, with links already followed.
  std::filesystem::path target;
  std::filesystem::path folder;
};

// Answers a temporary only when it is completely written and closed; on failure it is removed and
// `error` is set. With `flush` false the data may not be on disk yet, and the caller must see to
// that before renaming.
std::optional<Temporary> writeTemporary(const std::filesystem::path& path, std::string_view bytes, bool flush,
                                 std::error_code& error) {
  Temporary written;
  written.target = followLinks(path, error);
  if (error) return std::nullopt;
  written.folder = written.target.parent_path();
  // A bare file name has an empty parent, which cannot be opened as a folder.
  if (written.folder.empty()) written.folder = ".";
  // The temporary goes into the target's own folder because rename does not work across file
  // systems. mkostemp replaces the six X in place, so afterwards the string holds the real name.
  std::string temporary = (written.folder / temporaryPrefix(written.target)).string() + "XXXXXX";
  Descriptor file{::mkostemp(temporary.data(), O_CLOEXEC)};
  if (file.fd < 0) {
    error = lastError();
    return std::nullopt;
  }
  mode_t mode = 0644;
  struct stat existing;
  // mkostemp creates the file readable by its owner alone, so the mode is set explicitly. The mask
  // keeps the permission bits and drops the file type.
  if (::stat(written.target.c_str(), &existing) == 0) mode = existing.st_mode & 07777;
  if (::fchmod(file.fd, mode) != 0 || !writeAll(file.fd, bytes) || (flush && ::fsync(file.fd) != 0)) error = lastError();
  // Closing can report a write error that came late, so it counts as a failure, but it does not
  // hide an earlier one.
  if (::close(file.fd) != 0 && !error) error = lastError();
  // The number may be given to another file from now on, so the destructor must not close it
  // again.
  file.fd = -1;
  if (error) {
    ::unlink(temporary.c_str());
    return std::nullopt;
  }
  written.file = temporary;
  return written;
}

// Failures are ignored: the rename has already happened and cannot be reported as undone.
void flushFolder(const std::filesystem::path& folder) {
  Descriptor directory{::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)};
  if (directory.fd >= 0) ::fsync(directory.fd);
}

}  // namespace

// The data is flushed before the rename, so the name never leads to a half-written file after a
// crash. If the rename fails, the old file stays as it was and the temporary is removed.
std::error_code writeFileAtomically(const std::filesystem::path& path, std::string_view bytes) {
  std::error_code error;
  const std::optional<Temporary> temporary = writeTemporary(path, bytes, true, error);
  if (!temporary) return error;
  if (::rename(temporary->file.c_str(), temporary->target.c_str()) != 0) {
    error = lastError();
    ::unlink(temporary->file.c_str());
    return error;
  }
  // The rename is durable only once the folder's entry is on disk.
  flushFolder(temporary->folder);
  return {};
}

AtomicFileBatch::AtomicFileBatch() = default;
// Removes what was staged but never committed; after commit() the list is empty.
AtomicFileBatch::~AtomicFileBatch() {
  for (const Staged& staged : staged_) ::unlink(staged.file.c_str());
}

// Leaves the target untouched until commit(). A failed call adds nothing to the batch.
std::error_code AtomicFileBatch::stage(const std::filesystem::path& path, std::string_view bytes) {
  std::error_code error;
  const std::optional<Temporary> temporary = writeTemporary(path, bytes, false, error);
  if (!temporary) return error;
  Staged staged{temporary->file, temporary->target, temporary->folder, std::nullopt};
  struct stat status;
  // Device and inode recognise the existing file under another name; a target that does not exist
  // yet has no identity.
  if (::stat(staged.target.c_str(), &status) == 0) staged.identity = {status.st_dev, status.st_ino};
  staged_.push_back(std::move(staged));
  return error;
}

// Compares the resolved path first, then the identity, which also catches a hard link or another
// spelling of the same path. A new file can only be matched by its path.
bool AtomicFileBatch::replaces(const std::filesystem::path& path) const {
  std::error_code error;
  const std::filesystem::path target = followLinks(path, error);
  struct stat status;
  const bool exists = ::stat(target.c_str(), &status) == 0;
  return std::any_of(staged_.begin(), staged_.end(), [&](const Staged& staged) {
    return staged.target == target ||
           (exists && staged.identity && *staged.identity == std::pair<uint64_t, uint64_t>(status.st_dev, status.st_ino));
  });
}

// Answers one error code per staged file, in the order of staging. All flushes come before the
// first rename, and a file that fails does not hold up the others.
std::vector<std::error_code> AtomicFileBatch::commit() {
  std::vector<std::error_code> results(staged_.size());
  // One flush per file system holding a temporary, in place of one per file.
  std::vector<dev_t> flushed;
  for (size_t at = 0; at < staged_.size(); ++at) {
    struct stat status;
    if (::stat(staged_[at].file.c_str(), &status) != 0) {
      results[at] = lastError();
      continue;
    }
    // All temporaries were complete before commit() began, so one syncfs covers every one on that
    // device: ten files on one file system need a single flush.
    if (std::find(flushed.begin(), flushed.end(), status.st_dev) != flushed.end()) continue;
    Descriptor file{::open(staged_[at].file.c_str(), O_RDONLY | O_CLOEXEC)};
    if (file.fd < 0 || ::syncfs(file.fd) != 0) {
      results[at] = lastError();
      continue;
    }
    // Noted only after success, so the next file on the same device tries again after a failure.
    flushed.push_back(status.st_dev);
  }
  std::vector<std::filesystem::path> folders;
  for (size_t at = 0; at < staged_.size(); ++at) {
    const Staged& temporary = staged_[at];
    // A file whose data could not be flushed is not renamed; its temporary is removed and the
    // target keeps its old contents.
    if (!results[at] && ::rename(temporary.file.c_str(), temporary.target.c_str()) != 0) results[at] = lastError();
    if (results[at]) {
      ::unlink(temporary.file.c_str());
    } else if (std::find(folders.begin(), folders.end(), temporary.folder) == folders.end()) {
      folders.push_back(temporary.folder);
    }
  }
  for (const std::filesystem::path& folder : folders) flushFolder(folder);
  // Keeps the destructor from touching these names again and leaves the batch ready for new files.
  staged_.clear();
  return results;
}

namespace {

// Calls `removeIfDue` with each entry beside the file `path` leads to that has the name of one of
// that file's temporaries; answers the first failure of the listing or of a call.
std::error_code forEachTemporaryOf(const std::filesystem::path& path,
                                   const std::function<std::error_code(const std::filesystem::directory_entry&)>& removeIfDue) {
  std::error_code error;
  const std::filesystem::path target = followLinks(path, error);
  if (error) return error;
  std::filesystem::path folder = target.parent_path();
  if (folder.empty()) folder = ".";
  const std::string prefix = temporaryPrefix(target);
  std::error_code first;
  for (std::filesystem::directory_iterator entry(folder, error), end; !error && entry != end; entry.increment(error)) {
    if (!isTemporaryName(entry->path().filename().string(), prefix)) continue;
    // A failed removal does not stop the pass; the other entries still get their turn, and only
    // the first failure is kept.
    if (std::error_code failed = removeIfDue(*entry); failed && !first) first = failed;
  }
  return first ? first : error;
}

}  // namespace

// Age is not considered, so call it only when no write to this file is under way, or its temporary
// would be removed too. The type is read without following links, so a symbolic link of that name
// stays.
std::error_code removeStaleTemporaries(const std::filesystem::path& path) {
  return forEachTemporaryOf(path, [](const std::filesystem::directory_entry& entry) {
    std::error_code error;
    if (entry.symlink_status(error).type() == std::filesystem::file_type::regular && !error)
      std::filesystem::remove(entry.path(), error);
    return error;
  });
}

// The age limit spares temporaries of writes still running: with an hour as the minimum, entries
// changed within the last hour stay. Unlike removeStaleTemporaries() it also removes folders of
// that name with their contents.
std::error_code removeAbandonedTemporaries(const std::filesystem::path& path, std::chrono::seconds minimumAge) {
  const auto latest = std::filesystem::file_time_type::clock::now() - minimumAge;
  return forEachTemporaryOf(path, [&](const std::filesystem::directory_entry& entry) {
    std::error_code error;
    const auto type = entry.symlink_status(error).type();
    if (error || (type != std::filesystem::file_type::regular && type != std::filesystem::file_type::directory))
      return error;
    const auto changed = std::filesystem::last_write_time(entry.path(), error);
    if (!error && changed <= latest) std::filesystem::remove_all(entry.path(), error);
    return error;
  });
}

// A rename needs permission on the folder only, so without this check a write-protected file could
// be replaced. A missing file counts as replaceable. AT_EACCESS asks for the effective user, as
// opening the file would.
std::error_code checkReplaceable(const std::filesystem::path& path) {
  if (::faccessat(AT_FDCWD, path.c_str(), W_OK, AT_EACCESS) == 0 || errno == ENOENT) return {};
  return lastError();
}

// The text has 17 characters and sorts by time. Two calls within one second give the same text, so
// it is not unique by itself.
std::string localFileTimestamp() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char text[32];
  std::strftime(text, sizeof text, "%Y-%m-%d-%H%M%S", &local);
  return text;
}

// Tries "Report.pdf", then "Report 2.pdf", "Report 3.pdf" and so on. `make` both creates and
// reports a taken name, so no separate check for existence is needed here. An empty answer means
// either that `make` failed or that all attempts were used up.
std::optional<std::filesystem::path> makeUniquelyNamed(const std::filesystem::path& folder, const std::string& stem,
                                                       const std::string& extension,
                                                       const std::function<NameAttempt(const std::filesystem::path&)>& make,
                                                       int attempts) {
  for (int number = 1; number <= attempts; ++number) {
    std::string name = stem;
    if (number > 1) name.append(" ").append(std::to_string(number));
    name.append(extension);
    const std::filesystem::path path = folder / name;
    switch (make(path)) {
      case NameAttempt::made: return path;
      case NameAttempt::nameTaken: continue;
      case NameAttempt::failed: return std::nullopt;
    }
  }
  return std::nullopt;
}

}  // namespace qv::platform
