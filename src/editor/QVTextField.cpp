/*
 * Makes a QTextEdit behave as a one-line field with syntax colouring chosen by a style number.
 * Return and Control-Space become signals, while copy, paste and drop go through the field's cell.
 * The height is fixed from the fonts, so it has to be set again whenever the font changes.
 */
#include "editor/QVTextField.h"

#include <QFontMetrics>
#include <QKeyEvent>
#include <QMimeData>

namespace qv::editor {

namespace {

RegexSyntaxHighlighter::Syntax syntaxForStyle(int style) {
  switch (style) {
    case 0: return RegexSyntaxHighlighter::Syntax::TextPattern;
    case 1: return RegexSyntaxHighlighter::Syntax::Find;
    case 2: return RegexSyntaxHighlighter::Syntax::Replace;
    default: return RegexSyntaxHighlighter::Syntax::None;
  }
}

}  // namespace

QVTextField::QVTextField(QWidget* parent)
    : QTextEdit(parent),
      highlighter_(new RegexSyntaxHighlighter(document())),
      cell_(new QVExpressionFieldCell(*this)) {
  setAcceptRichText(false);
  setLineWrapMode(QTextEdit::NoWrap);
  setWordWrapMode(QTextOption::NoWrap);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setTabChangesFocus(true);
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  document()->setDocumentMargin(3);
  // Comes after the document margin is set, because lineHeight counts that margin.
  setFixedHeight(sizeHint().height());
}

void QVTextField::setFieldStyle(int style) {
  fieldStyle_ = style;
  highlighter_->setSyntax(syntaxForStyle(style));
}

QString QVTextField::stringValue() const { return document()->toRawText(); }

void QVTextField::setStringValue(const QString& text) { setPlainText(text); }

int QVTextField::lineHeight() const {
  // Takes the taller of the field's font and the highlighter's, so neither is clipped. With a
  // height of 17, a margin of 3 and a frame of 1, the result is 17 + 6 + 2 = 25.
  const int fonts = std::max(QFontMetrics(font()).height(), QFontMetrics(RegexSyntaxHighlighter::fontForCategory(1)).height());
  return fonts + 2 * static_cast<int>(document()->documentMargin()) + 2 * frameWidth();
}

QSize QVTextField::sizeHint() const {
  return QSize(parentWidget() != nullptr ? parentWidget()->width() : 200, lineHeight());
}

QSize QVTextField::minimumSizeHint() const { return QSize(40, lineHeight()); }

void QVTextField::keyPressEvent(QKeyEvent* event) {
  // Returning without the base call keeps a line break out of the field, whatever modifiers are
  // held.
  if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
    emit returnPressed();
    return;
  }
  // The modifiers must equal Control exactly; with Shift added, the key goes to the base class.
  if (event->key() == Qt::Key_Space && event->modifiers() == Qt::ControlModifier) {
    emit insertPopoverRequested();
    return;
  }
  QTextEdit::keyPressEvent(event);
}

QMimeData* QVTextField::createMimeDataFromSelection() const { return cell_->mimeDataForSelection(); }

bool QVTextField::canInsertFromMimeData(const QMimeData* source) const { return cell_->canInsert(*source); }

void QVTextField::insertFromMimeData(const QMimeData* source) { cell_->insert(*source); }

QVExpressionField::QVExpressionField(QWidget* parent) : QVTextField(parent) {
  // -1 matches no case in syntaxForStyle, so the field gets no syntax colouring.
  setFieldStyle(-1);
  QFont menlo(QStringLiteral("Menlo"));
  menlo.setStyleHint(QFont::Monospace);
  menlo.setPointSizeF(14);
  setFont(menlo);
  // The base constructor fixed the height for the earlier font, so it is worked out again.
  setFixedHeight(sizeHint().height());
}

}  // namespace qv::editor
