/*
 * Runs one cleaner over a set of files and logs the run from header to end line. The paths are
 * first expanded into files, then the run stops if no cleaner is given, and the remaining files
 * are cleaned between beginBatch and commitBatch. The file cleaner gets the same logger, so its
 * lines fall between the header and the end line.
 */
#include "client/BatchFileProcessor.h"

#include <set>

#include "client/FileCleaner.h"
#include "client/FileCollector.h"
#include "platform/Log.h"
#include "platform/TypeRegistry.h"

namespace qv {

namespace fs = std::filesystem;

namespace {

// The files in order with every later arrival of the same file left out.
std::vector<fs::path> withoutRepeats(const std::vector<fs::path>& files) {
  // Holds resolved paths for comparison only, while `first` keeps the spelling the caller gave.
  // For example, "a.txt" and "sub/../a.txt" resolve to one path when `sub` is a plain folder, so
  // only "a.txt" stays.
  std::set<fs::path> seen;
  std::vector<fs::path> first;
  for (const fs::path& file : files) {
    std::error_code error;
    fs::path canonical = fs::weakly_canonical(file, error);
    // When links cannot be resolved, the path is compared by its text alone, made absolute and
    // with its dots folded.
    if (error) canonical = fs::absolute(file, error).lexically_normal();
    if (seen.insert(std::move(canonical)).second) first.push_back(file);
  }
  return first;
}

}  // namespace

void BatchFileProcessor::writeLog(StringView line) {
  // The logger is held weakly, so it may be gone by now; the lock keeps it alive for the length of
  // this call.
  if (const std::shared_ptr<QVBatchLogger> logger = logger_.lock()) {
    logger->writeLog(line);
  } else {
    platform::Log::system(line);
  }
}

void BatchFileProcessor::cleanFilePaths(const std::vector<fs::path>& paths, const FileCleanOptions& options) {
  FileCollector collector;
  collector.setExtensions(options.extensions);
  const std::vector<fs::path> files = collector.collectFiles(
      paths, {String(platform::kUTTypeText), String(platform::kUTTypeRTF), String(platform::kUTTypeRTFD)});
  if (!options.cleanerName) {
    writeLog(u"Error: Cleaner Name undefined, action canceled.");
    return;
  }
  writeLog(u"---CleanFiles---");
  writeLog(u"Cleaner: \"" + client_->nameFor(*options.cleanerName) + u"\"");
  writeLog(u"Files:");
  FileCleaner cleaner(client_);
  cleaner.setLogger(logger_);
  cleaner.beginBatch();
  for (const fs::path& file : withoutRepeats(files)) cleaner.cleanSingleFile(file, options);
  cleaner.commitBatch();
  writeLog(u"--end---");
}

void BatchFileProcessor::cleanFilePaths(const std::vector<fs::path>& paths, const String& cleaner) {
  FileCleanOptions options;
  options.cleanerName = cleaner;
  cleanFilePaths(paths, options);
}

}  // namespace qv
