/*
 * Keeps each open document in an entry with its window controller and autosaver, and carries it
 * from opening to closing. Opening, creating and recovering into a new window all end in show,
 * which builds the entry, connects the title updates and adds it to entries_. Panels and alerts
 * may answer late, so their callbacks hold the document's address and look it up again with
 * entryOf before using it. Closing passes through the event filter, which asks about an edited
 * document, and ends in discard, which frees the entry in a later turn of the event loop.
 */
#include "editor/document/OpenDocuments.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFileInfo>
#include <QPointer>
#include <QTimer>

#include <algorithm>

#include "editor/window/QVEditWindow.h"
#include "editor/window/QVTextDocumentWindowController.h"
#include "editor/document/QVTextEditDocument.h"
#include "platform/TypeRegistry.h"
#include "ui_platform/QtString.h"
#include "ui_platform/UndoManager.h"
#include "ui_platform/WindowTracker.h"

namespace qv::editor {

// Entries are held by unique_ptr so that their addresses survive growth of entries_: the title
// connections and the autosaver's name callback keep references to them. Members are destroyed
// from the last to the first, so the controller goes before the document it was given.
struct OpenDocuments::Entry {
  std::unique_ptr<QVTextEditDocument> document;
  std::unique_ptr<QVTextDocumentWindowController> controller;
  std::unique_ptr<DocumentAutosaver> autosaver;  // goes before the document it watches
  QString untitledName;  // empty once the document has a file
};

namespace {

// Answers count up from FirstButtonReturn in the order of alert.buttons in askToSaveAndClose, so
// reordering that list means changing these constants too. An answer that matches neither is taken
// as Cancel.
constexpr int saveButton = ui::AlertAnswer::FirstButtonReturn;
constexpr int dontSaveButton = ui::AlertAnswer::FirstButtonReturn + 1;

QString displayName(const QVTextEditDocument& document, const QString& untitledName) {
  if (document.fileURL()) return QString::fromStdString(document.fileURL()->filename().string());
  return untitledName;
}

// Lets two spellings of one file compare equal: weakly_canonical resolves links and dots, and
// accepts a path whose last parts do not exist. On an error the path is used as it came.
std::filesystem::path canonicalOrSame(const std::filesystem::path& file) {
  std::error_code error;
  std::filesystem::path canonical = std::filesystem::weakly_canonical(file, error);
  return error ? file : canonical;
}

// The type the chosen name asks for when the document can be written in it, else the document's own.
String typeForSavingAs(const QVTextEditDocument& document, const std::filesystem::path& file) {
  std::string extension = file.extension().string();
  // The path gives ".odt", the type lookup takes "odt".
  if (!extension.empty()) extension.erase(0, 1);
  const std::optional<String> named = platform::TypeRegistry::typeForFilenameExtension(fromUtf8(extension), false);
  if (!named) return document.fileType();
  const std::vector<String> writable = document.writableTypesForSaveOperation(SaveOperation::SaveAs);
  return std::find(writable.begin(), writable.end(), *named) != writable.end() ? *named : document.fileType();
}

}  // namespace

OpenDocuments::OpenDocuments(Environment environment, QObject* parent)
    : QObject(parent), environment_(std::move(environment)) {}

// The loop runs while entries_ is still whole, because a dying window can lead back into entryOf
// and updateTitle; both pass over an entry whose controller is already null.
OpenDocuments::~OpenDocuments() {
  // Windows go before their documents.
  for (auto& entry : entries_) {
    entry->autosaver.reset();
    entry->controller.reset();
  }
}

Result<void> OpenDocuments::openFile(const std::filesystem::path& file) {
  // The lookup comes before the read, so that one file does not end up in two documents with
  // separate unsaved changes.
  if (Entry* entry = entryOfFile(file)) {
    QVEditWindow& window = entry->controller->window();
    window.show();
    window.raise();
    window.activateWindow();
    return {};
  }
  Result<std::unique_ptr<QVTextEditDocument>> document = environment_.documents->openDocument(file);
  if (!document) return document.error();
  // A failed read has returned by now, so it leaves neither a window nor a recent document behind.
  show(std::move(document.value()), file);
  if (environment_.recentDocuments != nullptr) environment_.recentDocuments->noteNewRecentDocument(file);
  return {};
}

void OpenDocuments::tellCannotOpen(const std::filesystem::path& file, const QString& reason) {
  presentError(nullptr, tr("The document “%1” could not be opened.").arg(QString::fromStdString(file.filename().string())),
               reason);
}

void OpenDocuments::openChosenFiles(const std::vector<std::filesystem::path>& files) {
  for (const auto& file : files) {
    // A failure does not end the loop: with one unreadable file among three, the other two still
    // open.
    if (Result<void> opened = openFile(file); !opened) tellCannotOpen(file, QString::fromStdString(opened.error().message));
  }
}

std::optional<std::filesystem::path> OpenDocuments::startingFolder(const QVTextEditDocument* document) const {
  if (document != nullptr && document->fileURL()) {
    std::error_code ignored;
    // A relative path such as "letter.txt" has an empty parent, so it is made absolute before its
    // folder is taken.
    return std::filesystem::absolute(*document->fileURL(), ignored).parent_path();
  }
  if (environment_.recentDocuments != nullptr) return environment_.recentDocuments->lastFolder();
  return std::nullopt;
}

void OpenDocuments::newDocument(std::optional<String> type) {
  show(type ? environment_.documents->openUntitledDocumentOfType(*type) : environment_.documents->openUntitledDocument(),
       std::nullopt);
}

size_t OpenDocuments::recoverAutosavedDocuments() {
  if (environment_.autosave == nullptr) return 0;
  size_t recovered = 0;
  for (const AutosaveRecord& record : environment_.autosave->recoverable()) {
    // The match goes by canonical path, so a record finds its window even when the file was opened
    // under another spelling.
    Entry* open = record.originalFile ? entryOfFile(*record.originalFile) : nullptr;
    if (open == nullptr) {
      auto document = environment_.documents->openUntitledDocumentOfType(record.fileType);
      document->restoreAutosaved(record);
      show(std::move(document), record.originalFile, ui::toQString(record.untitledName), record.identifier);
      ++recovered;
      continue;
    }
    // The file came with this launch: its window takes the unsaved text, and the record.
    if (open->document->isDocumentEdited()) continue;
    // The window's own autosaver goes before the text is replaced, so it does not watch the
    // restore. The new one is given the record's identifier, which ties later autosaves to the
    // recovered record.
    open->autosaver.reset();
    open->document->restoreAutosaved(record);
    startAutosaving(*open, record.identifier);
    updateTitle(*open);
    ++recovered;
  }
  return recovered;
}

void OpenDocuments::show(std::unique_ptr<QVTextEditDocument> document, std::optional<std::filesystem::path> file,
                         const QString& untitledName, std::optional<String> recordIdentifier) {
  auto entry = std::make_unique<Entry>();
  entry->document = std::move(document);
  // A recovered document keeps the name it had and does not advance the counter. The counter never
  // goes down, so closing "Untitled 2" makes the next new document "Untitled 3".
  if (!file && !untitledName.isEmpty()) {
    entry->untitledName = untitledName;
  } else if (!file) {
    ++untitledCount_;
    entry->untitledName = untitledCount_ == 1 ? tr("Untitled") : tr("Untitled %1").arg(untitledCount_);
  }
  entry->controller = std::make_unique<QVTextDocumentWindowController>(*environment_.router, *environment_.client,
                                                                       entry->document.get());
  QVEditWindow& window = entry->controller->window();
  entry->document->setAlertPresenter(environment_.alerts);
  entry->document->setWindow(&window);
  window.installEventFilter(this);
  if (environment_.windowDidOpen) environment_.windowDidOpen(window);
  // The reference stays good after the entry moves into entries_, since only the unique_ptr moves
  // and not the Entry it points to.
  Entry& shown = *entry;
  connect(&entry->document->textStorage(), &QTextDocument::modificationChanged, this, [this, &shown] { updateTitle(shown); });
  // With an undo manager the document is edited while its stack is away from the saved state.
  if (ui::UndoManager* undo = entry->document->undoManager())
    connect(&undo->stack(), &QUndoStack::cleanChanged, this, [this, &shown] { updateTitle(shown); });
  connect(entry->document.get(), &TextEditDocument::fileInSync, this, [this, &shown] { updateTitle(shown); });
  startAutosaving(shown, std::move(recordIdentifier));
  // The entry joins the list before its window shows, because activation and close events find
  // their document through entryOf.
  entries_.push_back(std::move(entry));
  updateTitle(shown);
  window.show();
  window.raise();
  window.activateWindow();
}

void OpenDocuments::startAutosaving(Entry& entry, std::optional<String> recordIdentifier) {
  if (environment_.autosave == nullptr) return;
  // The name is read through the reference whenever the autosaver asks for it. This holds because
  // the entry owns the autosaver and so outlives it.
  entry.autosaver = std::make_unique<DocumentAutosaver>(
      *entry.document, *environment_.autosave, [&entry] { return ui::fromQString(entry.untitledName); },
      environment_.autosaveTiming, std::move(recordIdentifier));
}

OpenDocuments::Entry* OpenDocuments::entryOfFile(const std::filesystem::path& file) const {
  const std::filesystem::path wanted = canonicalOrSame(file);
  for (const auto& entry : entries_) {
    if (entry->document->fileURL() && canonicalOrSame(*entry->document->fileURL()) == wanted) return entry.get();
  }
  return nullptr;
}

OpenDocuments::Entry* OpenDocuments::entryOf(const QObject* windowOrDocument) const {
  for (const auto& entry : entries_) {
    // Without its controller the entry is going: its window's end moves the focus, which asks here.
    if (!entry->controller) continue;
    // Only addresses are compared and the argument is never followed, so a late callback may ask
    // about a document that is already gone, and a null pointer simply finds nothing.
    if (&entry->controller->window() == windowOrDocument || entry->document.get() == windowOrDocument) return entry.get();
  }
  return nullptr;
}

void OpenDocuments::updateTitle(Entry& entry) {
  if (!entry.controller) return;  // the window is going: its undo stack tells of its end
  QVEditWindow& window = entry.controller->window();
  // Qt replaces "[*]" with its modified mark while setWindowModified is true and hides it
  // otherwise; without the placeholder the title could not show unsaved changes.
  window.setWindowTitle(displayName(*entry.document, entry.untitledName) + QStringLiteral("[*]"));
  window.setWindowModified(entry.document->isDocumentEdited());
}

QVTextEditDocument* OpenDocuments::frontDocument() const {
  // The key window may be one that holds no document, such as a dialog; the main window is then
  // tried.
  for (QWidget* window : {ui::WindowTracker::shared().keyWindow(), ui::WindowTracker::shared().mainWindow()}) {
    if (Entry* entry = entryOf(window)) return entry->document.get();
  }
  return nullptr;
}

QVTextDocumentWindowController* OpenDocuments::windowControllerOf(const QVTextEditDocument& document) const {
  Entry* entry = entryOf(&document);
  return entry ? entry->controller.get() : nullptr;
}

DocumentAutosaver* OpenDocuments::autosaverOf(const QVTextEditDocument& document) const {
  Entry* entry = entryOf(&document);
  return entry ? entry->autosaver.get() : nullptr;
}

bool OpenDocuments::validateCommand(const QString& command, State& state) {
  if (command == QLatin1String("openDocument")) return static_cast<bool>(environment_.chooseFilesToOpen);
  static const QStringList documentCommands{"saveDocument", "saveDocumentAs", "revertDocumentToSaved",
                                            "printDocument", "performClose"};
  if (!documentCommands.contains(command)) return false;
  QVTextEditDocument* document = frontDocument();
  if (document == nullptr) return false;
  // Only the revert command touches `state`: it needs a file to go back to and changes to drop.
  // The other document commands need no more than a document in front.
  if (command == QLatin1String("revertDocumentToSaved")) state.enabled = document->fileURL() && document->isDocumentEdited();
  return true;
}

void OpenDocuments::performCommand(const QString& command) {
  if (command == QLatin1String("openDocument")) {
    // The chooser is called without a check here, so it must be set; validateCommand accepts the
    // command only when it is.
    environment_.chooseFilesToOpen(startingFolder(frontDocument()),
                                   [this](const std::vector<std::filesystem::path>& files) { openChosenFiles(files); });
    return;
  }
  QVTextEditDocument* document = frontDocument();
  if (document == nullptr) return;
  // The controller cannot be null: frontDocument found this document through entryOf, which skips
  // entries without one.
  QWidget* window = &windowControllerOf(*document)->window();
  if (command == QLatin1String("saveDocument") || command == QLatin1String("saveDocumentAs")) {
    // The outcome may come after a panel has been up for a while, so the window is held by a
    // QPointer, which turns null if the window is destroyed.
    Saved reportFailure = [this, window = QPointer<QWidget>(window)](Result<void> saved) {
      if (!saved) presentError(window, tr("The document could not be saved."), QString::fromStdString(saved.error().message));
    };
    if (command == QLatin1String("saveDocument")) {
      saveDocument(*document, std::move(reportFailure));
    } else {
      saveDocumentAs(*document, std::move(reportFailure));
    }
  } else if (command == QLatin1String("revertDocumentToSaved")) {
    if (Result<void> reverted = document->revert(); !reverted)
      presentError(window, tr("The document could not be reverted."), QString::fromStdString(reverted.error().message));
  } else if (command == QLatin1String("printDocument")) {
    document->print(window);
  } else if (command == QLatin1String("performClose")) {
    performClose(*document);
  }
}

void OpenDocuments::saveDocument(QVTextEditDocument& document, Saved done) {
  if (!document.fileURL()) return saveDocumentAs(document, std::move(done));
  Result<void> saved = document.save(*document.fileURL(), document.fileType(), SaveOperation::Save);
  // The title is brought up to date before `done` runs, because `done` may go on to close the
  // document.
  if (Entry* entry = entryOf(&document)) updateTitle(*entry);
  done(std::move(saved));
}

void OpenDocuments::saveDocumentAs(QVTextEditDocument& document, Saved done) {
  Entry* entry = entryOf(&document);
  if (entry == nullptr || !environment_.chooseSaveFile) return done(Error{"There is no place to save the document."});
  QString suggested = displayName(document, entry->untitledName);
  // The folder and the name travel as one path: folder "/docs" and name "Untitled 2" suggest
  // "/docs/Untitled 2". Without a folder the bare name is passed.
  if (const std::optional<std::filesystem::path> folder = startingFolder(&document))
    suggested = QString::fromStdString((*folder / suggested.toStdString()).string());
  // The callback keeps an address in place of the reference, and uses it only after entryOf has
  // confirmed that the document is still open.
  QVTextEditDocument* asked = &document;
  environment_.chooseSaveFile(
      &entry->controller->window(), document, suggested,
      [this, asked, done = std::move(done)](std::optional<std::filesystem::path> file) {
        Entry* chosenFor = entryOf(asked);
        if (chosenFor == nullptr) return;  // the document closed while the panel was up
        // A cancel is reported as success, so a caller that must tell the two apart has to check
        // whether the document is still edited, as askToSaveAndClose does.
        if (!file) return done({});        // cancelled
        Result<void> saved = asked->save(*file, typeForSavingAs(*asked, *file), SaveOperation::SaveAs);
        updateTitle(*chosenFor);
        // Only a save that worked changes the recent documents; the type and the title do not
        // depend on this step.
        if (saved && environment_.recentDocuments != nullptr) environment_.recentDocuments->noteNewRecentDocument(*file);
        done(std::move(saved));
      });
}

void OpenDocuments::performClose(QVTextEditDocument& document) {
  Entry* entry = entryOf(&document);
  if (entry == nullptr) return;
  entry->controller->window().close();  // the close event asks, when the document is edited
}

bool OpenDocuments::eventFilter(QObject* watched, QEvent* event) {
  // False lets the event go on to the window; only a close of an edited document is held back
  // here.
  if (event->type() != QEvent::Close) return false;
  Entry* entry = entryOf(watched);
  if (entry == nullptr) return false;
  if (!entry->document->isDocumentEdited()) {
    // Nothing would be lost, so the close goes ahead. The entry is only scheduled for removal, as
    // its window is still handling this event.
    discard(*entry);
    return false;
  }
  // Ignoring the event keeps the window open, and returning true keeps the event from reaching it.
  // The answer comes later, and closeAfterAnswer then closes the window itself, so nobody needs
  // the outcome here.
  event->ignore();
  askToSaveAndClose(*entry, [](bool) {});
  return true;
}

void OpenDocuments::askToSaveAndClose(Entry& entry, std::function<void(bool closed)> done) {
  ui::Alert alert;
  alert.messageText = tr("Do you want to save the changes made to the document “%1”?")
                          .arg(displayName(*entry.document, entry.untitledName));
  alert.informativeText = tr("Your changes will be lost if you don’t save them.");
  alert.buttons = {tr("Save"), tr("Don’t Save"), tr("Cancel")};
  // The question may stay open while the document goes, so the callback takes the document's
  // address and not the entry, and looks the entry up afresh.
  QVTextEditDocument* document = entry.document.get();
  environment_.alerts->present(alert, &entry.controller->window(), [this, document, done](const ui::AlertAnswer& answer) {
    Entry* asked = entryOf(document);
    if (asked == nullptr) return done(true);  // it went while the question was open
    if (answer.button == saveButton) {
      // For a document without a file this leads on to the save panel, so the entry has to be
      // looked up once more when the save reports back.
      return saveDocument(*document, [this, document, done](Result<void> saved) {
        Entry* saving = entryOf(document);
        if (saving == nullptr) return done(true);
        if (!saved) {
          presentError(&saving->controller->window(), tr("The document could not be saved."),
                       QString::fromStdString(saved.error().message));
          return done(false);
        }
        if (document->isDocumentEdited()) return done(false);  // Save As was cancelled
        closeAfterAnswer(*saving, done);
      });
    }
    // Cancel and any other answer leave the window open and the document edited.
    if (answer.button != dontSaveButton) return done(false);
    closeAfterAnswer(*asked, done);
  });
}

void OpenDocuments::closeAfterAnswer(Entry& entry, const std::function<void(bool closed)>& done) {
  // The filter comes off first. After Don't Save the document is still edited, so close() would
  // otherwise run into eventFilter and ask the same question again.
  entry.controller->window().removeEventFilter(this);
  entry.controller->window().close();
  // With the filter gone nothing else discards the entry, so it is done here, before `done` can
  // start the next question or the quit.
  discard(entry);
  done(true);
}

void OpenDocuments::reviewUnsavedDocuments(std::function<void(bool quit)> done) {
  if (reviewing_) return;
  std::vector<QVTextEditDocument*> edited;
  QVTextEditDocument* front = frontDocument();
  // With A, B and C edited in that order and B in front, the list becomes B, A, C; the loop below
  // skips the front document so that it is not asked about twice.
  if (front != nullptr && front->isDocumentEdited()) edited.push_back(front);
  for (const auto& entry : entries_) {
    if (entry->document.get() != front && entry->document->isDocumentEdited()) edited.push_back(entry->document.get());
  }
  // Set before the first question and cleared by reviewNext on both of its ways out; if it stayed
  // set, every later review would be turned away.
  reviewing_ = true;
  reviewNext(std::move(edited), 0, std::move(done));
}

void OpenDocuments::reviewNext(std::vector<QVTextEditDocument*> documents, size_t next, std::function<void(bool quit)> done) {
  // A document closed or saved since the review began needs no question.
  while (next < documents.size() && (entryOf(documents[next]) == nullptr || !documents[next]->isDocumentEdited())) ++next;
  if (next == documents.size()) {
    reviewing_ = false;
    return done(true);
  }
  // The loop above stopped at a document that entryOf still finds, so the result is not null.
  Entry& entry = *entryOf(documents[next]);
  QVEditWindow& window = entry.controller->window();
  window.show();
  window.raise();
  window.activateWindow();
  // The list is copied into the callback because the answer may come after this call has returned.
  askToSaveAndClose(entry, [this, documents, next, done](bool closed) {
    if (!closed) {
      reviewing_ = false;
      return done(false);
    }
    // Moving to the next index matters: discard is deferred, so a document closed with Don't Save
    // is still in entries_ and still edited at this moment, and would be asked about again.
    reviewNext(documents, next + 1, done);
  });
}

void OpenDocuments::autosaveAll() {
  for (const auto& entry : entries_) {
    // An entry has no autosaver when there is no recovery folder or when discard has already dealt
    // with it.
    if (entry->autosaver) entry->autosaver->autosaveNow();
  }
}

void OpenDocuments::discard(Entry& entry) {
  // The record goes now: a quit before the window is gone must not write it again.
  if (entry.autosaver) entry.autosaver->removeRecord();
  entry.autosaver.reset();
  Entry* gone = &entry;
  // Destruction waits for the event loop because discard can run inside the window's own close
  // event, where deleting the window would pull it from under its caller. With `this` as context
  // the timer is dropped if OpenDocuments goes first.
  QTimer::singleShot(0, this, [this, gone] {
    // The entry is searched for by address because a second discard may have been scheduled for
    // it; the later timer then finds nothing and stops.
    const auto found = std::find_if(entries_.begin(), entries_.end(), [gone](const auto& e) { return e.get() == gone; });
    if (found == entries_.end()) return;
    (*found)->controller.reset();
    // The controller was cleared while the entry was still listed, so calls made by the closing
    // window meet a null controller and not a half-erased vector.
    entries_.erase(found);
  });
}

void OpenDocuments::presentError(QWidget* window, const QString& message, const QString& details) {
  if (environment_.alerts == nullptr) return;
  ui::Alert alert;
  alert.messageText = message;
  alert.informativeText = details;
  alert.style = ui::Alert::Style::Critical;
  environment_.alerts->present(alert, window, [](const ui::AlertAnswer&) {});
}

}  // namespace qv::editor
