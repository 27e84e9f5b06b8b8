/*
 * Stores a document and its attachments as an RTFD package, either a folder of files or one flat
 * string of bytes, and reads both forms back. Writing starts by naming the attachments in text
 * order; RtfWriter then writes text that refers to those names, and the folder and flat writers
 * store the same list of files. Reading goes the other way: the RTF is read first, and each file
 * it names is fetched through a function that the folder or flat reader supplies.
 */
#include "platform/Rtfd.h"

#include <fcntl.h>
#include <stdio.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <system_error>
#include <vector>

#include "platform/FileIO.h"
#include "platform/RtfWriter.h"

namespace qv::platform {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view kFlatMagic = "QVRTFD1\n";
// Counted in UTF-8 bytes, not characters: 128 letters of two bytes each make 256 and are too many.
constexpr size_t kMaxNameBytes = 255;

struct PackageFile {
  std::string name;  // UTF-8
  std::string contents;
};

// Accepts a name that, appended to a folder, stays an entry directly in it.
bool isSafeComponent(StringView name) {
  if (name.empty() || name == u"." || name == u"..") return false;
  if (toUtf8(name).size() > kMaxNameBytes) return false;
  return std::none_of(name.begin(), name.end(), [](char16_t c) { return c == u'/' || c < 0x20; });
}

// Letters outside A to Z are left alone, so names that differ in the case of an accented letter
// count as different.
String lowercaseAscii(StringView text) {
  String lower(text);
  for (char16_t& c : lower) {
    if (c >= u'A' && c <= u'Z') c = static_cast<char16_t>(c + 32);
  }
  return lower;
}

// Goes by the first bytes of the contents, not by a name; other contents give an empty extension.
std::string_view pictureExtension(const std::vector<uint8_t>& bytes) {
  if (bytes.size() >= 8 && bytes[0] == 0x89 && bytes[1] == 'P' && bytes[2] == 'N' && bytes[3] == 'G') return ".png";
  if (bytes.size() >= 3 && bytes[0] == 0xFF && bytes[1] == 0xD8 && bytes[2] == 0xFF) return ".jpg";
  return "";
}

// Gives each attachment a safe name of its own within one package.
class AttachmentNamer {
 public:
  // The text file's own name is taken from the start, so an attachment with that name gets a
  // number.
  AttachmentNamer() { taken_.insert(lowercaseAscii(fromUtf8(Rtfd::kTextFileName))); }

  String nameFor(const Attachment& attachment) {
    String name = attachment.preferredFileName.empty() ? attachment.fileName : attachment.preferredFileName;
    // A name that ends in a slash becomes empty here and takes the fallback name below.
    if (size_t slash = name.rfind(u'/'); slash != String::npos) name.erase(0, slash + 1);
    for (char16_t& c : name) {
      if (c < 0x20) c = u'_';
    }
    if (name.empty() || name == u"." || name == u"..") {
      name = u"Attachment" + fromUtf8(pictureExtension(attachment.contents));
    }
    size_t dot = name.rfind(u'.');
    if (dot != String::npos && name.size() - dot > 16) dot = String::npos;  // not an extension to keep
    // A name whose last dot is its first character is all stem, so a second .notes becomes .notes
    // 2.
    String stem = dot == String::npos || dot == 0 ? name : name.substr(0, dot);
    String extension = dot == String::npos || dot == 0 ? String() : name.substr(dot);
    // Leave room for a number within the limit of one file name.
    while (!stem.empty() && toUtf8(stem + extension).size() > kMaxNameBytes - 8) stem.pop_back();
    if (stem.empty()) stem = u"Attachment";
    name = stem + extension;
    // Kept under the name before numbering, so a repeated name goes on from its last number
    // instead of trying them all again.
    int64_t& next = nextNumber_[lowercaseAscii(name)];
    // insert() tests and reserves the name in one step. A second photo.png becomes photo 2.png,
    // and a third starts at 3; if photo 3.png is taken, the loop goes on to 4.
    while (!taken_.insert(lowercaseAscii(name)).second) {
      next = std::max<int64_t>(next, 2);
      name = stem + u" " + fromUtf8(std::to_string(next++)) + extension;
    }
    return name;
  }

