/*
 * Zips a folder, inverting zipFolder's result, which tests true on failure, into success.
 */
#include "helpers/QVDataArchiver.h"

#include "platform/Zip.h"

namespace qv {

bool QVDataArchiver::archiveDataAtURL(const std::filesystem::path& source, const std::filesystem::path& destination) {
  return !platform::Zip::zipFolder(source, destination);
}

}  // namespace qv
