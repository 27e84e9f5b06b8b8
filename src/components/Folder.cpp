/*
 * Opens, creates, lists and copies what lies inside a folder by appending names to its path.
 * Creation asks the file manager to do the work and then opens the result, so a returned object
 * has passed the same checks as one opened directly. Listings are handed to FileSystemSequence,
 * and the bulk moves and removals run on those sequences. The static shortcuts go through a
 * FileSystem with the default manager.
 */
#include "components/Folder.h"

#include "components/FileSystem.h"
#include "platform/TextConverter.h"

namespace qv {
namespace {

Error creatingFolderFailed() { return Error{std::string(Folder::CreatingFolderFailed)}; }

}  // namespace

Result<Folder> Folder::open(std::string path, std::shared_ptr<FileManager> fileManager) {
  // When this stays empty, make answers "Empty path given".
  if (path.empty()) path = fileManager->currentDirectoryPath();  // empty again when it is gone
  // The closing "/" lets names be appended directly, and it also makes a final ".." resolvable: in
  // "/a/b", ".." becomes "../", which normalizedPath turns into "/a/".
  if (!path.empty() && !path.ends_with('/')) path += '/';
  Result<FileSystemItem> item = make(std::move(path), Kind::Folder, std::move(fileManager));
  if (!item) return item.error();
  return Folder(std::move(item).value());
}

Result<Folder> Folder::current() { return FileSystem().currentFolder(); }
Result<Folder> Folder::home() { return FileSystem().homeFolder(); }
Result<Folder> Folder::temporary() { return FileSystem().temporaryFolder(); }

Result<File> Folder::fileNamed(const std::string& name) const { return File::open(pathInside(name), fileManager()); }

Result<Folder> Folder::subfolderNamed(const std::string& name) const {
  return Folder::open(pathInside(name), fileManager());
}

Result<File> Folder::createFile(const std::string& name, std::string_view contents) const {
  if (!fileManager()->createFile(pathInside(name), contents)) return Error{std::string(File::WriteFailed)};
  // Opened again after the write, so an error from here is that of opening, not "Failed to write
  // to file".
  return fileNamed(name);
}

Result<File> Folder::createTextFile(const std::string& name, StringView text,
                                    const platform::TextEncoding& encoding) const {
  // Converted before the file is made, so that a text the encoding cannot hold leaves no file.
  const Result<std::string> bytes = platform::TextConverter::encode(text, encoding);
  if (!bytes) return Error{std::string(File::WriteFailed)};
  return createFile(name, *bytes);
}

Result<File> Folder::createFileIfMissing(const std::string& name, const std::function<std::string()>& contents) const {
  if (Result<File> existing = fileNamed(name)) return existing;
  return createFile(name, contents());
}

Result<Folder> Folder::createSubfolder(const std::string& name) const {
  // With false an existing folder is a failure, whereas FileSystem::createFolder passes true and
  // accepts one.
  if (!fileManager()->createDirectory(pathInside(name), false)) return creatingFolderFailed();
  Result<Folder> folder = subfolderNamed(name);
  if (!folder) return creatingFolderFailed();
  return folder;
}

Result<Folder> Folder::createSubfolderIfMissing(const std::string& name) const {
  // A file of that name also fails to open as a folder, so createSubfolder is tried then too and
  // its error is the one answered.
  if (Result<Folder> existing = subfolderNamed(name)) return existing;
  return createSubfolder(name);
}

FileSystemSequence<File> Folder::files() const { return fileSequence(false, false); }
FileSystemSequence<Folder> Folder::subfolders() const { return subfolderSequence(false, false); }

FileSystemSequence<File> Folder::fileSequence(bool recursive, bool includeHidden) const {
  // The sequence holds its own copy of this folder, so a later rename of this object does not
  // change where the sequence looks.
  return FileSystemSequence<File>(*this, recursive, includeHidden, fileManager());
}

FileSystemSequence<Folder> Folder::subfolderSequence(bool recursive, bool includeHidden) const {
  return FileSystemSequence<Folder>(*this, recursive, includeHidden, fileManager());
}

Result<void> Folder::moveContentsInto(const Folder& destination, bool includeHidden) const {
  // The subfolders are listed only after the files have been moved, since each sequence reads the
  // folder when it is walked.
  if (Result<void> moved = fileSequence(false, includeHidden).moveAllInto(destination); !moved) return moved;
  return subfolderSequence(false, includeHidden).moveAllInto(destination);
}

Result<void> Folder::removeContents(bool includeHidden) const {
  // Flat listings are enough, because remove() takes a subfolder together with its contents.
  if (Result<void> removed = fileSequence(false, includeHidden).removeAll(); !removed) return removed;
  return subfolderSequence(false, includeHidden).removeAll();
}

Result<Folder> Folder::copyInto(const Folder& destination) const {
  // Has no closing "/"; open adds it before checking that the copy is there. If that check fails,
  // the error describes the source folder, although copyItem reported success.
  const std::string target = destination.path() + name();
  if (!fileManager()->copyItem(path(), target)) return operationError("copy");
  Result<Folder> copy = open(target);
  if (!copy) return operationError("copy");
  return copy;
}

}  // namespace qv
