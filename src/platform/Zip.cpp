/*
 * Packs a folder tree into an archive, and lists or unpacks one, with libzip handling the format.
 * For packing, zipFolder opens the target, addTree queues an entry for each folder and regular
 * file, and zip_close then does the writing. Reading goes by entry index; extract checks an
 * entry's name, and for a file its declared size, before it touches the disk for that entry. The
 * open handle sits in an Archive, which discards it without writing on an early return.
 */
#include "platform/Zip.h"

#include <zip.h>

#include <fstream>
#include <memory>
#include <string_view>

#include "platform/FileIO.h"

namespace qv::platform {
namespace {

namespace fs = std::filesystem;

std::error_code zipError() { return std::make_error_code(std::errc::io_error); }

struct ArchiveCloser {
  void operator()(zip_t* archive) const { zip_discard(archive); }
};
using Archive = std::unique_ptr<zip_t, ArchiveCloser>;

// Compares whole components, so "a..b/c" passes, while "a/../c" is refused even though it would
// end up inside the destination.
bool isSafeEntry(const fs::path& name) {
  if (name.empty() || name.is_absolute()) return false;
  for (const auto& part : name) {
    if (part == "..") return false;
  }
  return true;
}

std::error_code addTree(zip_t* archive, const fs::path& folder, const fs::path& prefix) {
  std::error_code error;
  if (!prefix.empty() && zip_dir_add(archive, (prefix.generic_string()).c_str(), ZIP_FL_ENC_UTF_8) < 0) {
    return zipError();
  }
  // Without a trailing separator every entry's path starts with `base` element by element.
  const fs::path base = folder.filename().empty() ? folder.parent_path() : folder;
  fs::recursive_directory_iterator it(base, fs::directory_options::none, error);
  for (; !error && it != fs::recursive_directory_iterator(); it.increment(error)) {
    const fs::directory_entry& entry = *it;
    fs::path name = prefix / entry.path().lexically_relative(base);
    // is_directory and is_regular_file follow links, so this test has to come first; otherwise a
    // link's target would be stored as if it lay in the folder.
    if (entry.is_symlink(error)) {
      it.disable_recursion_pending();
      continue;
    }
    if (entry.is_directory(error)) {
      if (zip_dir_add(archive, name.generic_string().c_str(), ZIP_FL_ENC_UTF_8) < 0) return zipError();
    } else if (entry.is_regular_file(error)) {
      zip_source_t* source = zip_source_file(archive, entry.path().c_str(), 0, -1);
      if (!source) return zipError();
      if (zip_file_add(archive, name.generic_string().c_str(), source, ZIP_FL_ENC_UTF_8 | ZIP_FL_OVERWRITE) < 0) {
        // The archive takes over the source only when zip_file_add succeeds; after a failure it
        // still belongs to this function.
        zip_source_free(source);
        return zipError();
      }
    }
  }
  return error;
}

}  // namespace

std::error_code Zip::zipFolder(const fs::path& folder, const fs::path& archive, bool keepParent) {
  std::error_code error;
  if (!fs::is_directory(folder, error)) return error ? error : std::make_error_code(std::errc::not_a_directory);
  int status = 0;
  Archive out(zip_open(archive.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &status));
  if (!out) return zipError();
  // Makes the folder's own name available for keepParent: "." in /home/docs becomes "/home/docs/",
  // whose file name is empty, so the next step takes the parent path and the prefix is "docs".
  fs::path normal = fs::absolute(folder, error).lexically_normal();
  if (error) return error;
  if (normal.filename().empty()) normal = normal.parent_path();
  if (auto added = addTree(out.get(), folder, keepParent ? normal.filename() : fs::path())) return added;
  if (zip_get_num_entries(out.get(), 0) == 0) {
    // libzip removes an archive without entries instead of writing it: write the empty archive.
    return writeFileAtomically(archive, std::string_view("PK\x05\x06\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0", 22));
  }
  // A successful zip_close frees the handle, hence the release after it; a failed one leaves it
  // open for Archive to discard.
  if (zip_close(out.get()) < 0) return zipError();
  out.release();
  return {};
}

std::optional<std::vector<std::string>> Zip::list(const fs::path& archive) {
  int status = 0;
  Archive in(zip_open(archive.c_str(), ZIP_RDONLY, &status));
  if (!in) return std::nullopt;
  std::vector<std::string> names;
  zip_int64_t count = zip_get_num_entries(in.get(), 0);
  for (zip_int64_t i = 0; i < count; ++i) {
    const char* name = zip_get_name(in.get(), static_cast<zip_uint64_t>(i), 0);
    if (name) names.emplace_back(name);
  }
  return names;
}

std::error_code Zip::extract(const fs::path& archive, const fs::path& destination, size_t maxEntryBytes) {
  int status = 0;
  Archive in(zip_open(archive.c_str(), ZIP_RDONLY, &status));
  if (!in) return zipError();
  std::error_code error;
  zip_int64_t count = zip_get_num_entries(in.get(), 0);
  for (zip_int64_t i = 0; i < count; ++i) {
    zip_stat_t info;
    if (zip_stat_index(in.get(), static_cast<zip_uint64_t>(i), 0, &info) < 0 || !(info.valid & ZIP_STAT_NAME)) {
      return zipError();
    }
    std::string name = info.name;
    if (!isSafeEntry(fs::path(name))) return std::make_error_code(std::errc::permission_denied);
    fs::path target = destination / fs::path(name);
    if (!name.empty() && name.back() == '/') {
      fs::create_directories(target, error);
      if (error) return error;
      continue;
    }
    // Checked before the buffer is allocated, as the declared size decides how much memory is
    // taken. A size equal to the limit still passes.
    if (!(info.valid & ZIP_STAT_SIZE) || info.size > maxEntryBytes) return std::make_error_code(std::errc::file_too_large);
    // An archive may hold "a/b.txt" without an entry for "a/", so the parent folders are made here
    // too.
    fs::create_directories(target.parent_path(), error);
    if (error) return error;
    std::unique_ptr<zip_file_t, decltype(&zip_fclose)> file(zip_fopen_index(in.get(), static_cast<zip_uint64_t>(i), 0),
                                                            zip_fclose);
    if (!file) return zipError();
    std::string bytes(static_cast<size_t>(info.size), '\0');
    // The whole entry is read before the target is opened, so a short or failed read leaves an
    // existing file there untouched. Entries extracted earlier stay on disk.
    if (zip_fread(file.get(), bytes.data(), info.size) != static_cast<zip_int64_t>(info.size)) return zipError();
    std::ofstream output(target, std::ios::binary | std::ios::trunc);
    output.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!output) return zipError();
  }
  return {};
}

}  // namespace qv::platform
