/*
 * Copies a library file into the backup folder, zipped or byte for byte. Both ways first obtain
 * the folder, then give makeUniquelyNamed a function that tries one path and reports whether the
 * file was made, the name was taken or the attempt failed. That function must itself refuse an
 * existing path, since only then is a name clash told apart from a real failure.
 */
#include "library/LibraryBackup.h"

#include <zip.h>

#include <functional>
#include <string>

#include "platform/FileIO.h"
#include "platform/Folders.h"
#include "platform/Log.h"

namespace qv {

namespace {

using platform::Log;

platform::NameAttempt writeZip(const std::filesystem::path& archivePath, const std::string& entryName, const std::string& bytes) {
  int error = 0;
  // ZIP_EXCL makes the open fail when the path exists, so an earlier archive is never added to.
  zip_t* archive = zip_open(archivePath.c_str(), ZIP_CREATE | ZIP_EXCL, &error);
  if (!archive) return error == ZIP_ER_EXISTS ? platform::NameAttempt::nameTaken : platform::NameAttempt::failed;
  // The final 0 leaves the buffer with the caller. libzip reads it when the archive is written, so
  // `bytes` must live until zip_close returns.
  zip_source_t* source = zip_source_buffer(archive, bytes.data(), bytes.size(), 0);
  if (!source || zip_file_add(archive, entryName.c_str(), source, ZIP_FL_ENC_UTF_8) < 0) {
    // zip_file_add takes over the source only when it succeeds; after a failure it must be freed
    // here.
    if (source) zip_source_free(source);
    zip_discard(archive);
    return platform::NameAttempt::failed;
  }
  // The archive is written at this point; if that fails, the handle is still open and has to be
  // discarded.
  if (zip_close(archive) != 0) {
    zip_discard(archive);
    return platform::NameAttempt::failed;
  }
  return platform::NameAttempt::made;
}

}  // namespace

std::optional<std::filesystem::path> LibraryBackup::backupFolder() {
  std::error_code error;
  const auto folder = platform::Folders::applicationSupport(&error) / "Backups";
  if (error || platform::Folders::createFolder(folder)) {
    Log::out("Unable to find or create application support directory:\n" + folder.string());
    return std::nullopt;
  }
  return folder;
}

std::optional<std::filesystem::path> LibraryBackup::archive(const std::filesystem::path& libraryFile) {
  auto folder = backupFolder();
  if (!folder) return std::nullopt;
  std::error_code readError;
  auto bytes = platform::readFile(libraryFile, &readError);
  if (!bytes) {
    Log::out("Error creating backup: " + readError.message());
    return std::nullopt;
  }
  const std::string entryName = libraryFile.filename().string();
  auto made = platform::makeUniquelyNamed(*folder, "quorvane9-" + platform::localFileTimestamp(), ".zip",
                         [&](const auto& path) { return writeZip(path, entryName, *bytes); });
  if (!made) Log::out("Error creating backup: the archive could not be written in " + folder->string());
  return made;
}

std::optional<std::filesystem::path> LibraryBackup::keepAside(const std::filesystem::path& libraryFile) {
  auto folder = backupFolder();
  if (!folder) return std::nullopt;
  const std::string stem = libraryFile.stem().string() + "-unloaded-" + platform::localFileTimestamp();
  return platform::makeUniquelyNamed(*folder, stem, libraryFile.extension().string(), [&](const auto& path) {
    std::error_code error;
    // With no options set, an existing target is reported as an error instead of being
    // overwritten.
    std::filesystem::copy_file(libraryFile, path, std::filesystem::copy_options::none, error);
    if (!error) return platform::NameAttempt::made;
    return error == std::errc::file_exists ? platform::NameAttempt::nameTaken : platform::NameAttempt::failed;
  });
}

}  // namespace qv
