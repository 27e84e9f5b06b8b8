/*
 * Copies styled text into a QTextDocument and back. Writing walks the attribute runs, splits each
 * at its line breaks, and sends the pieces through a helper that turns attachment characters into
 * objects. Reading walks the blocks and their fragments, clips each piece to the requested range
 * and appends it with converted attributes. Both directions keep one document position for each
 * UTF-16 unit, so every substitution made here has to replace one unit by exactly one.
 */
#include "ui_platform/TextDocumentConversion.h"

#include <QImage>
#include <QTextBlock>
#include <QUrl>
#include <algorithm>

#include "platform/Attachment.h"
#include "ui_platform/CharFormatConversion.h"
#include "ui_platform/CoreMetaTypes.h"
#include "ui_platform/ParagraphStyleConversion.h"
#include "ui_platform/QtString.h"

namespace qv::ui {
namespace {

// Each unit counts by itself, so "\r\n" makes two blocks. Treating the pair as one break would
// shift every later position by one.
bool isLineBreak(char16_t c) { return c == u'\n' || c == u'\r' || c == u'\u2029'; }
bool isFrameBoundary(char16_t c) { return c == u'\uFDD0' || c == u'\uFDD1'; }

// Falls back to a plain block format when the attribute is absent or holds a value of another
// type.
QTextBlockFormat blockFormatAt(const AttributedString& text, int64_t index) {
  const AttributeValue* value = text.attribute(AttributeName::ParagraphStyle, index);
  const auto* style = value != nullptr ? std::get_if<ParagraphStyle>(value) : nullptr;
  return style != nullptr ? toQTextBlockFormat(*style) : QTextBlockFormat();
}

// An empty result keeps the reader from adding a ParagraphStyle attribute, so text written without
// a style does not gain a default one on the way back.
std::optional<ParagraphStyle> styleOf(const QTextBlock& block) {
  const QTextBlockFormat format = block.blockFormat();
  if (!format.hasProperty(KeptParagraphStyle) && format == QTextBlockFormat()) return std::nullopt;
  return fromQTextBlockFormat(format);
}

void insertAttachment(QTextCursor& cursor, const Attachment& attachment, const QTextCharFormat& format) {
  QImage image;
  // Trying to decode the contents is the test for an image; whatever fails to load, empty contents
  // included, takes the generic object path below.
  if (image.loadFromData(attachment.contents.data(), static_cast<int>(attachment.contents.size()))) {
    // Every image gets its own resource name, so that two attachments never share a picture.
    static quint64 next = 0;
    const QString name = QStringLiteral("qv-attachment:%1").arg(++next);
    cursor.document()->addResource(QTextDocument::ImageResource, QUrl(name), image);
    QTextImageFormat imageFormat;
    imageFormat.merge(format);
    // Set after the merge, so that this name wins over one the merged format might carry.
    imageFormat.setName(name);
    cursor.insertText(QString(QChar::ObjectReplacementCharacter), imageFormat);
    return;
  }
  QTextCharFormat objectFormat = format;
  objectFormat.setObjectType(AttachmentObjectType);
  cursor.insertText(QString(QChar::ObjectReplacementCharacter), objectFormat);
}

// Inserts `characters` (no line breaks) with one format, attachments as objects.
void insertRun(QTextCursor& cursor, String characters, const Attributes& attributes, const QTextCharFormat& format) {
  // The characters were taken by value, so the replacement leaves the caller's text alone. One
  // unit replaces one unit, which keeps positions.
  std::replace_if(characters.begin(), characters.end(), isFrameBoundary, u'\uFFFD');
  auto attachment = attributes.find(AttributeName::Attachment);
  const auto* value = attachment != attributes.end() ? std::get_if<Attachment>(&attachment->second) : nullptr;
  if (value == nullptr) {
    cursor.insertText(toQString(characters), format);
    return;
  }
  size_t start = 0;
  // Runs one step past the end so that the text after the last attachment is flushed too. With an
  // attachment character between "a" and "b", i = 1 writes "a" and the object, and i = 3 writes
  // "b".
  for (size_t i = 0; i <= characters.size(); ++i) {
    if (i < characters.size() && characters[i] != AttachmentCharacter) continue;
    if (i > start) cursor.insertText(toQString(StringView(characters).substr(start, i - start)), format);
    if (i < characters.size()) insertAttachment(cursor, *value, format);
    start = i + 1;
  }
}

}  // namespace

void insertAttributedString(QTextCursor& cursor, const AttributedString& text) {
  cursor.beginEditBlock();
  cursor.removeSelectedText();
  // Only an insertion at the start of a block restyles that block; one in the middle of a
  // paragraph keeps the paragraph's format. Empty text just removes the selection.
  if (cursor.atBlockStart() && !text.empty()) cursor.setBlockFormat(blockFormatAt(text, 0));
  AttributedString source = text;  // enumeration needs a mutable text; the copy shares its runs
  source.enumerateAttributes(Range{0, source.length()}, AttributedString::Enumeration::Forward,
                             [&](const Attributes& attributes, Range run, bool&) {
    const QTextCharFormat format = toQTextCharFormat(attributes);
    const String characters = source.substring(run);
    size_t start = 0;
    for (size_t i = 0; i < characters.size(); ++i) {
      if (!isLineBreak(characters[i])) continue;
      if (i > start) insertRun(cursor, characters.substr(start, i - start), attributes, format);
      const int64_t next = run.location + static_cast<int64_t>(i) + 1;
      // An empty last paragraph takes the style of the break before it, for what is typed there.
      cursor.insertBlock(blockFormatAt(source, next < source.length() ? next : next - 1), format);
      start = i + 1;
    }
    if (start < characters.size()) insertRun(cursor, characters.substr(start), attributes, format);
  });
  cursor.endEditBlock();
}

void setAttributedString(QTextDocument& document, const AttributedString& text) {
  // Clearing first leaves the cursor at the start of an empty block, so the insertion also applies
  // the first paragraph's style.
  document.clear();
  QTextCursor cursor(&document);
  insertAttributedString(cursor, text);
}

AttributedString attributedSubstring(const QTextDocument& document, Range range, const platform::FontManager& fonts) {
  const int64_t documentLength = std::max(0, document.characterCount() - 1);  // without the closing separator
  const int64_t begin = std::clamp<int64_t>(range.location, 0, documentLength);
  // The length counts from the clamped start. For "ab\ncd", five characters long, the range {3,
  // 10} becomes 3 to 5 and {-2, 4} becomes 0 to 4. A negative length gives an empty result.
  const int64_t end = std::clamp<int64_t>(begin + std::max<int64_t>(range.length, 0), begin, documentLength);
  AttributedString result;
  for (QTextBlock block = document.findBlock(static_cast<int>(begin)); block.isValid() && block.position() < end;
       block = block.next()) {
    const std::optional<ParagraphStyle> style = styleOf(block);
    // Clips one piece to the requested range and appends what is left. Positions are absolute in
    // the document, so `from - position` is the offset inside the piece.
    const auto append = [&](int64_t position, const QString& characters, const QTextCharFormat& format) {
      const int64_t from = std::max(begin, position);
      const int64_t to = std::min<int64_t>(end, position + characters.size());
      if (from >= to) return;
      Attributes attributes = fromQTextCharFormat(format, fonts);
      if (style) attributes[AttributeName::ParagraphStyle] = *style;
      result.append(fromQString(characters.mid(from - position, to - from)), attributes);
    };
    for (auto fragment = block.begin(); !fragment.atEnd(); ++fragment) {
      const QTextFragment piece = fragment.fragment();
      append(piece.position(), piece.text(), piece.charFormat());
    }
    // The last block gets no "\n", because its closing separator belongs to the document and not
    // to the text. The separator's attributes come from the next block's character format, where
    // insertAttributedString put them.
    if (const QTextBlock next = block.next(); next.isValid()) {
      append(block.position() + block.length() - 1, QStringLiteral("\n"), next.charFormat());
    }
  }
  return result;
}

AttributedString attributedString(const QTextDocument& document, const platform::FontManager& fonts) {
  // characterCount is one more than the text holds; attributedSubstring cuts the range back.
  return attributedSubstring(document, Range{0, document.characterCount()}, fonts);
}

}  // namespace qv::ui
