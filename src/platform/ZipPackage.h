// ZipPackage reads and writes the zip containers of office documents in memory: the archive is a
// string of bytes, never a file.
//
// ZipPackageReader treats its archive as outside data:
//  - `open` refuses what libzip cannot read and archives of more than `maxEntries` entries;
//  - `entry` inflates one entry by its exact name and refuses one whose inflated size would pass
//    `maxEntryBytes`, or whose entries together would pass `maxTotalBytes`; the limit counts the bytes
//    actually inflated, so an archive that lies about its sizes is stopped all the same. A damaged
//    entry (bad data, bad checksum) is an error, never a part of its bytes.
// ZipPackageWriter stores entries in the order they are added, each compressed or stored as asked,
// and gives the whole archive; an entry name given twice keeps its last contents.
//
// Cost: a reader keeps one copy of the archive; each entry read costs its inflated size. Neither
// class is thread-safe; distinct objects may be used from different threads.
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Result.h"

struct zip;
struct zip_source;

namespace qv::platform {

struct ZipPackageLimits {
  size_t maxEntries = 10000;
  size_t maxEntryBytes = size_t{256} << 20;
  size_t maxTotalBytes = size_t{512} << 20;
};

class ZipPackageReader {
 public:
  using Limits = ZipPackageLimits;

  static Result<ZipPackageReader> open(std::string_view archive, Limits limits = {});
  ZipPackageReader(ZipPackageReader&&) noexcept;
  ZipPackageReader& operator=(ZipPackageReader&&) noexcept;
  ~ZipPackageReader();

  bool contains(std::string_view name) const;
  // The inflated contents of the entry named `name`; an error when there is none or it breaks a limit.
  Result<std::string> entry(std::string_view name);

 private:
  ZipPackageReader(std::unique_ptr<std::string> bytes, zip* archive, Limits limits);

  std::unique_ptr<std::string> bytes_;  // the archive; libzip reads it in place
  zip* archive_;
  Limits limits_;
  size_t inflatedSoFar_ = 0;
};

class ZipPackageWriter {
 public:
  enum class Compression { Deflated, Stored };

  void add(std::string name, std::string contents, Compression compression = Compression::Deflated);
  // The archive of every entry added so far.
  Result<std::string> archive() const;

 private:
  struct Entry {
    std::string name;
    std::string contents;
    Compression compression;
  };
  std::vector<Entry> entries_;
};

}  // namespace qv::platform
