// QVTextEditDocument is the document class of every text document the application opens or
// creates: a TextEditDocument that knows its editor view, keeps the line ending of its plain text
// and prints.
//
// How a window attaches: its editor content calls `finishSetupWithController(content)` once its text
// view exists (`attachTextView(view)` for a bare QTextEdit). The view then shows and edits
// `textStorage()` (QTextEdit::setDocument; the document keeps ownership), takes the editing
// preferences, the rich or plain state and the background colour, and follows every later
// rich/plain switch. A revert only replaces the contents, so the attachment stays.
//
// Line endings: the editor holds "\n" only; `plainTextLineEndings` is the ending the plain file had
// (0 LF, 1 CR, 2 CR LF) and the one it is written with. A conversion to plain text sets it to 0 and
// the encoding to UTF-8.
//
// Printing: the print information starts with margins of 72 points, fits the width and is centred
// neither way. `print` shows the print dialog as a sheet (through the injectable runner) and, once
// it is answered, prints one column.
//
// Main thread only.
#pragma once

#include <QPointer>
#include <QTextEdit>
#include <functional>

#include "editor/document/EditorDocumentPort.h"
#include "editor/document/TextEditDocument.h"
#include "ui_platform/Sheet.h"

class QPrinter;


namespace qv::editor {

class QVTextEditDocument : public TextEditDocument, public EditorDocumentPort {
  Q_OBJECT

 public:
  // Asks the user for the printer. The application's runner is a print dialog sheet
  // (ui::openPrintSheet); tests set up a PDF printer instead.
  using PrintDialogRunner = ui::PrintSheet;

  explicit QVTextEditDocument(const String& fileType, QObject* parent = nullptr);

  // finishSetupWithController: the content's text view shows this document, with the content's
  // preferences for its kind of text, the selection at 0, line numbers and the word count as the
  // preferences say, and the document's undo manager.
  void finishSetupWithController(QVTextContentViewController& content) override;
  bool isRichText() const override { return TextEditDocument::isRichText(); }
  void attachTextView(QTextEdit* view);
  QTextEdit* docTextView() const { return textView_; }
  // The text view follows the rich or plain state (updateForRichTextAndRulerState).
  void updateForRichTextAndRulerState(bool rich);

  int64_t plainTextLineEndings() const { return plainTextLineEndings_; }
  void setPlainTextLineEndings(int64_t kind) { plainTextLineEndings_ = kind; }

  void toggleRichWithNewFileType(const std::optional<String>& type) override;

  void setPrintDialogRunner(PrintDialogRunner runner) { printDialog_ = std::move(runner); }
  // Asks for a printer in a sheet of `parent` and returns at once; prints the text on it once the
  // user has chosen it, nothing when the user cancels.
  void print(QWidget* parent = nullptr);
  // Prints to `printer` as it is set up.
  void printTo(QPrinter& printer);

 protected:
  void setPlainTextLineEnding(platform::LineEnding ending) override;
  platform::LineEnding plainTextLineEnding() const override;

 private:
  QPointer<QTextEdit> textView_;
  QPointer<QVTextContentViewController> textContentViewController_;
  PrintDialogRunner printDialog_;
  int64_t plainTextLineEndings_ = 0;
};

}  // namespace qv::editor
