// FileCleaner cleans one file with a cleaner: rich text (RTF, RTFD) as rich text, every other text
// type as plain text in the chosen encodings, and writes the result where the options say
// (`calcResultPath`): in place, or under a new name, or in another folder.
//
// What callers may rely on:
//  - The type decides (FileType.h): RTFD, then RTF, are rich; HTML, Markdown, XML, the plain-text
//    types and text are plain (HTML, Markdown and XML are cleaned as their source); a file of
//    another type is plain when its lowered extension is one of `extensions`; anything else writes
//    "-- <path> (<type>) [unknown][unsupported]".
//  - Plain text is read in "readEncoding", and when that fails, in the encoding detection finds
//    (EncodingDetector.h); it is written in "writeEncoding". An absent, "Automatic" or unknown name
//    is UTF-8 (encodingValueFrom). The file's line-ending style is kept.
//  - Rich text is read and written back in its own form with the document attributes it carries
//    (paper, margins, properties, ...): RTF as RTF, an RTFD package as a package.
//  - A source is never damaged: the result is written whole to a temporary file (a new package
//    beside the old one) and renamed over the result path, and nothing is written when the file
//    cannot be read, the clean stops, or a character of the cleaned text has no form in the write
//    encoding (never a substitute).
//  - Each file gives exactly one line to the logger: "-: <path>  [<type>]" for rich text and
//    "-: <path>  [<type>][r:<read encoding>][w:<write encoding>]" for plain text once the result is
//    written, or a line starting with "[Error]", or the unsupported line. A missing plain-text file
//    writes "Could not locate <path>. Make sure the file exists." to the system log instead. The
//    naming warnings of `calcResultPath` come before it.
//  - Lines go to the logger when one is set and alive, otherwise to the system log.
//  - A file that is not cleaned (no cleaner, missing, unreadable, unsupported, the clean stopped,
//    the write failed) counts in `failedFiles`. A result that the user may not write (a read-only
//    file, a read-only package folder) is not replaced, though its folder would allow a rename: it
//    fails with "[Error] Write: Permission denied.".
//
// The cleaning runs on the calling (main) thread through the engine (CleanEntry.h): the services'
// engine must be installed. Cost: the file is read once and written once.
#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <vector>

#include "client/FileCleanOptions.h"
#include "client/QVBatchLogger.h"
#include "client/QVClient.h"
#include "platform/AttributedString.h"
#include "platform/FileIO.h"
#include "platform/Result.h"

namespace qv {

class FileCleaner : public QVBatchLogger {
 public:
  // The process's file cleaner, over the shared client facade and without a logger: script
  // commands clean through it.
  static FileCleaner& shared();

  // `client` turns cleaner names into tokens for plain text.
  explicit FileCleaner(std::shared_ptr<const QVClient> client = QVClient::shared()) : client_(std::move(client)) {}

  // The file clean a script asks for with its arguments (the client delegate's file cleaning):
  // cleanSingleFile with FileCleanOptions::fromDictionary(options).
  void cleanForURL(const std::filesystem::path& file, const Value::Dictionary& options);

  void cleanSingleFile(const std::filesystem::path& path, const FileCleanOptions& options);
  void cleanRichTextFile(const std::filesystem::path& path, const String& cleaner, StringView utiType,
                         const FileCleanOptions& options);
  void cleanPlainTextFile(const std::filesystem::path& path, const String& cleaner, StringView utiType,
                          const FileCleanOptions& options);

  // Where the result of cleaning `path` goes, as the naming and folder options say; `path` itself
  // when none is set. Creates the destination folder (with its parents) when one is asked; a
  // failure shows when the result is written. A text that is empty counts as none. The folder
  // "destFolder" is taken relative to the source's folder even when it starts with "/", and ".."
  // steps up.
  std::filesystem::path calcResultPath(const std::filesystem::path& path, const FileCleanOptions& options);

  // The cleaned copy of a text; an error when the clean stopped (its text grew too large or memory
  // ran out).
  Result<AttributedString> cleanAttributedString(const AttributedString& text, const String& cleaner);

  // Between beginBatch and commitBatch (a batch run), file results are written as AtomicFileBatch
  // commits of up to BatchFiles files, so their flushes to disk are shared (a package is written
  // at once, as always), and each file's lines
  // wait for the commit of its result: the log reads as it would without batching, and a write that
  // fails at the commit gives its "[Error] Write:" line in place of the success line. A file that a
  // waiting result will replace is read only after that result is committed.
  static constexpr size_t BatchFiles = 256;
  void beginBatch();
  void commitBatch();

  void writeLog(StringView line) override;
  // The files that failed since this cleaner was made.
  size_t failedFiles() const { return failedFiles_; }
  void setLogger(std::weak_ptr<QVBatchLogger> logger) { logger_ = std::move(logger); }
  std::shared_ptr<QVBatchLogger> logger() const { return logger_.lock(); }

 private:
  struct PendingLine {
    String line;
    std::optional<size_t> write;  // the staged write it reports, when it is a success line
  };

  // Writes `bytes` to `result` whole and logs `successLine`, or the failure in its place.
  void writeResult(const std::filesystem::path& result, std::string_view bytes, String successLine);
  void commitStaged();
  // Logs the line of a file that failed, and counts it.
  void fail(StringView line);
  void forward(StringView line);

  std::shared_ptr<const QVClient> client_;
  std::weak_ptr<QVBatchLogger> logger_;
  std::unique_ptr<platform::AtomicFileBatch> batch_;
  std::vector<PendingLine> pending_;
  size_t failedFiles_ = 0;
};

}  // namespace qv
