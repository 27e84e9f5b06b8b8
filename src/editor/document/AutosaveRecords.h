// AutosaveRecords is the folder where unsaved documents are kept for recovery after a crash: the
// application-support folder's "Autosave Information". The user's own files are never written here
// or from here; a recovered document is saved to its file only by the user.
//
// A record is two entries named by a generated identifier (a uuid, never a document's name):
//  - "<id>.plist", a binary property list with what reopening needs: the original file (as bytes,
//    absent for an untitled document), the file type, the encoding and line ending of plain text,
//    whether the file was opened ignoring its rich text, and the window title of an untitled
//    document;
//  - the contents: "<id>.rtf" or "<id>.rtfd" for rich text (RTFD when there are attachments), or
//    "<id>.txt" for plain text, always UTF-8 with "\n" breaks so that any text can be kept; the
//    plain document's own encoding and ending are in the property list.
//
// What callers may rely on:
//  - `write` replaces the record as a whole: the contents are written atomically first, then the
//    property list, and only then is an older contents entry of another kind removed. A crash at
//    any point leaves a readable record, the old one or the new.
//  - `remove` takes the property list away first, so a half-removed record is never listed.
//  - `recoverable` reads every record whose identifier no live autosaver holds (`claim`), with the
//    readers' limits (64 KiB for the property list, the text formats' own for the contents). A
//    record that cannot be read is left in place, logged once for this object's life, and skipped.
//  - Identifiers are claimed by one holder at a time; `claim` answers false for one already held.
//
// Main thread only.
#pragma once

#include <filesystem>
#include <optional>
#include <set>
#include <vector>

#include "editor/document/TextDocumentFormats.h"
#include "platform/PlainTextDocument.h"
#include "platform/Result.h"
#include "platform/String.h"

namespace qv::editor {

class TextEditDocument;

// One record as read back: what the document had, and its text.
struct AutosaveRecord {
  String identifier;
  std::optional<std::filesystem::path> originalFile;
  String fileType;
  uint32_t encoding = platform::TextEncodings::NoEncoding;
  platform::LineEnding lineEnding = platform::LineEnding::LF;
  bool openedIgnoringRichText = false;
  String untitledName;
  DocumentContents contents;  // read as rich text when the record's contents are rich
  bool richContents = false;
};

class AutosaveRecords {
 public:
  explicit AutosaveRecords(std::filesystem::path folder = defaultFolder());

  // The application-support folder's "Autosave Information".
  static std::filesystem::path defaultFolder();
  const std::filesystem::path& folder() const { return folder_; }

  // Writes `document` as the record `identifier`; `untitledName` is its window title when it has
  // no file.
  Result<void> write(const String& identifier, const TextEditDocument& document, const String& untitledName);
  void remove(const String& identifier);
  bool exists(const String& identifier) const;

  bool claim(const String& identifier);
  void release(const String& identifier);

  // The readable records that nobody holds, sorted by identifier.
  std::vector<AutosaveRecord> recoverable();

 private:
  Result<AutosaveRecord> read(const String& identifier) const;
  std::filesystem::path entry(const String& identifier, std::string_view extension) const;

  std::filesystem::path folder_;
  std::set<String> claimed_;
  std::set<String> reported_;
};

}  // namespace qv::editor
