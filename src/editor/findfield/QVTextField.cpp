/*
 * Implements a text field that grows with its wrapped text and passes clipboard work to its cell.
 * When the document's size changes, updateGeometry makes the surrounding layout ask for the size
 * again, and heightForWidth answers from the shown layout or from a measured copy. The
 * highlighter's fonts and the cell's pills both affect that height, so the measuring code takes
 * them into account.
 */
#include "editor/findfield/QVTextField.h"

#include <QAbstractTextDocumentLayout>
#include <QFontMetricsF>
#include <QKeyEvent>
#include <QMimeData>
#include <QTextDocument>
#include <algorithm>
#include <cmath>
#include <memory>

#include "ui_platform/TextDocumentConversion.h"

namespace qv::editor {

namespace {

RegexSyntaxHighlighter::Syntax syntaxForStyle(int style) {
  switch (style) {
    case 0: return RegexSyntaxHighlighter::Syntax::TextPattern;
    case 1: return RegexSyntaxHighlighter::Syntax::Find;
    case 2: return RegexSyntaxHighlighter::Syntax::Replace;
    // Any other number means no colouring; QVExpressionField uses -1 for this.
    default: return RegexSyntaxHighlighter::Syntax::None;
  }
}

}  // namespace

QVTextField::QVTextField(QWidget* parent)
    : QTextEdit(parent),
      highlighter_(new RegexSyntaxHighlighter(document())),
      cell_(new QVExpressionFieldCell(*this)) {
  setAcceptRichText(false);
  setLineWrapMode(QTextEdit::WidgetWidth);
  setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  setTabChangesFocus(true);
  QSizePolicy policy(QSizePolicy::Expanding, QSizePolicy::Preferred);
  policy.setHeightForWidth(true);
  setSizePolicy(policy);
  document()->setDocumentMargin(3);
  // The shown layout changes with the text and with the width; either may change the height wanted.
  connect(document()->documentLayout(), &QAbstractTextDocumentLayout::documentSizeChanged, this,
          &QWidget::updateGeometry);
}

void QVTextField::setFieldStyle(int style) {
  fieldStyle_ = style;
  highlighter_->setSyntax(syntaxForStyle(style));
}

// toRawText keeps no-break spaces, which toPlainText would turn into ordinary ones. Paragraph
// breaks come back as U+2029, not as a newline.
QString QVTextField::stringValue() const { return document()->toRawText(); }

// setPlainText also clears the undo history.
void QVTextField::setStringValue(const QString& text) { setPlainText(text); }

int QVTextField::heightOfLines(int lines) const {
  // The colouring sets the text in its own regular and bold fonts.
  const double line = std::max({QFontMetricsF(font()).height(),
                                QFontMetricsF(RegexSyntaxHighlighter::fontForCategory(CategoryText)).height(),
                                QFontMetricsF(RegexSyntaxHighlighter::fontForCategory(CategoryToken)).height()});
  const int margins = 2 * static_cast<int>(document()->documentMargin()) + 2 * frameWidth();
  return static_cast<int>(std::ceil(lines * line)) + margins;
}

int QVTextField::heightForWidth(int width) const {
  const int frame = 2 * frameWidth();
  double textHeight = 0;
  // The shown layout can answer only for the width it was wrapped to, and only once the widget has
  // been given a size.
  if (testAttribute(Qt::WA_Resized) && width == this->width()) {
    textHeight = document()->size().height();  // the shown layout, with its colours
  } else {
    // Measured on a copy, so that asking for another width leaves the shown layout alone; the
    // copy sizes its pills with this field's cell.
    const std::unique_ptr<QTextDocument> measured(document()->clone());
    // The clone has a layout of its own without handlers; unless the cell is registered there too,
    // the pills would not be measured.
    measured->documentLayout()->registerHandler(ui::AttachmentObjectType, cell_);
    // The lower bound matters because a negative text width means no wrapping: a width of 1 with a
    // frame of 2 would give -1.
    measured->setTextWidth(std::max(1, width - frame));
    textHeight = measured->size().height();
  }
  // The document's height already includes its margin, so only the frame is added. Both limits
  // include margin and frame, which keeps the three values comparable.
  return std::clamp(frame + static_cast<int>(std::ceil(textHeight)), heightOfLines(1), heightOfLines(kMaxLines));
}

QSize QVTextField::sizeHint() const {
  const int width = parentWidget() != nullptr ? parentWidget()->width() : 200;
  return QSize(width, heightForWidth(testAttribute(Qt::WA_Resized) ? this->width() : width));
}

QSize QVTextField::minimumSizeHint() const { return QSize(40, heightOfLines(1)); }

void QVTextField::keyPressEvent(QKeyEvent* event) {
  // Modifiers are not tested, so Shift+Return emits the signal as well. Returning before the base
  // class is what keeps the line break out.
  if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
    emit returnPressed();
    return;
  }
  // The modifiers must match exactly; Ctrl+Shift+Space goes on to QTextEdit.
  if (event->key() == Qt::Key_Space && event->modifiers() == Qt::ControlModifier) {
    emit insertPopoverRequested();
    return;
  }
  QTextEdit::keyPressEvent(event);
}

// QTextEdit calls this and the next two overrides for copy, cut, paste and drag and drop, so all
// of these treat tokens alike.
QMimeData* QVTextField::createMimeDataFromSelection() const { return cell_->mimeDataForSelection(); }

bool QVTextField::canInsertFromMimeData(const QMimeData* source) const { return cell_->canInsert(*source); }

void QVTextField::insertFromMimeData(const QMimeData* source) { cell_->insert(*source); }

QVExpressionField::QVExpressionField(QWidget* parent) : QVTextField(parent) {
  setFieldStyle(-1);
  QFont menlo(QStringLiteral("Menlo"));
  // The hint steers font matching to a monospace font where Menlo is not installed.
  menlo.setStyleHint(QFont::Monospace);
  menlo.setPointSizeF(14);
  // The cell reads the field's font for each pill, so this sets the size of the pills too.
  setFont(menlo);
}

}  // namespace qv::editor
