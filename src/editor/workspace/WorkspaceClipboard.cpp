/*
 * Converts the workspace's text between pasteboard content, the document being edited and the
 * bytes of a saved file. Reading answers the kind of line break it found, which the caller keeps
 * and passes to workspaceFileBytes for a plain save. Rich files and pasteboard writes both start
 * from wholeText, so they carry the same fixed attributes.
 */
#include "editor/workspace/WorkspaceClipboard.h"

#include <QTextCursor>

#include "platform/FontManager.h"
#include "platform/RtfWriter.h"
#include "ui_platform/QtString.h"
#include "ui_platform/TextDocumentConversion.h"

namespace qv::editor {

namespace {

AttributedString wholeText(const QTextDocument& document) {
  AttributedString text = ui::attributedString(document, *platform::FontManager::shared());
  text.fixAttributes({0, static_cast<int64_t>(text.string().size())});
  return text;
}

}  // namespace

std::optional<LineFormat> readPasteboardIntoSelection(QTextEdit& edit, const platform::Pasteboard& pasteboard,
                                                      bool rich) {
  // textCursor() gives a copy, so after the insertion it is set back on the edit to move the
  // visible insertion point.
  QTextCursor cursor = edit.textCursor();
  if (rich) {
    const std::vector<platform::PasteboardObject> objects =
        pasteboard.readObjects({platform::PasteboardReadingClass::attributedString});
    if (objects.empty()) return std::nullopt;
    AttributedString text = std::get<AttributedString>(objects.front());
    text.fixAttributes({0, static_cast<int64_t>(text.string().size())});
    ui::insertAttributedString(cursor, text);
    edit.setTextCursor(cursor);
    return LineFormat::LF;
  }
  const std::optional<String> text = pasteboard.string(platform::PasteboardTypeString);
  if (!text) return std::nullopt;
  // Determined before the insertion, after which "\r\n" and "\n" can no longer be told apart.
  const LineFormat found = LineFormatConverter::determineLineFormatFromString(*text);
  // insertText keeps no styles and turns each kind of break into one block separator.
  cursor.insertText(ui::toQString(*text));
  edit.setTextCursor(cursor);
  return found == LineFormat::None ? LineFormat::LF : found;
}

void writeDocumentToPasteboard(const QTextDocument& document, platform::Pasteboard& pasteboard) {
  pasteboard.replaceObjects({wholeText(document)});
}

std::string workspaceFileBytes(const QTextDocument& document, bool rich, LineFormat lineFormat) {
  if (rich) return platform::RtfWriter::write(wholeText(document));
  // The editor holds "\n" breaks only (one per block separator).
  String text = ui::fromQString(document.toRawText());
  for (char16_t& unit : text) {
    if (unit == u'\u2029') unit = u'\n';
  }
  // The Unicode separators are saved as "\n", as a plain text file breaks its lines.
  if (lineFormat == LineFormat::CR || lineFormat == LineFormat::CRLF) {
    LineFormatConverter::convertPlainToExternalNewLine(text, lineFormat);
  }
  return toUtf8(text);
}

}  // namespace qv::editor