 private:
  std::set<String> taken_;
  std::map<String, int64_t> nextNumber_;
};

std::vector<PackageFile> packageOf(const AttributedString& text, const DocumentAttributes& attributes) {
  // The first place is kept for the text, which can be written only when all the names are known.
  std::vector<PackageFile> files(1);
  std::vector<String> names;
  AttachmentNamer namer;
  const String& characters = text.string();
  for (int64_t i = 0; i < text.length();) {
    Range run;
    const AttributeValue* value = text.attribute(AttributeName::Attachment, i, &run);
    const Attachment* attachment = value == nullptr ? nullptr : std::get_if<Attachment>(value);
    for (; attachment != nullptr && i < run.end(); ++i) {
      // Must pick the same characters as RtfWriter does when it has names. A difference would make
      // later references point to the wrong files.
      if (characters[static_cast<size_t>(i)] != AttachmentCharacter) continue;
      // Two characters that carry the same attachment get a name and a file each.
      names.push_back(namer.nameFor(*attachment));
      files.push_back({toUtf8(names.back()), std::string(attachment->contents.begin(), attachment->contents.end())});
    }
    i = run.end();
  }
  files.front() = {std::string(Rtfd::kTextFileName), RtfWriter::write(text, attributes, names)};
  return files;
}

// The document of a package whose files `fileBytes` gives by name.
Result<RtfDocument> documentOf(std::string_view rtf,
                               const std::function<std::optional<std::string>(const String&)>& fileBytes) {
  return RtfReader::read(rtf, [&](const String& name) -> std::optional<Attachment> {
    // The name comes from the RTF itself, so it is checked before fileBytes turns it into a path
    // or a lookup.
    if (!isSafeComponent(name)) return std::nullopt;
    std::optional<std::string> bytes = fileBytes(name);
    if (!bytes) return std::nullopt;
    return Attachment{name, name, std::vector<uint8_t>(bytes->begin(), bytes->end())};
  });
}

std::error_code writeWholeFile(const fs::path& path, std::string_view bytes) {
  // O_EXCL makes an existing path an error, so no file is overwritten and a symbolic link there is
  // not followed.
  int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
  if (fd < 0) return {errno, std::generic_category()};
  std::error_code error;
  // write() may take fewer bytes than it was given, so the loop goes on from where it stopped. A
  // call interrupted by a signal (EINTR) is tried again.
  for (size_t done = 0; done < bytes.size() && !error;) {
    ssize_t written = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (written < 0 && errno != EINTR) error = {errno, std::generic_category()};
    if (written > 0) done += static_cast<size_t>(written);
  }
  // Asks for the contents to reach the disk before writeFolder() moves the package into place.
  if (!error && ::fsync(fd) != 0) error = {errno, std::generic_category()};
  // The file is closed after a failure too, and the first error is the one reported.
  if (::close(fd) != 0 && !error) error = {errno, std::generic_category()};
  return error;
}

Error failure(const std::string& what, const fs::path& path, const std::error_code& error) {
  return Error{what + " " + path.string() + ": " + error.message()};
}

// Lowest byte first: 258 in four bytes is 02 01 00 00.
void appendInteger(std::string& out, uint64_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
}

// Reads little-endian integers and byte strings from the front of a flat package.
class FlatCursor {
 public:
  explicit FlatCursor(std::string_view bytes) : rest_(bytes) {}
  std::optional<uint64_t> integer(int bytes) {
    // A read that does not fit consumes nothing. `bytes` may be 8 at most, since the shifts must
    // stay below 64.
    if (rest_.size() < static_cast<size_t>(bytes)) return std::nullopt;
    uint64_t value = 0;
    for (int i = 0; i < bytes; ++i) {
      // The cast matters where char is signed: a byte of 0x80 or more would otherwise set all the
      // higher bits as well.
      value |= uint64_t{static_cast<unsigned char>(rest_[static_cast<size_t>(i)])} << (8 * i);
    }
    rest_.remove_prefix(static_cast<size_t>(bytes));
    return value;
  }
  std::optional<std::string_view> take(uint64_t size) {
    // Compared before the cast, so a huge size cannot shrink to one that fits. The result points
    // into the caller's data.
    if (size > rest_.size()) return std::nullopt;
    std::string_view taken = rest_.substr(0, static_cast<size_t>(size));
    rest_.remove_prefix(static_cast<size_t>(size));
    return taken;
  }
  bool atEnd() const { return rest_.empty(); }

 private:
  std::string_view rest_;
};

}  // namespace

Result<RtfDocument> Rtfd::readFolder(const fs::path& folder) {
  std::error_code error;
  // Resolves links in the folder's own path, so that the parent of a resolved file can be compared
  // with it.
  fs::path root = fs::canonical(folder, error);
  if (error || !fs::is_directory(root, error)) return Error{"Not an RTFD package: " + folder.string()};
  size_t total = 0;
  bool tooLarge = false;
  auto fileBytes = [&](const String& name) -> std::optional<std::string> {
    std::error_code ignored;
    fs::path path = root / toUtf8(name);
    if (fs::is_symlink(fs::symlink_status(path, ignored))) {
      // A link is followed when its target lies directly in the package; a broken one, or one into
      // a subfolder, is refused.
      fs::path target = fs::canonical(path, ignored);
      if (ignored || target.parent_path() != root) return std::nullopt;  // leaves the package
      path = target;
    }
    if (!fs::is_regular_file(fs::symlink_status(path, ignored))) return std::nullopt;
    uintmax_t size = fs::file_size(path, ignored);
    if (ignored) return std::nullopt;
    // Compared with the room left, not by adding to the total, so a huge size cannot overflow the
    // sum.
    if (size > kMaxPackageBytes - total) {
      tooLarge = true;
      return std::nullopt;
    }
    auto bytes = readFile(path, &ignored, kMaxPackageBytes - total);
    // Counted at each request, so a file the text names twice counts twice.
    if (bytes) total += bytes->size();
    return bytes;
  };
  std::optional<std::string> rtf = fileBytes(fromUtf8(kTextFileName));
  if (!rtf) return Error{"The RTFD package has no readable TXT.rtf: " + folder.string()};
  auto document = documentOf(*rtf, fileBytes);
  // fileBytes can tell the reader only that it has no file, so the limit is reported here.
  if (tooLarge) return Error{"The RTFD package is too large: " + folder.string()};
  return document;
}

