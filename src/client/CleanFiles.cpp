/*
 * Runs a batch clean with a logger that stores its lines in memory, then hands those lines to the
 * caller.
 */
#include "client/CleanFiles.h"

#include <memory>

#include "client/BatchFileProcessor.h"

namespace qv {

namespace {

class KeptLines final : public QVBatchLogger {
 public:
  void writeLog(StringView line) override { lines.emplace_back(line); }
  std::vector<String> lines;
};

}  // namespace

std::vector<String> cleanFiles(const std::vector<std::filesystem::path>& paths, const Value::Dictionary& arguments) {
  // This pointer must outlive the run: the processor holds its logger weakly and would otherwise
  // fall back to the system log.
  const auto log = std::make_shared<KeptLines>();
  BatchFileProcessor processor;
  processor.setLogger(log);
  processor.cleanFilePaths(paths, FileCleanOptions::fromDictionary(arguments));
  return std::move(log->lines);
}

}  // namespace qv
