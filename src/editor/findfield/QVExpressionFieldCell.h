// QVExpressionFieldCell shows the attachments of a field's text as token pills and carries tokens to
// and from the clipboard.
//
// Made for one QTextEdit, it draws every attachment object of that field's document
// (ui::AttachmentObjectType) as a QVTokenAttachmentCell: titled with the token's short text and
// holding its dictionary when the attachment holds a token, titled with the attachment's file name
// otherwise; in the field's font; in drawing mode 2 while the field's selection covers it in the
// active window. Pills sit on the baseline and reach down to the font's descent, so they never make
// a line taller.
//
// Clipboard: a selection of exactly one token is offered only as "com.ostrevan.expressiontoken"
// (MIME "application/x-com.ostrevan.expressiontoken"), holding the token data; any other selection
// as plain text with each token written as its regular expression. Pasted token data is outside
// input: it is read within QVTextToken's bounds and, when it holds no token, the plain text (if any)
// is pasted instead.
#pragma once

#include <QObject>
#include <QTextObjectInterface>
#include <optional>

#include "editor/findfield/QVTokenAttachmentCell.h"
#include "helpers/QVTextToken.h"
#include "platform/String.h"

class QMimeData;
class QTextEdit;

namespace qv::editor {

inline constexpr const char* ExpressionTokenMimeType = "application/x-com.ostrevan.expressiontoken";

class QVExpressionFieldCell : public QObject, public QTextObjectInterface {
  Q_OBJECT
  Q_INTERFACES(QTextObjectInterface)
 public:
  // Registers the cell on the field's document layout. The field owns the cell.
  explicit QVExpressionFieldCell(QTextEdit& field);

  // The attachment object at `position` of the field's document, if there is one.
  std::optional<Attachment> attachmentAt(int position) const;
  // The pill that shows the attachment object at `position`, in the drawing mode it has now.
  std::optional<QVTokenAttachmentCell> cellAt(int position) const;

  // The field's text with every token written as its regular expression.
  String patternString() const;
  // Replaces the field's selection by one token attachment; the cursor ends after it.
  void insertTextToken(const QVTextToken& token);

  QMimeData* mimeDataForSelection() const;
  bool canInsert(const QMimeData& data) const;
  void insert(const QMimeData& data);

  QSizeF intrinsicSize(QTextDocument* document, int position, const QTextFormat& format) override;
  void drawObject(QPainter* painter, const QRectF& rect, QTextDocument* document, int position,
                  const QTextFormat& format) override;

 private:
  QVTokenAttachmentCell cellFor(const QTextFormat& format, int position) const;

  QTextEdit& field_;
};

}  // namespace qv::editor
