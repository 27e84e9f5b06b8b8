// OpenDocuments keeps the application's open text documents, each with its window, and answers the
// file commands of the menus for the document in front: "newDocument" is the application's; here
// are "openDocument", "saveDocument", "saveDocumentAs", "revertDocumentToSaved", "printDocument" and
// "performClose".
//
// What callers may rely on:
//  - openFile shows the window of a file already open instead of reading it again; a file that
//    cannot be read gives its error and no window.
//  - A window's title is the file's name, or "Untitled" (then "Untitled 2", ...), marked while the
//    document has unsaved changes.
//  - Closing the window of an edited document asks first: Save, Don't Save or Cancel. A save that
//    fails keeps the window and tells the user. The document goes with its window.
//  - Quitting (`reviewUnsavedDocuments`) asks the same about each edited document in turn, the
//    front one first, each window brought forward before its question.
//  - The open dialog starts in the folder of the document in front, else in the folder used last;
//    Save As offers the document's name in its own folder, an untitled one in the folder used last.
//    Each file opened or saved with a new name becomes the first of the recent documents.
//  - Save writes in place in the document's own type, encoding and line ending; a document without
//    a file asks for one first (Save As). Save As writes in the type the chosen file's extension
//    names when the document can be written in it ("letter.odt" of a rich document is OpenDocument
//    text), else in the document's own type.
//  - With a recovery folder (`Environment::autosave`), every document window keeps its unsaved
//    changes there (DocumentAutosaver.h); closing the window removes the record, saved or not.
//    `recoverAutosavedDocuments` reopens the records nobody in this process holds: each as a window
//    with the recovered text, attached to its original file when it had one (a window already open
//    on that file and unedited takes the text instead), and edited until saved.
//
// REQUIRES: the collaborators outlive this object. Main thread only.
#pragma once

#include <QObject>
#include <QString>

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "client/QVClient.h"
#include "editor/document/DocumentAutosaver.h"
#include "editor/document/QVDocumentController.h"
#include "editor/document/RecentDocuments.h"
#include "platform/Result.h"
#include "ui_platform/ActionRouter.h"
#include "ui_platform/AlertPresenter.h"

namespace qv::editor {

class QVEditWindow;
class QVTextDocumentWindowController;
class QVTextEditDocument;

class OpenDocuments : public QObject, public ui::ActionResponder {
  Q_OBJECT

 public:
  struct Environment {
    const ui::ActionRouter* router = nullptr;
    QVClient* client = nullptr;
    QVDocumentController* documents = nullptr;
    ui::AlertPresenter* alerts = nullptr;
    // Asks where to save `document` (and, for the application's panel, in which form), in a sheet of
    // `window`, and hands `chosen` the file, or none when the user cancels. May answer later, or
    // never when the window goes first.
    using SaveFileChosen = std::function<void(std::optional<std::filesystem::path>)>;
    std::function<void(QWidget* window, QVTextEditDocument& document, const QString& suggestedName, SaveFileChosen chosen)>
        chooseSaveFile = {};
    // Runs the open dialog, starting in `folder` when there is one; the chosen files are opened.
    std::function<void(const std::optional<std::filesystem::path>& folder,
                       std::function<void(std::vector<std::filesystem::path>)> open)>
        chooseFilesToOpen = {};
    // Called for each new document window before it shows (the application gives it its menus).
    std::function<void(QVEditWindow& window)> windowDidOpen = {};
    // Where unsaved documents are kept for recovery; none keeps nothing.
    AutosaveRecords* autosave = nullptr;
    // The documents opened and saved last; none notes nothing.
    RecentDocuments* recentDocuments = nullptr;
    DocumentAutosaver::Timing autosaveTiming = {};
  };

  explicit OpenDocuments(Environment environment, QObject* parent = nullptr);
  ~OpenDocuments() override;

  Result<void> openFile(const std::filesystem::path& file);
  // The alert that `file` could not be opened, `reason` saying why.
  void tellCannotOpen(const std::filesystem::path& file, const QString& reason);
  // Opens each file the user chose (in the open dialog, from Open Recent); one that cannot be read
  // is reported in an alert.
  void openChosenFiles(const std::vector<std::filesystem::path>& files);
  // A new untitled document of `type` ("public.rtf", "public.plain-text"), or of the preferred type.
  void newDocument(std::optional<String> type = std::nullopt);
  // Answers how many records were recovered.
  size_t recoverAutosavedDocuments();

  size_t count() const { return entries_.size(); }
  // The document whose window is in front (the key window, else the main window); null for none.
  QVTextEditDocument* frontDocument() const;
  QVTextDocumentWindowController* windowControllerOf(const QVTextEditDocument& document) const;
  // The autosaver of an open document; null without a recovery folder.
  DocumentAutosaver* autosaverOf(const QVTextEditDocument& document) const;

  bool validateCommand(const QString& command, State& state) override;
  void performCommand(const QString& command) override;

  // The file commands on one document. `done` gets the outcome once the document is saved, or
  // success when the user cancels the save panel (the document then stays edited); it is not
  // called when the document closes while the panel is up.
  using Saved = std::function<void(Result<void>)>;
  void saveDocument(QVTextEditDocument& document, Saved done);
  void saveDocumentAs(QVTextEditDocument& document, Saved done);
  // Asks to save an edited document and closes its window unless the user cancels.
  void performClose(QVTextEditDocument& document);

  // Before the application quits: asks about each edited document in turn as a close does, and
  // closes it after Save or Don't Save. `done` gets true after the last answer (at once when
  // nothing is edited), or false as soon as the user cancels or a save fails or is cancelled; the
  // documents not asked about yet then stay open. A review asked for while one runs does nothing.
  void reviewUnsavedDocuments(std::function<void(bool quit)> done);
  // Before the application quits without asking: writes every edited document's recovery record
  // now, so that the next launch reopens it.
  void autosaveAll();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  struct Entry;
  void show(std::unique_ptr<QVTextEditDocument> document, std::optional<std::filesystem::path> file,
            const QString& untitledName = {}, std::optional<String> recordIdentifier = std::nullopt);
  void startAutosaving(Entry& entry, std::optional<String> recordIdentifier);
  Entry* entryOf(const QObject* windowOrDocument) const;
  Entry* entryOfFile(const std::filesystem::path& file) const;
  void updateTitle(Entry& entry);
  // Where the open and save dialogs start: the folder of `document`'s file, else the one used last.
  std::optional<std::filesystem::path> startingFolder(const QVTextEditDocument* document) const;
  void presentError(QWidget* window, const QString& message, const QString& details);
  void discard(Entry& entry);
  // Asks whether to save `entry`'s edited document; `done` gets whether its window was closed.
  void askToSaveAndClose(Entry& entry, std::function<void(bool closed)> done);
  // Closes the window of a document the user answered Save or Don't Save for.
  void closeAfterAnswer(Entry& entry, const std::function<void(bool closed)>& done);
  void reviewNext(std::vector<QVTextEditDocument*> documents, size_t next, std::function<void(bool quit)> done);

  Environment environment_;
  std::vector<std::unique_ptr<Entry>> entries_;
  int untitledCount_ = 0;
  bool reviewing_ = false;
};

}  // namespace qv::editor
