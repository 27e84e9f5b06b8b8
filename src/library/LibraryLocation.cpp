/*
 * Works out the library's paths and brings a library of the older layout to its new place. Without
 * a support folder there is no answer at all; a later failure still returns the paths, with
 * `ready` left false.
 */
#include "library/LibraryLocation.h"

#include "platform/Folders.h"
#include "platform/Log.h"

namespace qv {

namespace {

using platform::Log;
namespace fs = std::filesystem;

// Step 1: only a plain file is of the older layout; a folder of that name is the library.
void moveLegacyFileAside(const fs::path& container, const fs::path& aside) {
  std::error_code error;
  if (!fs::is_regular_file(container, error)) return;
  fs::rename(container, aside, error);
  if (error) Log::out(error.message());
}

std::error_code moveAsideFileIn(const fs::path& aside, const fs::path& file) {
  std::error_code error;
  // An existing library file wins, because a rename could replace it. The link itself is examined,
  // so even a dangling link counts as existing.
  if (!fs::is_regular_file(aside, error) || fs::exists(fs::symlink_status(file, error))) return {};
  fs::rename(aside, file, error);
  return error;
}

}  // namespace

std::optional<LibraryLocation::Prepared> LibraryLocation::prepare() {
  std::error_code error;
  const fs::path support = platform::Folders::applicationSupport(&error);
  if (error) {
    Log::out("fileInApplicationSupportDirectory:" + std::string(containerName) + " failed!");
    return std::nullopt;
  }
  const fs::path aside = support / legacyFileName;
  Prepared prepared{support / containerName, support / containerName / mainDBFileName};
  // Must come first: the older plain file occupies the very name that the folder needs.
  moveLegacyFileAside(prepared.folder, aside);
  error = platform::Folders::createFolder(prepared.folder);
  if (!error) error = moveAsideFileIn(aside, prepared.file);
  if (error) {
    Log::out("Error creating database file: " + error.message());
    return prepared;
  }
  prepared.ready = true;
  return prepared;
}

}  // namespace qv
