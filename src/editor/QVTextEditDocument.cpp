/*
 * Ties a text document to the view that edits it and to printing. Attaching puts the document's
 * own storage into the view, and from then on the rich text signal keeps the view's paste setting
 * in step. Printing goes through a replaceable dialog function, then a print view built from the
 * storage and the print info.
 */
#include "editor/QVTextEditDocument.h"

#include <QPrintDialog>
#include <QPrinter>

#include "editor/QVPrintView.h"
#include "ui_platform/ColorConversion.h"

namespace qv::editor {

using platform::LineEnding;

QVTextEditDocument::QVTextEditDocument(const String& fileType, QObject* parent)
    : TextEditDocument(fileType, parent), printDialog_([](QPrinter& printer, QWidget* parent) {
        QPrintDialog dialog(&printer, parent);
        return dialog.exec() == QDialog::Accepted;
      }) {
  // Starts from the inherited print info, so settings not named here keep their values.
  PrintInfo info = printInfo();
  info.leftMargin = info.rightMargin = info.topMargin = info.bottomMargin = 72;
  info.fitsWidth = true;
  info.centredHorizontally = false;
  info.centredVertically = false;
  setPrintInfo(info);
  connect(this, &TextEditDocument::richTextStateChanged, this, &QVTextEditDocument::updateForRichTextAndRulerState);
}

void QVTextEditDocument::attachTextView(QTextEdit* view) {
  textView_ = view;
  view->setDocument(&textStorage());
  QTextCursor start(&textStorage());
  view->setTextCursor(start);
  // The signal reports later changes only, so the current state is applied once here.
  updateForRichTextAndRulerState(isRichText());
  QPalette palette = view->viewport()->palette();
  palette.setColor(QPalette::Base, ui::toQColor(backgroundColor()));
  view->viewport()->setPalette(palette);
}

void QVTextEditDocument::updateForRichTextAndRulerState(bool rich) {
  if (textView_) textView_->setAcceptRichText(rich);
}

void QVTextEditDocument::toggleRichWithNewFileType(const std::optional<String>& type) {
  TextEditDocument::toggleRichWithNewFileType(type);
  // Set after the base class has switched type, in both directions; only a switch to plain text
  // also resets the line ending, to LF.
  setEncoding(platform::TextEncodings::UTF8);
  if (!isRichText()) plainTextLineEndings_ = 0;
}

void QVTextEditDocument::setPlainTextLineEnding(LineEnding ending) {
  // Stored as 0 for LF, 1 for CR and 2 for CRLF; plainTextLineEnding must decode the same numbers.
  plainTextLineEndings_ = ending == LineEnding::CR ? 1 : ending == LineEnding::CRLF ? 2 : 0;
}

LineEnding QVTextEditDocument::plainTextLineEnding() const {
  return plainTextLineEndings_ == 1 ? LineEnding::CR : plainTextLineEndings_ == 2 ? LineEnding::CRLF : LineEnding::LF;
}

bool QVTextEditDocument::print(QWidget* parent) {
  QPrinter printer(QPrinter::HighResolution);
  if (!printDialog_(printer, parent)) return false;
  printTo(printer);
  return true;
}

void QVTextEditDocument::printTo(QPrinter& printer) {
  QVPrintView view(textStorage(), printInfo(), 1);
  view.print(printer);
}

}  // namespace qv::editor
