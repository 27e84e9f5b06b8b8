/*
 * Stores unsaved documents as pairs of entries in one folder and reads them back. Writing picks a
 * contents kind from the document, saves the contents, then a property list that names the kind,
 * and last clears entries of other kinds. Reading goes the other way: the property list is checked
 * first and decides which contents entry is opened. Claims live in memory only, so a new object
 * starts with none and sees the records an earlier run left behind.
 */
#include "editor/document/AutosaveRecords.h"

#include <algorithm>
#include <array>

#include "editor/document/TextDocumentReader.h"
#include "editor/document/TextEditDocument.h"
#include "platform/FileIO.h"
#include "platform/Folders.h"
#include "platform/Log.h"
#include "platform/PropertyList.h"
#include "platform/TypeRegistry.h"
#include "platform/Value.h"

namespace qv::editor {

namespace fs = std::filesystem;

namespace {

constexpr size_t maxPropertyListBytes = 64 * 1024;
constexpr std::string_view propertyListExtension = ".plist";

// The contents kinds a record may hold, with the extension of their entry.
struct ContentsKind {
  StringView type;
  std::string_view extension;
};
constexpr std::array<ContentsKind, 3> contentsKinds{{{platform::kUTTypePlainText, ".txt"},
                                                     {platform::kUTTypeRTF, ".rtf"},
                                                     {platform::kUTTypeRTFD, ".rtfd"}}};

// The result points into the static table, so it stays valid; null means a type no record may
// hold.
const ContentsKind* contentsKind(StringView type) {
  const auto found = std::find_if(contentsKinds.begin(), contentsKinds.end(), [type](const ContentsKind& kind) { return kind.type == type; });
  return found != contentsKinds.end() ? &*found : nullptr;
}

// Only names this class makes are records: "XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX".
bool isIdentifier(std::string_view name) {
  // Keeps foreign property lists in the folder from being taken for records: the stem "notes"
  // fails on length, and lower-case hex digits fail too.
  if (name.size() != 36) return false;
  for (size_t i = 0; i < name.size(); ++i) {
    const bool dash = i == 8 || i == 13 || i == 18 || i == 23;
    const char c = name[i];
    if (dash ? c != '-' : !((c >= '0' && c <= '9') || (c >= 'A' && c <= 'F'))) return false;
  }
  return true;
}

// The path is kept as raw bytes, not as text, so a file name that is not valid UTF-8 comes back
// unchanged in read.
Value pathValue(const fs::path& path) {
  const std::string& bytes = path.native();
  return Value(Data(bytes.begin(), bytes.end()));
}

// These numbers are written to disk, so they must stay in step with lineEndingOfNumber;
// renumbering would make existing records read wrongly.
int64_t lineEndingNumber(platform::LineEnding ending) {
  return ending == platform::LineEnding::CR ? 1 : ending == platform::LineEnding::CRLF ? 2 : 0;
}

std::optional<platform::LineEnding> lineEndingOfNumber(int64_t number) {
  switch (number) {
    case 0: return platform::LineEnding::LF;
    case 1: return platform::LineEnding::CR;
    case 2: return platform::LineEnding::CRLF;
    default: return std::nullopt;
  }
}

}  // namespace

AutosaveRecords::AutosaveRecords(fs::path folder) : folder_(std::move(folder)) {}

fs::path AutosaveRecords::defaultFolder() { return platform::Folders::applicationSupport() / "Autosave Information"; }

// Appends the extension to the identifier, so all entries of a record sit side by side and differ
// only in their ending.
fs::path AutosaveRecords::entry(const String& identifier, std::string_view extension) const {
  return folder_ / (toUtf8(identifier) + std::string(extension));
}

// Returns the first error met. A failure before the property list is written leaves the previous
// list in place.
Result<void> AutosaveRecords::write(const String& identifier, const TextEditDocument& document, const String& untitledName) {
  const bool rich = document.isRichText();
  // The lookup cannot give null here, as all three types are in the table.
  const ContentsKind& kind =
      *contentsKind(rich ? (document.hasAttachments() ? platform::kUTTypeRTFD : platform::kUTTypeRTF) : platform::kUTTypePlainText);
  auto contents = document.contentsForSaving(kind.type);
  if (!contents) return contents.error();
  // Must be taken before the contents are switched to LF below, since the property list records
  // the document's own ending.
  const platform::LineEnding lineEnding = contents.value().lineEnding;
  if (!rich) {
    // Any text fits UTF-8; the document's own encoding may no longer hold it.
    contents.value().encoding = platform::TextEncodings::UTF8;
    contents.value().lineEnding = platform::LineEnding::LF;
  }

  // Made on each write, so a folder deleted while the program runs is created again.
  if (std::error_code made = platform::Folders::createFolder(folder_))
    return Error{"Could not create " + folder_.string() + ": " + made.message()};
  const TextDocumentFormat* format = TextDocumentFormats::format(kind.type);
  if (auto written = format->write(entry(identifier, kind.extension), contents.value()); !written) return written.error();

  // The encoding here is the document's own, not the UTF-8 the plain contents were written in;
  // reopening needs the former and read uses the latter.
  Value::Dictionary properties{{u"fileType", Value(document.fileType())},
                               {u"contentsType", Value(kind.type)},
                               {u"encoding", Value(int64_t{document.encoding()})},
                               {u"lineEnding", Value(lineEndingNumber(lineEnding))},
                               {u"openedIgnoringRichText", Value(document.isOpenedIgnoringRichText())}};
  // Exactly one of the two keys is stored, and a missing originalFile is what marks an untitled
  // document.
  if (document.fileURL()) {
    properties.emplace(u"originalFile", pathValue(*document.fileURL()));
  } else {
    properties.emplace(u"untitledName", Value(untitledName));
  }
  const std::string bytes = platform::writeBinaryPropertyList(Value(std::move(properties)));
  if (std::error_code error = platform::writeFileAtomically(entry(identifier, propertyListExtension), bytes))
    return Error{"Could not write the recovery record: " + error.message()};

  // Waits until the new list is in place, because the old one still names the old entry: a
  // document that gains an attachment moves from ".rtf" to ".rtfd". A leftover that cannot be
  // deleted is not read, as read opens only the kind the list names. RTFD is a folder, hence
  // remove_all.
  for (const ContentsKind& other : contentsKinds) {
    std::error_code ignored;
    if (other.type != kind.type) fs::remove_all(entry(identifier, other.extension), ignored);
  }
  return {};
}

void AutosaveRecords::remove(const String& identifier) {
  std::error_code ignored;
  fs::remove(entry(identifier, propertyListExtension), ignored);
  // Tries every kind, since the list that named the right one is already gone; entries that do not
  // exist are no error.
  for (const ContentsKind& kind : contentsKinds) fs::remove_all(entry(identifier, kind.extension), ignored);
}

bool AutosaveRecords::exists(const String& identifier) const {
  std::error_code ignored;
  // Looks for the property list alone, so true does not promise that the contents can be read.
  return fs::is_regular_file(entry(identifier, propertyListExtension), ignored);
}

// The set's insert reports whether the identifier was new, which makes the test and the claim one
// step.
bool AutosaveRecords::claim(const String& identifier) { return claimed_.insert(identifier).second; }

void AutosaveRecords::release(const String& identifier) { claimed_.erase(identifier); }

// Collects and sorts the identifiers before reading, because directory order is unspecified. One
// bad record does not stop the others.
std::vector<AutosaveRecord> AutosaveRecords::recoverable() {
  std::vector<String> identifiers;
  std::error_code error;
  // A missing folder sets the error at once, so the loop is skipped and the result is empty.
  for (fs::directory_iterator it(folder_, error), end; !error && it != end; it.increment(error)) {
    const fs::path& path = it->path();
    if (path.extension() != propertyListExtension || !isIdentifier(path.stem().native())) continue;
    const String identifier = fromUtf8(path.stem().native());
    if (claimed_.count(identifier) == 0) identifiers.push_back(identifier);
  }
  std::sort(identifiers.begin(), identifiers.end());

  std::vector<AutosaveRecord> records;
  for (const String& identifier : identifiers) {
    Result<AutosaveRecord> record = read(identifier);
    if (record) {
      // The insert succeeds only the first time, which keeps repeated calls from logging the same
      // record again.
      records.push_back(std::move(record.value()));
    } else if (reported_.insert(identifier).second) {
      platform::Log::system("quorvane-app: the recovery record " + entry(identifier, propertyListExtension).string() +
                            " cannot be read and is kept: " + record.error().message);
    }
  }
  return records;
}

// Optional keys that are absent leave the defaults of AutosaveRecord; keys with unusable values
// mostly reject the record.
Result<AutosaveRecord> AutosaveRecords::read(const String& identifier) const {
  std::error_code error;
  const std::optional<std::string> bytes = platform::readFile(entry(identifier, propertyListExtension), &error, maxPropertyListBytes);
  // The fallback text covers a refusal that comes without an error code.
  if (!bytes) return Error{error ? error.message() : std::string("unreadable")};
  Result<Value> list = platform::readPropertyList(*bytes);
  if (!list) return list.error();
  const Value& properties = list.value();

  AutosaveRecord record;
  record.identifier = identifier;
  const Value* fileType = properties.find(u"fileType");
  const Value* contentsType = properties.find(u"contentsType");
  // The extension opened later comes from the table, never from the record's own text.
  const ContentsKind* kind = contentsType && contentsType->string() ? contentsKind(*contentsType->string()) : nullptr;
  if (!fileType || !fileType->string() || fileType->string()->empty() || !kind)
    return Error{"the record names no file type or contents it can hold"};
  record.fileType = *fileType->string();
  if (const Value* file = properties.find(u"originalFile")) {
    const Data* path = file->data();
    if (!path || path->empty()) return Error{"the record's file is not a path"};
    record.originalFile = fs::path(std::string(path->begin(), path->end()));
  }
  if (const Value* encoding = properties.find(u"encoding")) {
    // The fallback, 2^33, is above every 32-bit number, so a value that is not an unsigned number
    // fails the next check. What passes fits the cast.
    const uint64_t number = encoding->unsignedOr(uint64_t{1} << 33);
    if (number > platform::TextEncodings::NoEncoding) return Error{"the record's encoding is not one"};
    record.encoding = static_cast<uint32_t>(number);
  }
  if (const Value* ending = properties.find(u"lineEnding")) {
    // -1 is no known ending, so a value that is not an integer is rejected as well.
    const std::optional<platform::LineEnding> lineEnding = lineEndingOfNumber(ending->integerOr(-1));
    if (!lineEnding) return Error{"the record's line ending is not one"};
    record.lineEnding = *lineEnding;
  }
  if (const Value* ignoring = properties.find(u"openedIgnoringRichText")) record.openedIgnoringRichText = ignoring->boolOr(false);
  if (const Value* name = properties.find(u"untitledName")) record.untitledName = name->stringOr();

  const bool plain = kind->type == platform::kUTTypePlainText;
  // Plain contents are read as UTF-8 because write stored them so; record.encoding keeps the
  // document's own.
  ReadRequest request{String(kind->type), plain ? platform::TextEncodings::UTF8 : platform::TextEncodings::NoEncoding, false,
                      false, /*alreadyIgnoringRichText=*/plain};
  Result<ReadDocument> read = TextDocumentReader::read(entry(identifier, kind->extension), request);
  if (!read) return read.error();
  record.contents = std::move(read.value().contents);
  record.richContents = !plain;
  return record;
}

}  // namespace qv::editor
