/*
 * Cleans files one by one and writes each result to a path worked out from the source's.
 * cleanSingleFile chooses the rich or the plain route by file type; both read the document, run
 * its text through the cleaner, work out the result path and write. Outside a batch, writes and
 * log lines take effect at once. Between beginBatch and commitBatch, single-file results are
 * staged in batch_ while log lines wait in pending_, tied to their writes by index, and
 * commitStaged settles the two together.
 */
#include "client/FileCleaner.h"

#include <array>
#include <string>
#include <utility>

#include "client/FileType.h"
#include "client/TextEncodingNames.h"
#include "engine/CleanEntry.h"
#include "platform/FileIO.h"
#include "platform/Log.h"
#include "platform/PlainTextDocument.h"
#include "platform/RtfReader.h"
#include "platform/RtfWriter.h"
#include "platform/Rtfd.h"
#include "platform/TextEncodings.h"
#include "platform/TypeRegistry.h"

namespace qv {

namespace fs = std::filesystem;
using platform::Log;
using platform::PlainTextDocument;
using platform::TextEncoding;
using platform::TextEncodings;
using platform::TypeRegistry;

namespace {

constexpr std::array<StringView, 2> RichTypes = {platform::kUTTypeRTFD, platform::kUTTypeRTF};
// Specific types stand before the general ones, because the first match is the type named in the
// log: with kUTTypeText in front, an HTML file would be logged as mere text.
constexpr std::array<StringView, 8> PlainTypes = {
    platform::kUTTypeHTML,          u"net.daringfireball.markdown",
    platform::kUTTypeXML,           platform::kUTTypeUTF16PlainText,
    platform::kUTTypeUTF16ExternalPlainText, platform::kUTTypeUTF8PlainText,
    platform::kUTTypePlainText,     platform::kUTTypeText,
};

// The pointer leads into `types`, so that array has to outlive it, as the constants above do.
template <size_t N>
const StringView* firstConformed(StringView type, const std::array<StringView, N>& types) {
  for (const StringView& candidate : types) {
    if (TypeRegistry::conformsTo(type, candidate)) return &candidate;
  }
  return nullptr;
}

String pathText(const fs::path& path) { return fromUtf8(path.string()); }

// Falls back to UTF-8 when the number found for the name belongs to no known encoding, so callers
// always have one to work with.
const TextEncoding& encodingNamed(const std::optional<String>& name) {
  const TextEncoding* encoding = TextEncodings::withCoreNumber(encodingValueFrom(name));
  return encoding != nullptr ? *encoding : TextEncodings::utf8();
}

String encodingName(const TextEncoding& encoding) { return fromUtf8(encoding.name); }

// The failure line of a write; a message that is a sentence already keeps its one full stop.
String writeFailure(std::string_view message) {
  return u"[Error] Write: " + fromUtf8(message) + (message.ends_with('.') ? u"" : u".");
}

String writeFailure(const std::error_code& error) { return writeFailure(error.message()); }

bool isSet(const std::optional<String>& text) { return text && !text->empty(); }

// A name's base and extension as the platform splits them: "report.txt" is "report" and "txt"; a
// name whose only dot leads or ends it has no extension.
std::pair<std::string, std::string> splitName(const std::string& name) {
  // The last dot decides: "archive.tar.gz" splits into "archive.tar" and "gz".
  const size_t dot = name.rfind('.');
  if (dot == std::string::npos || dot == 0 || dot + 1 == name.size()) return {name, {}};
  return {name.substr(0, dot), name.substr(dot + 1)};
}

Result<platform::RtfDocument> readRtf(const fs::path& path) {
  std::error_code error;
  const std::optional<std::string> bytes = platform::readFile(path, &error);
  if (!bytes) return Error{error.message()};
  return platform::RtfReader::read(*bytes);
}

std::string joinName(const std::string& base, const std::string& extension) {
  return extension.empty() ? base : base + "." + extension;
}

}  // namespace

// Made on first use. All callers share its batch, pending lines and failure count.
FileCleaner& FileCleaner::shared() {
  static FileCleaner cleaner;
  return cleaner;
}

// In a batch the line waits without a write index, which keeps it in order among the lines of
// staged writes.
void FileCleaner::writeLog(StringView line) {
  if (batch_) {
    pending_.push_back({String(line), std::nullopt});
  } else {
    forward(line);
  }
}

// The count rises at once, even when the line itself has to wait for the commit.
void FileCleaner::fail(StringView line) {
  ++failedFiles_;
  writeLog(line);
}

void FileCleaner::forward(StringView line) {
  // The logger is held weakly; the lock keeps it alive for this call, and once it is gone the
  // lines go to the system log.
  if (const std::shared_ptr<QVBatchLogger> logger = logger_.lock()) {
    logger->writeLog(line);
  } else {
    Log::system(line);
  }
}

void FileCleaner::cleanForURL(const fs::path& file, const Value::Dictionary& options) {
  cleanSingleFile(file, FileCleanOptions::fromDictionary(options));
}

void FileCleaner::cleanSingleFile(const fs::path& path, const FileCleanOptions& options) {
  if (!options.cleanerName) {
    fail(u"cleanSingleFile: cleaner undefined -- action cancelled");
    return;
  }
  // Commits early when the stage is full, or when a staged write concerns this very path and has
  // to land before the file is read below. batch_ itself stays, so the batch goes on afterwards.
  if (batch_ && (batch_->size() >= BatchFiles || batch_->replaces(path))) commitStaged();
  const String& cleaner = *options.cleanerName;
  String type;
  if (Result<String> found = fileTypeOf(path)) {
    type = std::move(found).value();
  } else {
    // The type stays empty, but the file can still be cleaned as plain text if its extension is
    // listed in the options.
    Log::system("Error: " + found.error().message);
  }
  if (const StringView* rich = firstConformed(type, RichTypes)) {
    cleanRichTextFile(path, cleaner, *rich, options);
  } else if (const StringView* plain = firstConformed(type, PlainTypes)) {
    cleanPlainTextFile(path, cleaner, *plain, options);
  } else if (const String extension = loweredExtensionOf(path);
             std::find(options.extensions.begin(), options.extensions.end(), extension) != options.extensions.end()) {
    // Extensions are tried last, so they matter only for files that neither type list covers. The
    // type is passed on for the log line alone.
    cleanPlainTextFile(path, cleaner, type, options);
  } else {
    fail(u"-- " + pathText(path) + u" (" + type + u") [unknown][unsupported]");
  }
}

void FileCleaner::cleanRichTextFile(const fs::path& path, const String& cleaner, StringView utiType,
                                    const FileCleanOptions& options) {
  // `utiType` is the entry of RichTypes that matched, not the file's own type. It decides between
  // a single RTF file and an RTFD folder, which are read and written differently.
  const bool isRtf = TypeRegistry::conformsTo(utiType, platform::kUTTypeRTF);
  if (!isRtf && !TypeRegistry::conformsTo(utiType, platform::kUTTypeRTFD)) {
    fail(u"-- " + pathText(path) + u"  [" + String(utiType) + u"][currently not supported]");
    return;
  }
  const Result<platform::RtfDocument> document = isRtf ? readRtf(path) : platform::Rtfd::readFolder(path);
  if (!document) {
    fail((isRtf ? u"[Error] Could not read file at: " : u"[Error] Could not read RTFD file at: ") + pathText(path));
    return;
  }
  const Result<AttributedString> cleaned = cleanAttributedString(document->text, cleaner);
  if (!cleaned) {
    fail(writeFailure(cleaned.error().message));
    return;
  }
  // Worked out only after the clean has succeeded, since this call may create the destination
  // folder; a failed clean leaves none behind.
  const fs::path result = calcResultPath(path, options);
  String successLine = u"-: " + pathText(path) + u"  [" + String(utiType) + u"]";
  if (isRtf) {
    writeResult(result, platform::RtfWriter::write(*cleaned, document->attributes), std::move(successLine));
  } else if (const std::error_code refused = platform::checkReplaceable(result)) {
    fail(writeFailure(refused));
  } else if (const Result<void> written = platform::Rtfd::writeFolder(result, *cleaned, document->attributes); !written) {
    fail(writeFailure(written.error().message));
  } else {
    writeLog(successLine);
  }
}

void FileCleaner::cleanPlainTextFile(const fs::path& path, const String& cleaner, StringView utiType,
                                     const FileCleanOptions& options) {
  const TextEncoding& readEncoding = encodingNamed(options.readEncoding);
  const TextEncoding& writeEncoding = encodingNamed(options.writeEncoding);
  std::error_code error;
  // A failed lookup counts as a missing file as well. The message goes straight to the system log,
  // past the logger and the pending lines, so the count is raised by hand instead of through
  // fail().
  if (!fs::exists(path, error)) {
    ++failedFiles_;
    Log::system(u"Could not locate " + pathText(path) + u". Make sure the file exists.");
    return;
  }
  const std::optional<std::string> bytes = platform::readFile(path, &error);
  if (!bytes) {
    fail(u"[Error] could not read file: " + pathText(path) + u" - (" + fromUtf8(error.message()) + u")");
    return;
  }
  Result<PlainTextDocument> document = PlainTextDocument::read(*bytes, readEncoding.number);
  if (!document) {
    // A second try that names no encoding and leaves the choice to detection; the log line then
    // shows the document's encoding after "r:", not the one asked for.
    Result<PlainTextDocument> detected = PlainTextDocument::read(*bytes, TextEncodings::NoEncoding);
    if (!detected) {
      // The encoding asked for is the one the user needs to hear about, not detection's last guess.
      fail(u"[Error] could not read file: " + pathText(path) + u" - (" + fromUtf8(document.error().message) + u")");
      return;
    }
    document = std::move(detected);
  }

  // The text is wrapped as an attributed string so that both routes share one cleaning method;
  // only its characters are taken back below.
  Result<AttributedString> cleaned = cleanAttributedString(AttributedString(document->text()), client_->tokenFor(cleaner));
  if (!cleaned) {
    fail(writeFailure(cleaned.error().message));
    return;
  }
  document->setText(cleaned->string());
  const Result<std::string> written = document->write(writeEncoding);
  if (!written) {
    fail(writeFailure(written.error().message));
    return;
  }
  writeResult(calcResultPath(path, options), *written,
              u"-: " + pathText(path) + u"  [" + String(utiType) + u"][r:" + encodingName(document->encoding()) +
                  u"][w:" + encodingName(writeEncoding) + u"]");
}

void FileCleaner::writeResult(const fs::path& result, std::string_view bytes, String successLine) {
  // Checked before staging too, so a refused target fails right here and never enters the batch.
  std::error_code failed = platform::checkReplaceable(result);
  if (!failed) failed = batch_ ? batch_->stage(result, bytes) : platform::writeFileAtomically(result, bytes);
  if (failed) {
    fail(writeFailure(failed));
  } else if (batch_) {
    // The write just staged is the last one, so its index is the size less one: the third write
    // gets 2, and commitStaged reads results[2] for it.
    pending_.push_back({std::move(successLine), batch_->size() - 1});
  } else {
    writeLog(successLine);
  }
}

void FileCleaner::beginBatch() {
  // A call during a running batch changes nothing, so writes already staged are kept.
  if (!batch_) batch_ = std::make_unique<platform::AtomicFileBatch>();
}

void FileCleaner::commitBatch() {
  if (!batch_) return;
  // Must come before the reset, which would drop the staged writes while their lines still wait.
  // After the reset, writes and lines take effect at once again.
  commitStaged();
  batch_.reset();
}

// REQUIRES: batch_ is set. A staged write's outcome is known only here, so its success line is
// held until now and gives way to a failure line if the write failed.
void FileCleaner::commitStaged() {
  const std::vector<std::error_code> results = batch_->commit();
  // pending_ is emptied before any line goes out, so a line added meanwhile joins a fresh list
  // instead of changing the one being walked.
  for (const PendingLine& pending : std::exchange(pending_, {})) {
    // Lines without a write index pass through unchanged; failures among them were already counted
    // by fail().
    const bool failed = pending.write && results[*pending.write];
    if (failed) ++failedFiles_;
    forward(failed ? writeFailure(results[*pending.write]) : pending.line);
  }
}

// With neither naming nor folder options in effect, the result is the source path itself and the
// file is replaced in place. Otherwise the two parts are independent: first the name, then the
// folder.
fs::path FileCleaner::calcResultPath(const fs::path& path, const FileCleanOptions& options) {
  std::string name = path.filename().string();
  if (options.useAddTextToName) {
    if (!isSet(options.textToAdd)) {
      writeLog(u"WARNING: Use Add Text to Name specified, but no text provided");
    } else if (options.addTextToNameOption == 1) {
      // Adding "_clean" turns "report.txt" into "report_clean.txt" here, and into
      // "_cleanreport.txt" with option 0.
      const auto [base, extension] = splitName(name);
      name = joinName(base + toUtf8(*options.textToAdd), extension);
    } else if (options.addTextToNameOption == 0 && !name.empty()) {
      name = toUtf8(*options.textToAdd) + name;
    }
  } else if (isSet(options.destNamePrefix) || isSet(options.destNameSuffix) || isSet(options.destNameExt)) {
    // Prefix "new-", suffix "-2" and extension "md" turn "report.txt" into "new-report-2.md".
    // joinName supplies the dot, and a name without an extension gains one.
    auto [base, extension] = splitName(name);
    if (isSet(options.destNamePrefix)) base = toUtf8(*options.destNamePrefix) + base;
    if (isSet(options.destNameSuffix)) base += toUtf8(*options.destNameSuffix);
    if (isSet(options.destNameExt)) extension = toUtf8(*options.destNameExt);
    name = joinName(base, extension);
  }

  fs::path folder = path.parent_path();
  if (options.useDestinationFolder) {
    if (!isSet(options.destFolder)) {
      writeLog(u"WARNING: Use Destination Folder was specified, but no destination folder provided");
    } else {
      // Appended as a component even when it starts with "/": it is relative to the source's folder.
      std::string relative = toUtf8(*options.destFolder);
      // Joining an absolute path would discard the source's folder; without its slash, "/out"
      // beside "/docs/in" becomes "/docs/in/out". A text of slashes alone is erased whole, which
      // leaves the source's folder.
      relative.erase(0, relative.find_first_not_of('/'));
      // Normalising resolves ".." by text alone, without following symbolic links: "../out" from
      // "/docs/in" gives "/docs/out".
      folder = (folder / relative).lexically_normal();
      std::error_code ignored;
      fs::create_directories(folder, ignored);
    }
  }
  return folder / name;
}

Result<AttributedString> FileCleaner::cleanAttributedString(const AttributedString& text, const String& cleaner) {
  // The clean runs on a copy, so the caller's document keeps its text. A stopped clean becomes an
  // error, which makes both routes return before they write anything.
  AttributedString cleaned = text;
  switch (cleanWith(cleaned, cleaner, StoppedText::discard)) {
    case CleanResult::cleaned:
      return cleaned;
    case CleanResult::tooLarge:
      return Error{"the clean stopped, its text grew too large; the file was left as it was"};
    case CleanResult::outOfMemory:
      return Error{"the clean stopped, out of memory; the file was left as it was"};
  }
  return cleaned;
}

}  // namespace qv
