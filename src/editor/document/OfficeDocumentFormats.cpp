/*
 * Builds the list of office formats, each a reader and a writer wrapped around a converter that
 * works on bytes in memory. Reading goes from file to bytes to a rich text document to
 * `DocumentContents`, and writing goes back from text and attributes to bytes to file. File access
 * stays in `TextDocumentFormats`, and the first step that fails ends the chain with its error.
 */
#include "editor/document/OfficeDocumentFormats.h"

#include "platform/DocReader.h"
#include "platform/DocWriter.h"
#include "platform/DocxReader.h"
#include "platform/DocxWriter.h"
#include "platform/MacSimpleText.h"
#include "platform/OdtReader.h"
#include "platform/OdtWriter.h"
#include "platform/OfficeConverter.h"
#include "platform/WordMlReader.h"
#include "platform/WordMlWriter.h"

namespace qv::editor {

using namespace qv::platform;

namespace {

using ReadBytes = Result<RichTextDocument> (*)(std::string_view);
using WriteBytes = Result<std::string> (*)(const AttributedString&, const DocumentAttributes&);

// The function pointer and the flag are captured by value, so the reader can outlive this call.
// The number passed beside the file is ignored.
TextDocumentFormat::Reader richReader(ReadBytes read, bool converted) {
  return [read, converted](const std::filesystem::path& file, uint32_t) -> Result<DocumentContents> {
    auto bytes = TextDocumentFormats::readBytes(file);
    if (!bytes) return bytes.error();
    auto document = read(bytes.value());
    if (!document) return document.error();
    DocumentContents contents;
    contents.text = std::move(document.value().text);
    contents.attributes = std::move(document.value().attributes);
    // Set only for a format that cannot be written back; otherwise the field keeps its default.
    if (converted) contents.converted = 1;
    return contents;
  };
}

TextDocumentFormat::Writer richWriter(WriteBytes write) {
  return [write](const std::filesystem::path& file, const DocumentContents& contents) -> Result<void> {
    // The bytes are complete before the file is touched, so a failed conversion leaves the
    // existing file as it was.
    auto bytes = write(contents.text, contents.attributes);
    if (!bytes) return bytes.error();
    return TextDocumentFormats::writeBytes(file, bytes.value());
  };
}

TextDocumentFormat macSimpleTextFormat() {
  return {String(kTypeMacSimpleText),
          [](const std::filesystem::path& file, uint32_t) -> Result<DocumentContents> {
            auto bytes = TextDocumentFormats::readBytes(file);
            if (!bytes) return bytes.error();
            auto plain = MacSimpleText::read(bytes.value());
            if (!plain) return plain.error();
            DocumentContents contents;
            contents.text = AttributedString(plain.value().text());
            // The encoding is fixed, while the line ending is the one found in the file; the
            // writer below passes it back, so a save keeps it.
            contents.encoding = TextEncodings::MacRoman;
            contents.lineEnding = plain.value().lineEnding();
            return contents;
          },
          [](const std::filesystem::path& file, const DocumentContents& contents) -> Result<void> {
            // Only the characters and the line ending are handed over; the attributes of the text
            // are not.
            auto bytes = MacSimpleText::write(contents.text.string(), contents.lineEnding);
            if (!bytes) return bytes.error();
            return TextDocumentFormats::writeBytes(file, bytes.value());
          }};
}

}  // namespace

// The converter program is looked up once per call, and both halves of the binary Word entry use
// that one answer. With a program the entry has a writer and is not marked converted; without one
// it is marked converted and its writer is empty. A list already returned does not follow a later
// installation.
std::vector<TextDocumentFormat> officeDocumentFormats() {
  // Binary Word is saved back through LibreOffice; without it, it is read as text and converted.
  const bool wordDocSaves = !OfficeConverter::defaultProgram().empty();
  return {
      {String(kTypeOfficeOpenXML), richReader(&DocxReader::read, false), richWriter(&DocxWriter::write)},
      {String(kTypeOpenDocumentText), richReader(&OdtReader::read, false), richWriter(&OdtWriter::write)},
      {String(kTypeWordML), richReader(&WordMlReader::read, false), richWriter(&WordMlWriter::write)},
      {String(kTypeWordDoc), richReader([](std::string_view bytes) { return DocReader::read(bytes); }, !wordDocSaves),
       wordDocSaves ? richWriter(&DocWriter::write) : TextDocumentFormat::Writer()},
      macSimpleTextFormat(),
  };
}

}  // namespace qv::editor
