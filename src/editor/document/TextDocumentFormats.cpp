/*
 * Keeps one process-wide list of formats, each pairing a type identifier with a read function and,
 * where saving is possible, a write function. A caller looks a type up and runs the functions it
 * finds. The single-file formats built here pass through the shared byte helpers, which hold the
 * size limit and the error texts, before a platform parser or serializer takes over. One mutex
 * guards the list itself, but a looked-up entry is used after the lock is gone, so registration
 * has to be finished before lookups begin.
 */
#include "editor/document/TextDocumentFormats.h"

#include <algorithm>
#include <mutex>

#include "editor/document/OfficeDocumentFormats.h"
#include "platform/FileIO.h"
#include "platform/HtmlDocument.h"
#include "platform/RtfReader.h"
#include "platform/RtfWriter.h"
#include "platform/Rtfd.h"
#include "platform/TypeRegistry.h"

namespace qv::editor {

using namespace qv::platform;

namespace {

// Moves the parts out of the parsed document, which is why the callers hand it over as an rvalue.
// `encoding`, `lineEnding` and `converted` keep their defaults, since a rich file yields no value
// for them here.
DocumentContents richContents(RtfDocument&& document) {
  DocumentContents contents;
  contents.text = std::move(document.text);
  contents.attributes = std::move(document.attributes);
  return contents;
}

TextDocumentFormat plainTextFormat() {
  return {String(kUTTypePlainText),
          [](const std::filesystem::path& file, uint32_t encoding) -> Result<DocumentContents> {
            auto bytes = TextDocumentFormats::readBytes(file);
            if (!bytes) return bytes.error();
            auto plain = PlainTextDocument::read(bytes.value(), encoding);
            if (!plain) return plain.error();
            DocumentContents contents;
            contents.text = AttributedString(plain.value().text());
            // The encoding and line ending found while reading travel with the text, so that a
            // later save can write the same ones back.
            contents.encoding = plain.value().encoding().number;
            contents.lineEnding = plain.value().lineEnding();
            return contents;
          },
          [](const std::filesystem::path& file, const DocumentContents& contents) -> Result<void> {
            // The number has to name a known encoding by now, because nothing is detected on the
            // way out. TextEditDocument::contentsForSaving replaces NoEncoding with a real choice
            // before it gets here.
            const TextEncoding* encoding = TextEncodings::withNumber(contents.encoding);
            if (!encoding) return Error{"The text encoding is not one this application knows."};
            auto bytes = PlainTextDocument(contents.text.string(), *encoding, contents.lineEnding).write();
            if (!bytes) return bytes.error();
            return TextDocumentFormats::writeBytes(file, bytes.value());
          }};
}

TextDocumentFormat rtfFormat() {
  return {String(kUTTypeRTF),
          [](const std::filesystem::path& file, uint32_t) -> Result<DocumentContents> {
            // The encoding argument is unnamed because it plays no part in reading RTF.
            auto bytes = TextDocumentFormats::readBytes(file);
            if (!bytes) return bytes.error();
            auto rtf = RtfReader::read(bytes.value());
            if (!rtf) return rtf.error();
            return richContents(std::move(rtf.value()));
          },
          [](const std::filesystem::path& file, const DocumentContents& contents) -> Result<void> {
            return TextDocumentFormats::writeBytes(file, RtfWriter::write(contents.text, contents.attributes));
          }};
}

TextDocumentFormat rtfdFormat() {
  return {String(kUTTypeRTFD),
          [](const std::filesystem::path& file, uint32_t) -> Result<DocumentContents> {
            // An RTFD is a folder, so the path itself goes to the platform code; `readBytes` and
            // `writeBytes` deal with single files.
            auto rtfd = Rtfd::readFolder(file);
            if (!rtfd) return rtfd.error();
            return richContents(std::move(rtfd.value()));
          },
          [](const std::filesystem::path& file, const DocumentContents& contents) -> Result<void> {
            return Rtfd::writeFolder(file, contents.text, contents.attributes);
          }};
}

TextDocumentFormat htmlFormat() {
  return {String(kUTTypeHTML),
          [](const std::filesystem::path& file, uint32_t) -> Result<DocumentContents> {
            auto bytes = TextDocumentFormats::readBytes(file);
            if (!bytes) return bytes.error();
            auto html = HtmlDocument::read(bytes.value());
            if (!html) return html.error();
            DocumentContents contents;
            contents.text = std::move(html.value().text);
            // The title is the one document attribute carried through HTML, in both directions;
            // margins, colours and the rest stay at their defaults after a read.
            contents.attributes.title = std::move(html.value().title);
            return contents;
          },
          [](const std::filesystem::path& file, const DocumentContents& contents) -> Result<void> {
            return TextDocumentFormats::writeBytes(file, HtmlDocument{contents.text, contents.attributes.title}.write());
          }};
}

struct Table {
  // Member initializers run before this body, so the four formats listed below are already in
  // place when the office formats are appended. That gives the order the type lists report.
  Table() {
    std::vector<TextDocumentFormat> office = officeDocumentFormats();
    formats.insert(formats.end(), std::make_move_iterator(office.begin()), std::make_move_iterator(office.end()));
  }
  std::mutex mutex;
  std::vector<TextDocumentFormat> formats{plainTextFormat(), rtfFormat(), rtfdFormat(), htmlFormat()};
};

Table& table() {
  // Allocated once and never deleted, so code that runs during static destruction can still look
  // formats up. The language makes this first initialization thread-safe.
  static Table* const formats = new Table();
  return *formats;
}

}  // namespace

void TextDocumentFormats::registerFormat(TextDocumentFormat format) {
  Table& formats = table();
  std::lock_guard lock(formats.mutex);
  auto same = std::find_if(formats.formats.begin(), formats.formats.end(),
                           [&](const TextDocumentFormat& known) { return known.type == format.type; });
  // A replacement is assigned into the existing slot, so it keeps its place in the order and its
  // address. A new type is appended instead, which may reallocate the vector and leave pointers
  // handed out by `format` dangling.
  if (same != formats.formats.end()) {
    *same = std::move(format);
  } else {
    formats.formats.push_back(std::move(format));
  }
}

const TextDocumentFormat* TextDocumentFormats::format(StringView type) {
  Table& formats = table();
  std::lock_guard lock(formats.mutex);
  for (const auto& known : formats.formats) {
    // The comparison is exact and knows nothing of conformance; callers resolve a type to a
    // registered one first. The pointer leads into the table and outlives the lock, so it holds
    // only while no registration changes the table.
    if (known.type == type) return &known;
  }
  return nullptr;
}

std::vector<String> TextDocumentFormats::readableTypes() {
  Table& formats = table();
  std::lock_guard lock(formats.mutex);
  std::vector<String> types;
  for (const auto& known : formats.formats) types.push_back(known.type);
  return types;
}

std::vector<String> TextDocumentFormats::writableTypes() {
  Table& formats = table();
  std::lock_guard lock(formats.mutex);
  std::vector<String> types;
  for (const auto& known : formats.formats) {
    // An empty std::function tests false, which is how a read-only format is left out.
    if (known.write) types.push_back(known.type);
  }
  return types;
}

Result<std::string> TextDocumentFormats::readBytes(const std::filesystem::path& file) {
  std::error_code error;
  // The limit is 256 << 20, that is 268,435,456 bytes, and is passed down so that the read itself
  // applies it.
  auto bytes = readFile(file, &error, kMaxDocumentBytes);
  if (!bytes) {
    // These two codes get a message of their own, which covers both causes; other failures carry
    // the system's text.
    if (error == std::errc::invalid_argument || error == std::errc::file_too_large)
      return Error{"The file " + file.string() + " is too large or not a regular file."};
    return Error{"Could not read " + file.string() + ": " + error.message()};
  }
  return std::move(*bytes);
}

Result<void> TextDocumentFormats::writeBytes(const std::filesystem::path& file, std::string_view bytes) {
  // An error code converts to true when it holds a failure, so the body is the failing path.
  if (std::error_code error = writeFileAtomically(file, bytes))
    return Error{"Could not write " + file.string() + ": " + error.message()};
  return {};
}

}  // namespace qv::editor
