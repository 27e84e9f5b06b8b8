/*
 * Ties a text document to the view that edits it and to a printer. `finishSetupWithController`
 * prepares the content, lets `attachTextView` put the shared text storage into the view, and then
 * settles undo, selection and preferences. From then on the rich text signal connected in the
 * constructor drives `updateForRichTextAndRulerState`. Printing runs apart from this: `print`
 * waits for the dialog's answer and hands the printer to `printTo`.
 */
#include "editor/document/QVTextEditDocument.h"

#include <QPointer>
#include <QPrinter>

#include "editor/document/QVPrintView.h"
#include "editor/window/QVTextContentViewController.h"
#include "editor/textview/QVTextView.h"
#include "helpers/QVPreferences.h"
#include "ui_platform/ColorConversion.h"
#include "ui_platform/Sheet.h"

namespace qv::editor {

using platform::LineEnding;

QVTextEditDocument::QVTextEditDocument(const String& fileType, QObject* parent)
    : TextEditDocument(fileType, parent), printDialog_(ui::openPrintSheet) {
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
  // The signal reports later switches; the present state has to be applied by hand once.
  updateForRichTextAndRulerState(isRichText());
  QPalette palette = view->viewport()->palette();
  palette.setColor(QPalette::Base, ui::toQColor(backgroundColor()));
  view->viewport()->setPalette(palette);
}

void QVTextEditDocument::finishSetupWithController(QVTextContentViewController& content) {
  textContentViewController_ = &content;
  // The view must be loaded before `textView()` is used below.
  content.ensureViewLoaded();
  content.setDocument(this);
  content.setupInitialTextViewSharedState(isRichText());
  attachTextView(content.textView());
  // One undo manager for the text and the document's own steps.
  if (undoManager()) {
    // A document that already has an undo manager brings it to the view; otherwise it adopts the
    // view's, so typing and document steps undo in one sequence.
    content.textView()->setUndoManager(undoManager());
  } else {
    setUndoManager(&content.textView()->undoManager());
  }
  content.textView()->setSelectedRange({0, 0});
  content.textView()->setShowLineNumbers(QVPreferences::boolForKey(u"TextEditorShowLineNumbers"));
  content.setWordCountEnabled(QVPreferences::boolForKey(u"TextEditorShowWordCount"));
}

void QVTextEditDocument::updateForRichTextAndRulerState(bool rich) {
  // `textView_` is a QPointer and turns null when the view is destroyed, so a document without a
  // view ignores the switch.
  if (!textView_) return;
  if (auto* view = qobject_cast<QVCoreTextView*>(textView_.data())) {
    view->setRichText(rich);
    // The ruler needs both rich text and the preference; plain text hides it whatever the
    // preference says.
    view->setRulerVisible(rich && QVPreferences::boolForKey(u"TextEditorShowRuler"));
  } else {
    textView_->setAcceptRichText(rich);
  }
}

void QVTextEditDocument::toggleRichWithNewFileType(const std::optional<String>& type) {
  // The base class switches first, because `isRichText()` below must answer for the new type.
  TextEditDocument::toggleRichWithNewFileType(type);
  setEncoding(platform::TextEncodings::UTF8);
  if (!isRichText()) plainTextLineEndings_ = 0;
}

void QVTextEditDocument::setPlainTextLineEnding(LineEnding ending) {
  plainTextLineEndings_ = ending == LineEnding::CR ? 1 : ending == LineEnding::CRLF ? 2 : 0;
}

// Inverse of `setPlainTextLineEnding`. Values other than 1 and 2 read as LF, including an
// unexpected one such as 7 set through `setPlainTextLineEndings`.
LineEnding QVTextEditDocument::plainTextLineEnding() const {
  return plainTextLineEndings_ == 1 ? LineEnding::CR : plainTextLineEndings_ == 2 ? LineEnding::CRLF : LineEnding::LF;
}

void QVTextEditDocument::print(QWidget* parent) {
  // The callback shares ownership of the printer, which must outlive this function while the sheet
  // is open. The document is held weakly instead: if it is gone by the time of the answer, nothing
  // is printed.
  auto printer = std::make_shared<QPrinter>(QPrinter::HighResolution);
  const QPointer<QVTextEditDocument> self(this);
  printDialog_(*printer, parent, [self, printer](bool print) {
    if (self && print) self->printTo(*printer);
  });
}

void QVTextEditDocument::printTo(QPrinter& printer) {
  QVPrintView view(textStorage(), printInfo(), 1);
  view.print(printer);
}

}  // namespace qv::editor
