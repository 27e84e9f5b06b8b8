/*
 * Wraps one text editor whose content moves between the general pasteboard, the view and, on
 * request, a file or a printer. The constructor fills in the environment's empty hooks and then
 * sets up the view from the preferences. Loading records the kind of line break that a later plain
 * save writes. The alert, the save panel and the print dialog answer through callbacks, so the
 * work that follows a question sits in its callback.
 */
#include "editor/workspace/QVClipWorkspaceContentViewController.h"

#include <QApplication>
#include <QFileDialog>
#include <QPointer>
#include <QPrinter>
#include <QVBoxLayout>

#include "editor/window/QVTextContentViewController.h"
#include "editor/document/QVPrintView.h"
#include "editor/textview/QVTextView.h"
#include "editor/workspace/WorkspaceClipboard.h"
#include "helpers/QVPreferences.h"
#include "helpers/QVPrefs.h"
#include "platform/FileIO.h"
#include "platform/Log.h"
#include "ui_platform/Sheet.h"

namespace qv::editor {

namespace {

ui::AlertPresenter& applicationAlerts() {
  // Made on the first call and kept until the program exits, so controllers can hold its plain
  // pointer.
  static ui::MessageBoxAlertPresenter presenter;
  return presenter;
}

void showSavePanel(QWidget* window, const QString& extension, std::function<void(std::optional<QString>)> chosen) {
  auto* dialog = new QFileDialog(window, QObject::tr("Save"));
  dialog->setAcceptMode(QFileDialog::AcceptSave);
  dialog->setNameFilter(QStringLiteral("*.") + extension);
  // A name typed without an extension gets this one: "notes" becomes "notes.rtf" in a rich
  // workspace.
  dialog->setDefaultSuffix(extension);
  ui::openSheet(dialog, [dialog, chosen = std::move(chosen)](int result) {
    const QStringList files = dialog->selectedFiles();
    // A cancelled dialog and an empty selection both answer none, which leaves the receiver one
    // case to handle.
    chosen(result == QDialog::Accepted && !files.isEmpty() ? std::optional(files.front()) : std::nullopt);
  });
}

}  // namespace

QVClipWorkspaceContentViewController::QVClipWorkspaceContentViewController(QVClient& client, Environment environment,
                                                                           QWidget* parent)
    : QWidget(parent),
      environment_(std::move(environment)),
      textContentController_(new QVTextContentViewController(client)) {
  // Each hook left empty gets its default here, so the methods below use all four without a null
  // check.
  if (environment_.alerts == nullptr) environment_.alerts = &applicationAlerts();
  if (!environment_.savePanel) environment_.savePanel = showSavePanel;
  if (!environment_.printDialog) environment_.printDialog = ui::openPrintSheet;
  if (!environment_.beep) environment_.beep = [] { QApplication::beep(); };

  // Only 1 gives a rich editor; 0, 2 or 99 gives a plain one. This comes before
  // applyEditorPreferences, which reads the view's kind to decide on the ruler.
  textContentController_->setInitialRichTextState(QVPreferences::integerForKey(u"AppClipWorkspaceFormat") == 1);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(textContentController_);
  textContentController_->ensureViewLoaded();
  textContentController_->setZoomFactor(QVPreferences::integerForKey(u"TextEditorDefaultZoom"));
  applyEditorPreferences();
}

QVClipWorkspaceContentViewController::~QVClipWorkspaceContentViewController() = default;

bool QVClipWorkspaceContentViewController::isRichText() const { return textContentController_->textView()->isRichText(); }

void QVClipWorkspaceContentViewController::applyEditorPreferences() {
  QVTextView& view = *textContentController_->textView();
  // The ruler needs both a rich view and the preference. registerSwitchBack repeats this rule,
  // because undo and redo change the kind without passing through here.
  view.setRulerVisible(view.isRichText() && QVPreferences::boolForKey(u"TextEditorShowRuler"));
  view.setShowInvisibles(QVPreferences::boolForKey(u"TextEditorShowInvisibles"));
  view.setShowLineNumbers(QVPreferences::boolForKey(u"TextEditorShowLineNumbers"));
  textContentController_->setWordCountEnabled(QVPreferences::boolForKey(u"TextEditorShowWordCount"));
}

void QVClipWorkspaceContentViewController::loadGeneralPasteboard() {
  QVTextView& view = *textContentController_->textView();
  // The view's present kind decides which form of the pasteboard is read. When nothing is found,
  // lineFormat_ keeps the value of the last successful load.
  if (const std::optional<LineFormat> found =
          readPasteboardIntoSelection(view, platform::Pasteboard::general(), view.isRichText())) {
    lineFormat_ = *found;
  }
}

void QVClipWorkspaceContentViewController::writeBackToGeneralPasteboard() {
  writeDocumentToPasteboard(*textContentController_->textView()->document(), platform::Pasteboard::general());
}

void QVClipWorkspaceContentViewController::toggleRich() {
  // Going from plain to rich loses no styles, so only the other direction can ask first.
  if (!isRichText() || QVPrefs::boolForKey(QVPrefKey::AppDontWarnWhenSwitchingToPlainText, false)) {
    toggleRichAction();
    return;
  }
  ui::Alert alert;
  alert.messageText = tr("Convert clipboard workspace to plain text?");
  alert.informativeText =
      tr("Converting rich text to plain text will lose all text styles (such as fonts and colors), images, "
         "attachments, and document properties.");
  alert.buttons = {tr("OK"), tr("Cancel")};
  environment_.alerts->present(alert, window(), [this](const ui::AlertAnswer& answer) {
    if (answer.button == ui::AlertAnswer::FirstButtonReturn) toggleRichAction();
  });
}

void QVClipWorkspaceContentViewController::toggleRichAction() {
  QVTextView& view = *textContentController_->textView();
  ui::UndoManager& undo = view.undoManager();
  // Read before the conversion changes it, as it selects the conversion, the undo name and the
  // kind to return to. From a rich view it is true, so registerSwitchBack(true) lets undo make the
  // view rich again.
  const bool toPlain = view.isRichText();
  // The conversion and the switch of kind share one group; apart, one undo could bring back the
  // styled text in a view still marked plain.
  undo.beginUndoGrouping();
  if (toPlain) {
    view.convertToPlainText();
  } else {
    view.convertToRichText();
  }
  registerSwitchBack(toPlain);
  undo.setActionName(toPlain ? tr("Make Plain Text") : tr("Make Rich Text"));
  undo.endUndoGrouping();
}

void QVClipWorkspaceContentViewController::registerSwitchBack(bool rich) {
  // The text comes back through the document's own undo; this restores the view's kind of text,
  // and registers the opposite switch for the redo.
  textContentController_->textView()->undoManager().registerUndo([this, rich] {
    QVTextView& view = *textContentController_->textView();
    view.setRichText(rich);
    view.setRulerVisible(rich && QVPreferences::boolForKey(u"TextEditorShowRuler"));
    // Registering while an undo runs puts the entry on the redo side, and the reverse. After "Make
    // Plain Text", undo runs this with rich true and registers false; redo then runs with false
    // and registers true.
    registerSwitchBack(!rich);
  });
}

void QVClipWorkspaceContentViewController::saveDocument() {
  // Fixed when the panel opens, so the bytes written match the extension offered even if the
  // view's kind changes before the answer.
  const bool rich = isRichText();
  // The widget may be gone when the answer comes; the QPointer is then null and nothing is
  // written.
  const QPointer<QVClipWorkspaceContentViewController> self(this);
  environment_.savePanel(window(), rich ? QStringLiteral("rtf") : QStringLiteral("txt"),
                         [self, rich](const std::optional<QString>& path) {
                           if (self && path && !path->isEmpty()) self->writeWorkspaceFile(*path, rich);
                         });
}

void QVClipWorkspaceContentViewController::writeWorkspaceFile(const QString& path, bool rich) {
  const std::string bytes = workspaceFileBytes(*textContentController_->textView()->document(), rich, lineFormat_);
  // An error code tests true only when it holds an error, so this branch runs on failure alone.
  if (const std::error_code error = platform::writeFileAtomically(path.toStdString(), bytes)) {
    platform::Log::out(error.message());
    environment_.beep();
  }
}

}  // namespace qv::editor

namespace qv::editor {

PrintInfo QVClipWorkspaceContentViewController::workspacePrintInfo() {
  PrintInfo info;
  info.leftMargin = info.rightMargin = info.topMargin = info.bottomMargin = 72;
  info.fitsWidth = true;
  info.centredHorizontally = false;
  info.centredVertically = false;
  return info;
}

void QVClipWorkspaceContentViewController::printDocument() {
  // Shared with the callback, whose copy keeps the printer alive after this method has returned.
  auto printer = std::make_shared<QPrinter>(QPrinter::HighResolution);
  printer->setDocName(tr("Workspace"));
  const QPointer<QVClipWorkspaceContentViewController> self(this);
  environment_.printDialog(*printer, window(), [self, printer](bool print) {
    if (!self || !print) return;
    // The document is taken when the dialog is answered, so edits made before then are printed
    // too.
    QVPrintView(*self->textContentController_->textView()->document(), workspacePrintInfo(), 1).print(*printer);
  });
}

}  // namespace qv::editor
