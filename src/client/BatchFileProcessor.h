// BatchFileProcessor cleans a list of files and folders with one set of options and writes a log of
// the run to its logger (the batch file window), or to the system log when it has none.
//
// What callers may rely on:
//  - The files are those a FileCollector gathers from the paths for text, RTF and RTFD, plus the
//    options' extensions. A file reached more than once in a run (given directly and again inside a
//    given folder, or through a link) is cleaned once, at its first place, so a cleaner that is not
//    idempotent never applies twice; files count as the same when their canonical paths are.
//  - The log is "---CleanFiles---", `Cleaner: "<name>"` (the client's name for the cleaner: the
//    value itself when it is not a known token), "Files:", one line per file (see FileCleaner.h), "--end---".
//    Without a cleaner the log is the one line "Error: Cleaner Name undefined, action canceled." and
//    no file is touched.
//
// Main thread only; the run is synchronous. REQUIRES: the services' engine is installed.
#pragma once

#include <filesystem>
#include <memory>
#include <vector>

#include "client/FileCleanOptions.h"
#include "client/QVBatchLogger.h"
#include "client/QVClient.h"

namespace qv {

class BatchFileProcessor : public QVBatchLogger {
 public:
  // `client` names the cleaner in the log, and its file cleaner turns names into tokens.
  explicit BatchFileProcessor(std::shared_ptr<const QVClient> client = QVClient::shared()) : client_(std::move(client)) {}

  void cleanFilePaths(const std::vector<std::filesystem::path>& paths, const FileCleanOptions& options);
  // The same with options holding only the cleaner.
  void cleanFilePaths(const std::vector<std::filesystem::path>& paths, const String& cleaner);

  void writeLog(StringView line) override;
  void setLogger(std::weak_ptr<QVBatchLogger> logger) { logger_ = std::move(logger); }
  std::shared_ptr<QVBatchLogger> logger() const { return logger_.lock(); }

 private:
  std::shared_ptr<const QVClient> client_;
  std::weak_ptr<QVBatchLogger> logger_;
};

}  // namespace qv
