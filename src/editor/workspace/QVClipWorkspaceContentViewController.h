// QVClipWorkspaceContentViewController is the clipboard workspace's editor: an editor content
// (QVTextContentViewController) whose text comes from the general pasteboard and goes back to it.
//
// What callers may rely on:
//  - The editor is rich when "AppClipWorkspaceFormat" is 1 and plain otherwise, zoomed to
//    "TextEditorDefaultZoom", with the ruler (rich only), invisibles, line numbers and word count as
//    "TextEditorShowRuler", "TextEditorShowInvisibles", "TextEditorShowLineNumbers" and
//    "TextEditorShowWordCount" say.
//  - `loadGeneralPasteboard` puts the pasteboard's text in place of the selection (WorkspaceClipboard.h);
//    a pasteboard without text the workspace reads leaves it as it was. `lineFormat` is then the kind
//    of line break of a plain workspace's clipboard text, LF for rich text.
//  - `writeBackToGeneralPasteboard` replaces the pasteboard by the whole text, rich and plain.
//  - `toggleRich` makes a plain workspace rich at once; a rich one becomes plain at once when
//    "AppDontWarnWhenSwitchingToPlainText" is on, else after the alert "Convert clipboard workspace
//    to plain text?" is answered with OK. Each switch is one undo step ("Make Plain Text", "Make Rich
//    Text") that undo and redo take back and forth, styles included.
//  - `saveDocument` asks for a file through the save panel with the one type "rtf" (rich) or "txt"
//    (plain) and, once it is answered, writes the text there; a failed write prints its reason and
//    beeps. The workspace keeps no file either way.
//  - `printDocument` prints the text, once the print dialog is answered, in one column on the
//    printer it gives, with margins of 72 points, fitting the page width, centred neither way, as
//    the job "Workspace".
//  - Both panels are sheets of the workspace's window: they return at once, and their answer
//    comes from the event loop.
//
// REQUIRES: the client, the alert presenter and the general pasteboard outlive the controller.
// Main thread only.
#pragma once

#include <QString>
#include <QWidget>

#include <functional>
#include <optional>

#include "client/QVClient.h"
#include "editor/document/TextEditDocument.h"
#include "engine/LineFormatConverter.h"
#include "ui_platform/AlertPresenter.h"
#include "ui_platform/Sheet.h"

class QPrinter;

namespace qv::editor {

class QVTextContentViewController;

class QVClipWorkspaceContentViewController : public QWidget {
  Q_OBJECT

 public:
  // Asks where to save, offering the one file type `extension`, in a sheet of `window`, and hands
  // `chosen` the file, or none when the user cancels; the window's loop runs meanwhile.
  using SavePanel = std::function<void(QWidget* window, const QString& extension,
                                       std::function<void(std::optional<QString>)> chosen)>;
  using PrintDialog = ui::PrintSheet;
  struct Environment {
    ui::AlertPresenter* alerts = nullptr;  // the application's presenter when null
    SavePanel savePanel;                    // a save dialog when empty
    PrintDialog printDialog;                // a print dialog when empty
    std::function<void()> beep;             // QApplication::beep when empty
  };

  QVClipWorkspaceContentViewController(QVClient& client, Environment environment,
                                                QWidget* parent = nullptr);
  ~QVClipWorkspaceContentViewController() override;

  QVTextContentViewController& textContentController() const { return *textContentController_; }
  LineFormat lineFormat() const { return lineFormat_; }
  bool isRichText() const;

  void loadGeneralPasteboard();
  void writeBackToGeneralPasteboard();
  void applyEditorPreferences();
  static PrintInfo workspacePrintInfo();

 public slots:
  void toggleRich();
  void toggleRichAction();
  void saveDocument();
  void printDocument();

 private:
  void registerSwitchBack(bool rich);
  void writeWorkspaceFile(const QString& path, bool rich);

  Environment environment_;
  QVTextContentViewController* textContentController_;
  LineFormat lineFormat_ = LineFormat::LF;
};

}  // namespace qv::editor