Result<void> Rtfd::writeFolder(const fs::path& folder, const AttributedString& text,
                               const DocumentAttributes& attributes) {
  std::vector<PackageFile> files = packageOf(text, attributes);
  fs::path parent = folder.parent_path().empty() ? fs::path(".") : folder.parent_path();
  // Built beside the target, so that the rename stays in one directory: out/a.rtfd gives
  // out/.a.rtfd.XXXXXX. mkdtemp() replaces the X's in place, and the string then holds the real
  // name.
  std::string pattern = (parent / ("." + folder.filename().string() + ".XXXXXX")).string();
  if (::mkdtemp(pattern.data()) == nullptr) return failure("Could not write", folder, {errno, std::generic_category()});
  const fs::path temporary = pattern;
  auto abandon = [&](Error error) -> Result<void> {
    std::error_code ignored;
    fs::remove_all(temporary, ignored);
    return error;
  };
  std::error_code error;
  // mkdtemp() makes a folder for its owner alone; this asks for mode 755.
  fs::permissions(temporary, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                 fs::perms::others_read | fs::perms::others_exec, error);
  for (const PackageFile& file : files) {
    if (auto written = writeWholeFile(temporary / file.name, file.contents)) {
      return abandon(failure("Could not write", folder, written));
    }
  }
  // Looks at the path itself, so a symbolic link to a folder does not count as one and is refused
  // below.
  fs::file_status existing = fs::symlink_status(folder, error);
  if (fs::is_directory(existing)) {
    // Swap the new package in with one rename; the old one ends where the new one was written.
    if (::renameat2(AT_FDCWD, temporary.c_str(), AT_FDCWD, folder.c_str(), RENAME_EXCHANGE) != 0) {
      return abandon(failure("Could not replace", folder, {errno, std::generic_category()}));
    }
    // This name now holds the old package. The new one is already in place, so a failed removal
    // does not fail the call.
    fs::remove_all(temporary, error);
    return {};
  }
  if (fs::exists(existing)) {
    return abandon(Error{"Not a folder, so not replaced by the RTFD package: " + folder.string()});
  }
  if (::rename(temporary.c_str(), folder.c_str()) != 0) {
    return abandon(failure("Could not write", folder, {errno, std::generic_category()}));
  }
  return {};
}

// After the magic come the number of files in 4 bytes and then, for each file, the length of its
// name in 4, the name, the size of its contents in 8 and the contents.
std::string Rtfd::flatData(const AttributedString& text, const DocumentAttributes& attributes) {
  std::vector<PackageFile> files = packageOf(text, attributes);
  std::string out(kFlatMagic);
  appendInteger(out, files.size(), 4);
  for (const PackageFile& file : files) {
    appendInteger(out, file.name.size(), 4);
    out += file.name;
    appendInteger(out, file.contents.size(), 8);
    out += file.contents;
  }
  return out;
}

Result<RtfDocument> Rtfd::readFlatData(std::string_view bytes) {
  const Error malformed{"The flat RTFD data is malformed."};
  if (bytes.size() > kMaxPackageBytes) return Error{"The flat RTFD data is too large."};
  if (bytes.substr(0, kFlatMagic.size()) != kFlatMagic) return malformed;
  FlatCursor cursor(bytes.substr(kFlatMagic.size()));
  auto count = cursor.integer(4);
  if (!count || *count == 0 || *count > kMaxFiles) return malformed;
  // The contents are views into `bytes`, which must stay alive during the call; a file is copied
  // when the reader asks for it.
  std::map<String, std::string_view> files;
  for (uint64_t i = 0; i < *count; ++i) {
    auto nameLength = cursor.integer(4);
    if (!nameLength || *nameLength > kMaxNameBytes) return malformed;
    auto name = cursor.take(*nameLength);
    if (!name || !isValidUtf8(*name)) return malformed;
    auto size = cursor.integer(8);
    if (!size) return malformed;
    auto contents = cursor.take(*size);
    String decoded = fromUtf8(*name);
    // emplace() fails on a repeated name, which would leave a reference with two possible files.
    // The test of `contents` comes first because the last one dereferences it.
    if (!contents || !isSafeComponent(decoded) || !files.emplace(decoded, *contents).second) return malformed;
  }
  if (!cursor.atEnd()) return malformed;
  // The text may stand anywhere in the list, although flatData() puts it first.
  auto text = files.find(fromUtf8(kTextFileName));
  if (text == files.end()) return malformed;
  return documentOf(text->second, [&](const String& name) -> std::optional<std::string> {
    auto found = files.find(name);
    if (found == files.end()) return std::nullopt;
    return std::string(found->second);
  });
}

}  // namespace qv::platform
