/*
 * Shows attachment characters of a QTextEdit as pills and moves tokens between the field and the
 * clipboard. The text layout calls intrinsicSize to reserve room and drawObject to paint; both
 * build a fresh pill through cellFor, so nothing is cached and the current font and selection
 * count each time. The document holds the state: an attachment travels in the kept attributes of
 * its character's format. Copying and patternString convert the text to an AttributedString and
 * expand the tokens there, while pasting tries token data first and plain text second.
 */
#include "editor/findfield/QVExpressionFieldCell.h"

#include <QAbstractTextDocumentLayout>
#include <QFontMetricsF>
#include <QMimeData>
#include <QPainter>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>

#include "helpers/KQAttributedStringUtil.h"
#include "platform/FontManager.h"
#include "ui_platform/CharFormatConversion.h"
#include "ui_platform/CoreMetaTypes.h"
#include "ui_platform/QtString.h"
#include "ui_platform/TextDocumentConversion.h"

namespace qv::editor {

namespace {

// Gives nothing as soon as one step fails: another object type, a property that holds no
// Attributes, no attachment entry, or an entry of another kind. The attachment is returned as a
// copy because `attributes` is local.
std::optional<Attachment> attachmentOf(const QTextFormat& format) {
  if (format.objectType() != ui::AttachmentObjectType) return std::nullopt;
  const QVariant kept = format.property(ui::KeptAttributes);
  if (!kept.canConvert<Attributes>()) return std::nullopt;
  const Attributes attributes = kept.value<Attributes>();
  auto found = attributes.find(AttributeName::Attachment);
  if (found == attributes.end()) return std::nullopt;
  const auto* attachment = std::get_if<Attachment>(&found->second);
  return attachment == nullptr ? std::nullopt : std::optional<Attachment>(*attachment);
}

// A cursor reports the format of the character before its position, so it is moved one past the
// wanted character: for position 4 it ends at 5 and reads character 4. The position is not checked
// here; callers must pass that of an existing character. The const_cast is needed because
// QTextCursor takes a non-const document, which is only read.
QTextCharFormat formatAt(const QTextDocument& document, int position) {
  QTextCursor cursor(const_cast<QTextDocument*>(&document));
  cursor.setPosition(position);
  cursor.setPosition(position + 1, QTextCursor::KeepAnchor);
  return cursor.charFormat();
}

}  // namespace

QVExpressionFieldCell::QVExpressionFieldCell(QTextEdit& field) : QObject(&field), field_(field) {
  // The registration belongs to this document's layout; a document set on the field later has its
  // own layout and would need the handler registered again.
  field.document()->documentLayout()->registerHandler(ui::AttachmentObjectType, this);
}

std::optional<Attachment> QVExpressionFieldCell::attachmentAt(int position) const {
  const QTextDocument& document = *field_.document();
  // characterCount() includes the final paragraph separator. The text "ab" counts 3, so positions
  // 0 and 1 pass and 2 is refused; an empty document counts 1 and has no valid position.
  if (position < 0 || position >= document.characterCount() - 1) return std::nullopt;
  if (document.characterAt(position) != QChar::ObjectReplacementCharacter) return std::nullopt;
  return attachmentOf(formatAt(document, position));
}

std::optional<QVTokenAttachmentCell> QVExpressionFieldCell::cellAt(int position) const {
  // This check must come first, since formatAt relies on a valid position.
  if (!attachmentAt(position)) return std::nullopt;
  return cellFor(formatAt(*field_.document(), position), position);
}

// Works from the format alone, so the layout can ask for a size without a lookup in the document.
// A format without an attachment still gives a pill, with an empty title.
QVTokenAttachmentCell QVExpressionFieldCell::cellFor(const QTextFormat& format, int position) const {
  const std::optional<Attachment> attachment = attachmentOf(format);
  const std::optional<QVTextToken> token = attachment ? QVTextToken::tokenFromAttachment(*attachment) : std::nullopt;
  QString title;
  if (token) {
    title = ui::toQString(token->tokenString);
  } else if (attachment) {
    title = ui::toQString(attachment->preferredFileName);
  }
  QVTokenAttachmentCell cell(title, field_.font());
  if (token) cell.setTokenInfo(token->dictionary());
  const QTextCursor selection = field_.textCursor();
  // The selection is half open: one from 2 to 5 covers the pills at 2, 3 and 4, not one at 5.
  if (field_.isActiveWindow() && selection.hasSelection() && position >= selection.selectionStart() &&
      position < selection.selectionEnd()) {
    cell.setDrawingMode(2);
  }
  return cell;
}

QSizeF QVExpressionFieldCell::intrinsicSize(QTextDocument*, int position, const QTextFormat& format) {
  const QVTokenAttachmentCell cell = cellFor(format, position);
  // The layout puts the object on the baseline; the part below it is drawn into the descent.
  return QSizeF(cell.cellSize().width(), cell.cellSize().height() - cell.cellBaselineOffset());
}

// Adds back the descent that intrinsicSize left out, so both must use the same offset. With a cell
// height of 17 and a descent of 4, the layout reserves 13 above the baseline and the pill is drawn
// 17 high.
void QVExpressionFieldCell::drawObject(QPainter* painter, const QRectF& rect, QTextDocument*, int position,
                                       const QTextFormat& format) {
  const QVTokenAttachmentCell cell = cellFor(format, position);
  cell.drawWithFrame(*painter, rect.adjusted(0, 0, 0, cell.cellBaselineOffset()));
}

String QVExpressionFieldCell::patternString() const {
  // The tokens are expanded in a converted copy, so the field keeps its pills.
  AttributedString text = ui::attributedString(*field_.document(), *platform::FontManager::shared());
  replaceTokensInRange(text, {0, text.length()});
  return text.string();
}

void QVExpressionFieldCell::insertTextToken(const QVTextToken& token) {
  // textCursor() returns a copy; the field's own cursor moves only when the copy is set back after
  // the insertion.
  QTextCursor cursor = field_.textCursor();
  ui::insertAttributedString(cursor, AttributedString(String(1, AttachmentCharacter),
                                                      {{AttributeName::Attachment, token.attachment()}}));
  field_.setTextCursor(cursor);
}

QMimeData* QVExpressionFieldCell::mimeDataForSelection() const {
  auto* data = new QMimeData;
  const QTextCursor selection = field_.textCursor();
  // Only a one-character selection can be a lone token. An ordinary character, or an attachment
  // that holds no token, falls through to the plain text below.
  if (selection.selectionEnd() - selection.selectionStart() == 1) {
    if (const auto attachment = attachmentAt(selection.selectionStart())) {
      if (QVTextToken::tokenFromAttachment(*attachment)) {
        // These are the raw attachment contents, the same form that insert passes to
        // tokenFromDictionaryAsData. QByteArray copies them, so they outlive the local attachment.
        data->setData(ExpressionTokenMimeType,
                      QByteArray(reinterpret_cast<const char*>(attachment->contents.data()),
                                 static_cast<qsizetype>(attachment->contents.size())));
        return data;
      }
    }
  }
  AttributedString text = ui::attributedSubstring(
      *field_.document(), {selection.selectionStart(), selection.selectionEnd() - selection.selectionStart()},
      *platform::FontManager::shared());
  replaceTokensInRange(text, {0, text.length()});
  data->setText(ui::toQString(text.string()));
  return data;
}

// Looks only at which formats are offered. Whether the token data can be read is decided in
// insert, which may then insert nothing.
bool QVExpressionFieldCell::canInsert(const QMimeData& data) const {
  return data.hasFormat(ExpressionTokenMimeType) || data.hasText();
}

void QVExpressionFieldCell::insert(const QMimeData& data) {
  if (data.hasFormat(ExpressionTokenMimeType)) {
    const QByteArray bytes = data.data(ExpressionTokenMimeType);
    // The string_view points into `bytes`, which therefore has to be a named variable that lives
    // through the call. Unreadable data does not end the paste but goes on to the text below.
    if (auto token = QVTextToken::tokenFromDictionaryAsData(std::string_view(bytes.constData(), bytes.size()))) {
      insertTextToken(*token);
      return;
    }
  }
  if (!data.hasText()) return;
  QTextCursor cursor = field_.textCursor();
  cursor.insertText(data.text());
  field_.setTextCursor(cursor);
}

}  // namespace qv::editor
