// QVDataArchiver zips a folder into one archive file (the library's dated backups). The archive
// holds the folder's files under their paths relative to the folder. Blocks until written.
#pragma once

#include <filesystem>

namespace qv {

class QVDataArchiver {
 public:
  // True when the archive was written completely; a failure leaves no partial archive.
  static bool archiveDataAtURL(const std::filesystem::path& source, const std::filesystem::path& destination);
};

}  // namespace qv
