/*
 * Turns fixed locations and given paths into opened Folder and File objects. createFile normalises
 * its path, splits it into parent and name, has createFolder make the parent, and lets the
 * resulting Folder write the file. The IfMissing methods try to open first and go on to the plain
 * create methods when that fails.
 */
#include "components/FileSystem.h"

#include "platform/Folders.h"

namespace qv {
namespace {

std::optional<Folder> openedOrNothing(Result<Folder> folder) {
  if (!folder) return std::nullopt;
  return std::move(folder).value();
}

}  // namespace

Result<Folder> FileSystem::temporaryFolder() const { return Folder::open(fileManager_->temporaryDirectory(), fileManager_); }
Result<Folder> FileSystem::homeFolder() const { return Folder::open(platform::Folders::home().string(), fileManager_); }
Result<Folder> FileSystem::currentFolder() const { return Folder::open(""); }

std::optional<Folder> FileSystem::documentsFolder() const {
  return openedOrNothing(Folder::open(fileManager_->documentsDirectory(), fileManager_));
}

std::optional<Folder> FileSystem::libraryFolder() const {
  return openedOrNothing(Folder::open(fileManager_->libraryDirectory(), fileManager_));
}

Result<File> FileSystem::createFile(const std::string& path, std::string_view contents) const {
  // Tested here because normalizedPath accepts an empty path and would answer the current
  // directory followed by "/".
  if (path.empty()) return Error{"Empty path given"};
  Result<std::string> normalized = FileSystemItem::normalizedPath(path, *fileManager_);
  if (!normalized) return normalized.error();
  const std::optional<std::string> parent = FileSystemItem::parentPath(*normalized);
  if (!parent) return Error{std::string(File::WriteFailed)};
  // Skips the parent and the slash after it: "/a/b.txt" has the parent "/a", so the name starts at
  // index 3. The root is itself that slash, so the name in "/b.txt" starts at 1.
  const std::string name = normalized->substr(*parent == "/" ? 1 : parent->size() + 1);
  Result<Folder> folder = createFolder(*parent);
  Result<File> file = folder ? folder->createFile(name, contents) : Result<File>(folder.error());
  if (!file) return Error{std::string(File::WriteFailed)};
  return file;
}

Result<File> FileSystem::createFileIfMissing(const std::string& path, std::string_view contents) const {
  if (Result<File> existing = File::open(path, fileManager_)) return existing;
  return createFile(path, contents);
}

Result<Folder> FileSystem::createFolder(const std::string& path) const {
  Result<std::string> normalized = FileSystemItem::normalizedPath(path, *fileManager_);
  if (!normalized || !fileManager_->createDirectory(*normalized, true)) {
    return Error{std::string(Folder::CreatingFolderFailed)};
  }
  Result<Folder> folder = Folder::open(*normalized, fileManager_);
  if (!folder) return Error{std::string(Folder::CreatingFolderFailed)};
  return folder;
}

Result<Folder> FileSystem::createFolderIfMissing(const std::string& path) const {
  if (Result<Folder> existing = Folder::open(path, fileManager_)) return existing;
  return createFolder(path);
}

}  // namespace qv
