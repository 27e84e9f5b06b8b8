/*
 * Opens, reads and builds zip containers whose bytes live in strings, through libzip's buffer
 * sources. The reader copies the archive, opens it over that copy and inflates entries on request,
 * charging each successful read to a running total. The writer only collects entries; archive()
 * hands them to libzip, closes the archive to produce its bytes and reads these back from the
 * buffer. Much of the code deals with ownership: libzip takes a source over only when a call
 * succeeds, and borrowed bytes must outlive the archive that reads them.
 */
#include "platform/ZipPackage.h"

#include <zip.h>

#include <algorithm>
#include <utility>

namespace qv::platform {
namespace {

// `what` completes the sentence: "could not be opened" gives "The document's zip container could
// not be opened."
Error zipError(std::string what) { return Error{"The document's zip container " + std::move(what) + "."}; }

struct SourceFree {
  void operator()(zip_source_t* source) const { zip_source_free(source); }
};
using Source = std::unique_ptr<zip_source_t, SourceFree>;

struct FileClose {
  void operator()(zip_file_t* file) const { zip_fclose(file); }
};

// The bytes written into a growing buffer source, read back after the archive was closed.
Result<std::string> contentsOf(zip_source_t* source) {
  zip_stat_t info;
  zip_stat_init(&info);
  if (zip_source_stat(source, &info) < 0 || !(info.valid & ZIP_STAT_SIZE)) return zipError("could not be measured");
  if (zip_source_open(source) < 0) return zipError("could not be read back");
  std::string bytes(static_cast<size_t>(info.size), '\0');
  zip_int64_t read = zip_source_read(source, bytes.data(), info.size);
  zip_source_close(source);
  if (read != static_cast<zip_int64_t>(info.size)) return zipError("could not be read back");
  return bytes;
}

}  // namespace

ZipPackageReader::ZipPackageReader(std::unique_ptr<std::string> bytes, zip* archive, Limits limits)
    : bytes_(std::move(bytes)), archive_(archive), limits_(limits) {}

// The source is left with a null archive, which its destructor skips, so the handle is discarded
// once.
ZipPackageReader::ZipPackageReader(ZipPackageReader&& other) noexcept
    : bytes_(std::move(other.bytes_)), archive_(std::exchange(other.archive_, nullptr)), limits_(other.limits_),
      inflatedSoFar_(other.inflatedSoFar_) {}

ZipPackageReader& ZipPackageReader::operator=(ZipPackageReader&& other) noexcept {
  if (this != &other) {
    // The old archive goes before its bytes are replaced, because libzip still refers to them.
    if (archive_ != nullptr) zip_discard(archive_);
    bytes_ = std::move(other.bytes_);
    archive_ = std::exchange(other.archive_, nullptr);
    limits_ = other.limits_;
    inflatedSoFar_ = other.inflatedSoFar_;
  }
  return *this;
}

ZipPackageReader::~ZipPackageReader() {
  // Members are destroyed after this body, so bytes_ is still there while the archive is
  // discarded.
  if (archive_ != nullptr) zip_discard(archive_);
}

Result<ZipPackageReader> ZipPackageReader::open(std::string_view archive, Limits limits) {
  // libzip takes no bytes at all for an archive without entries.
  if (archive.empty()) return zipError("is damaged or is not a zip archive");
  // The string sits on the heap so that its data keeps its address when the reader moves; a short
  // string held directly would carry its characters along and leave libzip pointing at the old
  // place.
  auto bytes = std::make_unique<std::string>(archive);
  zip_error_t error;
  zip_error_init(&error);
  Source source(zip_source_buffer_create(bytes->data(), bytes->size(), 0, &error));
  zip_error_fini(&error);
  if (!source) return zipError("could not be opened");
  zip_error_init(&error);
  zip_t* opened = zip_open_from_source(source.get(), ZIP_RDONLY, &error);
  zip_error_fini(&error);
  if (opened == nullptr) return zipError("is damaged or is not a zip archive");
  source.release();  // the archive owns its source now
  // Built before the count is checked, so that refusing the archive also discards it through the
  // reader's destructor.
  ZipPackageReader reader(std::move(bytes), opened, limits);
  zip_int64_t count = zip_get_num_entries(opened, 0);
  if (count < 0 || static_cast<size_t>(count) > limits.maxEntries) return zipError("holds too many entries");
  return reader;
}

bool ZipPackageReader::contains(std::string_view name) const {
  return zip_name_locate(archive_, std::string(name).c_str(), 0) >= 0;
}

Result<std::string> ZipPackageReader::entry(std::string_view name) {
  zip_int64_t index = zip_name_locate(archive_, std::string(name).c_str(), 0);
  if (index < 0) return zipError("has no entry \"" + std::string(name) + "\"");
  std::unique_ptr<zip_file_t, FileClose> file(zip_fopen_index(archive_, static_cast<zip_uint64_t>(index), 0));
  if (!file) return zipError("cannot inflate \"" + std::string(name) + "\"");
  // With the default limits and 400 MiB already inflated, 112 MiB remain of the total, which is
  // below the 256 MiB for one entry, so 112 MiB applies. The subtraction cannot wrap: no
  // successful read takes the sum past maxTotalBytes.
  const size_t limit = std::min(limits_.maxEntryBytes, limits_.maxTotalBytes - inflatedSoFar_);
  std::string contents;
  char chunk[64 * 1024];
  for (;;) {
    zip_int64_t read = zip_fread(file.get(), chunk, sizeof chunk);
    if (read < 0) return zipError("has a damaged entry \"" + std::string(name) + "\"");
    if (read == 0) break;
    if (contents.size() + static_cast<size_t>(read) > limit) {
      return zipError("has an entry \"" + std::string(name) + "\" too large to read");
    }
    contents.append(chunk, static_cast<size_t>(read));
  }
  // Reading the same entry twice counts twice; a failed read returns earlier and adds nothing.
  inflatedSoFar_ += contents.size();
  return contents;
}

// A repeated name keeps its first position: adding a, b and then a again gives a, b with the new
// contents of a.
void ZipPackageWriter::add(std::string name, std::string contents, Compression compression) {
  auto same = std::find_if(entries_.begin(), entries_.end(), [&](const Entry& entry) { return entry.name == name; });
  if (same != entries_.end()) {
    same->contents = std::move(contents);
    same->compression = compression;
    return;
  }
  entries_.push_back({std::move(name), std::move(contents), compression});
}

Result<std::string> ZipPackageWriter::archive() const {
  zip_error_t error;
  zip_error_init(&error);
  Source buffer(zip_source_buffer_create(nullptr, 0, 0, &error));
  zip_error_fini(&error);
  if (!buffer) return zipError("could not be made");
  zip_error_init(&error);
  zip_t* archive = zip_open_from_source(buffer.get(), ZIP_TRUNCATE, &error);
  zip_error_fini(&error);
  if (archive == nullptr) return zipError("could not be made");
  zip_source_keep(buffer.get());  // read back after zip_close, which would free it otherwise
  for (const Entry& entry : entries_) {
    // The final 0 leaves the bytes with entries_. libzip reads them during zip_close, so they must
    // stay unchanged until then.
    zip_source_t* contents = zip_source_buffer(archive, entry.contents.data(), entry.contents.size(), 0);
    zip_int64_t index = contents == nullptr ? -1
                                            : zip_file_add(archive, entry.name.c_str(), contents,
                                                           ZIP_FL_ENC_UTF_8 | ZIP_FL_OVERWRITE);
    if (index < 0) {
      if (contents != nullptr) zip_source_free(contents);
      zip_discard(archive);
      return zipError("could not take \"" + entry.name + "\"");
    }
    const zip_int32_t method = entry.compression == Compression::Stored ? ZIP_CM_STORE : ZIP_CM_DEFLATE;
    zip_set_file_compression(archive, static_cast<zip_uint64_t>(index), method, 0);
  }
  // A failed zip_close leaves the archive open, so it has to be discarded by hand; a successful
  // one has freed it already.
  if (zip_close(archive) < 0) {
    zip_discard(archive);
    return zipError("could not be written");
  }
  return contentsOf(buffer.get());
}

}  // namespace qv::platform
