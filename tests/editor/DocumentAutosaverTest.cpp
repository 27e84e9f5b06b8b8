// Recovery records of unsaved documents: written a while after a change and never over the user's
// file, gone when the document is saved, reverted or closed, and reopened after a crash with the
// text, the file and the edited state the document had.
#include "editor/document/DocumentAutosaver.h"

#include <gtest/gtest.h>

#include <set>

#include <QApplication>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>

#include "client/ClientTestSupport.h"
#include "editor/document/OpenDocuments.h"
#include "editor/window/QVEditWindow.h"
#include "editor/window/QVTextDocumentWindowController.h"
#include "editor/document/QVTextEditDocument.h"
#include "helpers/QVPreferences.h"
#include "platform/FileIO.h"
#include "platform/Folders.h"
#include "platform/Log.h"
#include "platform/PropertyList.h"
#include "support/FakeAlertPresenter.h"
#include "support/SavedAtOnce.h"
#include "support/ScopedServices.h"
#include "support/Screenshot.h"
#include "support/TemporaryFolder.h"

namespace qv::editor {
namespace {

using namespace std::chrono_literals;
namespace fs = std::filesystem;

// A failed read gives a marker text instead of an error, so a comparison with the expected bytes
// fails with a visible reason and callers need no check of their own.
std::string contents(const fs::path& file) {
  auto bytes = platform::readFile(file);
  return bytes ? *bytes : std::string("<unreadable>");
}

// Tests make an AutosaveRecords first and an OpenDocuments after it, because the environment keeps
// a pointer to the records. Locals go in reverse order, so the documents can still write to the
// records while they are being destroyed, which the quitting test relies on.
class Autosave : public testing::Test {
 protected:
  Autosave() {
    services->standardDefaults = platform::UserDefaults::inMemory();
    // The byte 0xE9 followed by a line break is not valid UTF-8. With this preference the file
    // opens as Latin-1 and the byte reads as "é".
    QVPreferences::setInteger(platform::TextEncodings::ISOLatin1, u"FileOpenEncoding");
    client.update(test::sampleSharedData());
  }

  // The first delay is the quiet one, the second the longest one. With the default of an hour
  // each, no timer fires during a test, so a record appears only through autosaveNow(),
  // autosaveAll() or the end of the OpenDocuments.
  OpenDocuments::Environment environment(AutosaveRecords& records, DocumentAutosaver::Timing timing = {1h, 1h}) {
    return {.router = &router,
            .client = &client,
            .documents = &controller,
            .alerts = &alerts,
            .chooseSaveFile = {},
            .chooseFilesToOpen = {},
            .windowDidOpen = {},
            .autosave = &records,
            .autosaveTiming = timing};
  }

  static void type(QVTextEditDocument& document, const QString& text) {
    QTextCursor cursor(&document.textStorage());
    // A new cursor stands at position 0; without this move the text would go in front of what the
    // document already holds.
    cursor.movePosition(QTextCursor::End);
    cursor.insertText(text);
  }

  // A record is a pair of files sharing the autosaver's identifier: ".plist" for the metadata and
  // ".txt" or ".rtf" for the contents. The extension is passed with its dot.
  fs::path record(const DocumentAutosaver& autosaver, std::string_view extension) const {
    return recovery() / (toUtf8(autosaver.identifier()) + std::string(extension));
  }
  fs::path recovery() const { return folder.path() / "Autosave Information"; }

  // A list that does not parse becomes a default Value, so a test reads this only after the record
  // has been written.
  Value metadata(const DocumentAutosaver& autosaver) const {
    auto list = platform::readPropertyList(contents(record(autosaver, ".plist")));
    return list ? list.value() : Value();
  }

  // notes.txt in Latin-1 with CR LF breaks, open in `documents`.
  QVTextEditDocument& openLatinNotes(OpenDocuments& documents) {
    // The call returns an error, which is false on success; hence the EXPECT_FALSE. The file ends
    // in a line break, so text typed at its end starts a third line.
    EXPECT_FALSE(platform::writeFileAtomically(notes, std::string_view("caf\xe9\r\none\r\n")));
    EXPECT_TRUE(documents.openFile(notes));
    // Pending window events have to run first, as the front document is dereferenced on the next
    // line.
    QApplication::processEvents();
    return *documents.frontDocument();
  }

  // Finds a visible editor window by its title and makes it the active one, so that its document
  // becomes the front document. The title is matched as it was set, with Qt's "[*]" placeholder
  // still in it. Without a match the result is null, so the title must be exact where a caller
  // dereferences it.
  static QVTextEditDocument* frontDocumentAfterActivating(const OpenDocuments& documents, const QString& title) {
    for (QWidget* widget : QApplication::topLevelWidgets()) {
      if (qobject_cast<QVEditWindow*>(widget) && widget->isVisible() && widget->windowTitle() == title) {
        QApplication::setActiveWindow(widget);
        QApplication::processEvents();
        return documents.frontDocument();
      }
    }
    return nullptr;
  }

  test::ScopedServices services;
  QVClient client;
  ui::ActionRouter router{nullptr};
  QVDocumentController controller;
  FakeAlertPresenter alerts;
  test::TemporaryFolder folder;
  // Built from `folder`, so it must stay declared after it: members are initialised in the order
  // of their declaration.
  fs::path notes = folder.path() / "notes.txt";
};

TEST_F(Autosave, AChangeIsKeptAfterTheQuietDelayBesideTheUsersFile) {
  AutosaveRecords records(recovery());
  // The longest delay is an hour, so only the quiet delay of 20 ms can have written the record.
  OpenDocuments documents(environment(records, {20ms, 1h}));
  QVTextEditDocument& document = openLatinNotes(documents);
  DocumentAutosaver& autosaver = *documents.autosaverOf(document);
  EXPECT_FALSE(autosaver.isPending());  // opening is no change
  type(document, "na\u00efve");
  EXPECT_TRUE(autosaver.isPending());
  EXPECT_FALSE(records.exists(autosaver.identifier()));

  // The wait runs the event loop, without which the autosaver's timer could not fire. It ends as
  // soon as the record exists and gives up after five seconds.
  ASSERT_TRUE(QTest::qWaitFor([&] { return records.exists(autosaver.identifier()); }, 5000));
  EXPECT_EQ(contents(record(autosaver, ".txt")), "caf\u00e9\none\nna\u00efve");  // UTF-8, "\n" breaks
  const Value kept = metadata(autosaver);
  const Data* file = kept.find(u"originalFile") ? kept.find(u"originalFile")->data() : nullptr;
  ASSERT_NE(file, nullptr);
  // The path is kept as raw bytes rather than as text, so it is compared byte by byte.
  EXPECT_EQ(std::string(file->begin(), file->end()), notes.string());
  EXPECT_EQ(kept.find(u"fileType")->stringOr(), u"public.text");
  EXPECT_EQ(kept.find(u"encoding")->integerOr(), platform::TextEncodings::ISOLatin1);
  EXPECT_EQ(kept.find(u"lineEnding")->integerOr(), 2);  // CR LF
  // A document with a file is identified by that file; the untitled name is kept for documents
  // that have none, as the next test shows.
  EXPECT_EQ(kept.find(u"untitledName"), nullptr);
  EXPECT_EQ(contents(notes), "caf\xe9\r\none\r\n");  // the user's file is not touched
}

TEST_F(Autosave, SteadyTypingIsKeptWithinTheLongestDelay) {
  AutosaveRecords records(recovery());
  // The delays are swapped here: a quiet delay of an hour cannot end during the test, so a record
  // can only come from the longest delay of 50 ms.
  OpenDocuments documents(environment(records, {1h, 50ms}));
  documents.newDocument(String(u"public.rtf"));
  QApplication::processEvents();
  QVTextEditDocument& document = *documents.frontDocument();
  DocumentAutosaver& autosaver = *documents.autosaverOf(document);
  // Each keystroke comes before the quiet delay ends; the record is still written.
  ASSERT_TRUE(QTest::qWaitFor(
      [&] {
        // The wait calls this again at each poll, so the document keeps changing until the record
        // appears.
        type(document, "x");
        return records.exists(autosaver.identifier());
      },
      5000));
  const Value kept = metadata(autosaver);
  EXPECT_EQ(kept.find(u"untitledName")->stringOr(), u"Untitled");
  EXPECT_EQ(kept.find(u"contentsType")->stringOr(), u"public.rtf");
  // Only the opening "{\rtf" is compared, since the header that follows is up to the RTF writer.
  EXPECT_EQ(contents(record(autosaver, ".rtf")).substr(0, 5), "{\\rtf");
}

// The record's contents change kind with the document: only the new kind is left.
TEST_F(Autosave, APlainDocumentMadeRichLeavesOnlyTheRichRecord) {
  AutosaveRecords records(recovery());
  OpenDocuments documents(environment(records));
  documents.newDocument(String(u"public.plain-text"));
  QApplication::processEvents();
  QVTextEditDocument& document = *documents.frontDocument();
  DocumentAutosaver& autosaver = *documents.autosaverOf(document);
  type(document, "plain");
  // Writes at once, without waiting for either delay, so the plain record is on disk before the
  // document changes kind.
  autosaver.autosaveNow();
  ASSERT_TRUE(fs::exists(record(autosaver, ".txt")));

  document.toggleRichWithNewFileType(std::nullopt);
  ASSERT_TRUE(document.isRichText());
  type(document, " now rich");
  autosaver.autosaveNow();
  std::set<std::string> names;
  // The whole folder is listed, so a ".txt" left over from the plain record would make the
  // comparison fail, which a check for the ".rtf" alone would not notice.
  for (const auto& entry : fs::directory_iterator(recovery())) names.insert(entry.path().filename().string());
  const std::string identifier = toUtf8(autosaver.identifier());
  EXPECT_EQ(names, (std::set<std::string>{identifier + ".plist", identifier + ".rtf"}));
  EXPECT_EQ(metadata(autosaver).find(u"contentsType")->stringOr(), u"public.rtf");
}

TEST_F(Autosave, QuittingWritesTheChangeStillWaitingAndKeepsTheRecord) {
  AutosaveRecords records(recovery());
  // Copied out of the inner block, because the autosaver it comes from goes with the documents.
  String identifier;
  {
    OpenDocuments documents(environment(records));
    QVTextEditDocument& document = openLatinNotes(documents);
    type(document, "last words");
    identifier = documents.autosaverOf(document)->identifier();
    // Nothing is written yet, so the record found after the block must come from the destruction
    // of the OpenDocuments, which stands for the quit.
    EXPECT_FALSE(records.exists(identifier));
  }
  EXPECT_TRUE(records.exists(identifier));
  // The path is put together by hand, as record() needs an autosaver and that one is gone.
  EXPECT_EQ(contents(recovery() / (toUtf8(identifier) + ".txt")), "caf\u00e9\none\nlast words");
}

TEST_F(Autosave, QuittingWithoutAskingKeepsEveryEditedDocumentAtOnceButNoneTheUserLetGo) {
  AutosaveRecords records(recovery());
  OpenDocuments documents(environment(records));
  QVTextEditDocument& kept = openLatinNotes(documents);
  type(kept, "kept");
  documents.newDocument(String(u"public.plain-text"));
  QApplication::processEvents();
  QVTextEditDocument& dropped = *documents.frontDocument();
  type(dropped, "dropped");
  // Both identifiers are taken while the documents are open; after the close there may be no
  // autosaver to ask.
  const String keptIdentifier = documents.autosaverOf(kept)->identifier();
  const String droppedIdentifier = documents.autosaverOf(dropped)->identifier();

  // The answer is queued before the close that asks for it. FirstButtonReturn is the first button,
  // so adding 1 picks the second.
  alerts.answerNext({.button = ui::AlertAnswer::FirstButtonReturn + 1});  // Don't Save
  documents.performClose(dropped);
  // No events are processed between the close and this call, so the dropped document can still be
  // around; it must be passed over all the same.
  documents.autosaveAll();  // the quit comes before the closed window is gone
  EXPECT_TRUE(records.exists(keptIdentifier));
  EXPECT_EQ(contents(recovery() / (toUtf8(keptIdentifier) + ".txt")), "caf\u00e9\none\nkept");
  EXPECT_FALSE(records.exists(droppedIdentifier));
}

TEST_F(Autosave, SavingRevertingClosingOrUndoingTheChangesRemovesTheRecord) {
  AutosaveRecords records(recovery());
  OpenDocuments documents(environment(records));
  QVTextEditDocument& document = openLatinNotes(documents);
  DocumentAutosaver& autosaver = *documents.autosaverOf(document);
  const String identifier = autosaver.identifier();
  // Each round starts by proving that the record exists, so its absence afterwards is due to the
  // step under test. The ASSERT leaves only this lambda, not the test.
  auto editAndKeep = [&] {
    type(document, " more");
    autosaver.autosaveNow();
    ASSERT_TRUE(records.exists(identifier));
  };

  editAndKeep();
  ASSERT_TRUE(test::savedAtOnce(documents, document));
  EXPECT_FALSE(records.exists(identifier));
  // The metadata and the contents are separate files, so the contents are checked on their own.
  EXPECT_FALSE(fs::exists(record(autosaver, ".txt")));

  editAndKeep();
  ASSERT_TRUE(document.revert());
  EXPECT_FALSE(records.exists(identifier));
  EXPECT_FALSE(documents.windowControllerOf(document)->window().isWindowModified());

  editAndKeep();
  // The revert before this round put the document back to its saved text, so undoing the one
  // insertion of " more" reaches that text again.
  document.undoManager()->undo();
  autosaver.autosaveNow();  // back at the saved text: nothing to keep
  EXPECT_FALSE(records.exists(identifier));

  editAndKeep();
  alerts.answerNext({.button = ui::AlertAnswer::FirstButtonReturn + 1});  // Don't Save
  documents.performClose(document);
  QApplication::processEvents();
  EXPECT_EQ(documents.count(), 0u);
  EXPECT_FALSE(records.exists(identifier));
  // Checks the folder as a whole: neither file of the pair may stay behind, whatever its
  // extension.
  EXPECT_TRUE(fs::is_empty(recovery()));
}

TEST_F(Autosave, AfterACrashTheNextStartReopensTheUnsavedDocumentsOnce) {
  {
    // This block plays the process that crashed. The records made after it read the same folder
    // afresh, as the next launch would.
    AutosaveRecords records(recovery());
    OpenDocuments crashed(environment(records));
    QVTextEditDocument& plain = openLatinNotes(crashed);
    type(plain, "two");
    crashed.autosaverOf(plain)->autosaveNow();

    crashed.newDocument(String(u"public.rtf"));
    QApplication::processEvents();
    QVTextEditDocument& rich = *crashed.frontDocument();
    QTextCursor cursor(&rich.textStorage());
    QTextCharFormat bold;
    bold.setFontWeight(QFont::Bold);
    cursor.insertText("Bold", bold);
    // The empty format is passed explicitly; without it the text would take over the bold of the
    // run before it.
    cursor.insertText(" plain", QTextCharFormat());
    crashed.autosaverOf(rich)->autosaveNow();
  }  // the documents go without being closed: their records stay
  EXPECT_EQ(contents(notes), "caf\xe9\r\none\r\n");

  AutosaveRecords records(recovery());
  OpenDocuments documents(environment(records));
  ASSERT_TRUE(documents.openFile(notes));  // the launch names the file: its window takes the text
  // Two records are taken up, yet only two documents are open afterwards: the text of notes.txt
  // went into the window already open for it instead of into a third.
  ASSERT_EQ(documents.recoverAutosavedDocuments(), 2u);
  ASSERT_EQ(documents.count(), 2u);
  EXPECT_EQ(documents.recoverAutosavedDocuments(), 0u);  // they are this process's now
  QApplication::processEvents();
  QVTextEditDocument& plain = *frontDocumentAfterActivating(documents, "notes.txt[*]");
  QVEditWindow& plainWindow = documents.windowControllerOf(plain)->window();
  EXPECT_EQ(plain.fileURL(), notes);
  EXPECT_FALSE(plain.isRichText());
  EXPECT_EQ(plain.textStorage().toPlainText(), QString::fromUtf8("caf\u00e9\none\ntwo"));
  EXPECT_TRUE(plain.isDocumentEdited());
  EXPECT_EQ(plainWindow.windowTitle(), "notes.txt[*]");
  EXPECT_TRUE(plainWindow.isWindowModified());
  saveScreenshot(plainWindow, "RecoveredDocument", QSize(760, 480));

  ASSERT_TRUE(test::savedAtOnce(documents, plain));  // in place, in the file's own encoding and breaks
  // The recovered text has "\n" breaks and a Unicode "é". Saving turns them back into CR LF and
  // the single byte 0xE9, and "two" follows without a break, as it was typed.
  EXPECT_EQ(contents(notes), "caf\xe9\r\none\r\ntwo");
  EXPECT_FALSE(plainWindow.isWindowModified());

  QVTextEditDocument* rich = frontDocumentAfterActivating(documents, "Untitled[*]");
  ASSERT_NE(rich, nullptr);
  EXPECT_TRUE(rich->isRichText());
  EXPECT_FALSE(rich->fileURL());
  EXPECT_TRUE(rich->isDocumentEdited());
  EXPECT_EQ(rich->textStorage().toPlainText(), "Bold plain");
  const QTextBlock block = rich->textStorage().begin();
  // A fragment ends where the character format changes, so a first fragment of just "Bold" shows
  // that the two runs were kept apart.
  EXPECT_EQ(block.begin().fragment().text(), "Bold");
  EXPECT_EQ(block.begin().fragment().charFormat().fontWeight(), QFont::Bold);

  // Only the rich document's record is left, until it is closed.
  const DocumentAutosaver& richAutosaver = *documents.autosaverOf(*rich);
  EXPECT_TRUE(records.exists(richAutosaver.identifier()));
  // One record makes two files, the ".plist" and the contents. A default-constructed iterator
  // marks the end of the folder.
  EXPECT_EQ(std::distance(fs::directory_iterator(recovery()), fs::directory_iterator()), 2);
}

// A file that this launch does not open again is reopened from its record alone, which must
// carry its encoding and breaks: saving it writes them as the file had them.
TEST_F(Autosave, ARecoveredFileIsSavedInTheEncodingAndLineEndingOfItsRecord) {
  const struct {
    const char* name;
    std::string_view file;
    // Each expected result is the file's own bytes with "two" added. The CR case has no "\n" at
    // all, so a save that fell back to another line break would show.
    std::string_view saved;
  } cases[] = {
      {"CR LF", "caf\xe9\r\none\r\n", "caf\xe9\r\none\r\ntwo"},
      {"CR", "caf\xe9\rone\r", "caf\xe9\rone\rtwo"},
  };
  for (const auto& [name, file, saved] : cases) {
    SCOPED_TRACE(name);
    // Written anew for each case, since the save of the case before changed the same file.
    ASSERT_FALSE(platform::writeFileAtomically(notes, file));
    {
      AutosaveRecords records(recovery());
      OpenDocuments crashed(environment(records));
      ASSERT_TRUE(crashed.openFile(notes));
      QApplication::processEvents();
      QVTextEditDocument& plain = *crashed.frontDocument();
      type(plain, "two");
      crashed.autosaverOf(plain)->autosaveNow();
    }
    AutosaveRecords records(recovery());
    OpenDocuments documents(environment(records));
    // Exactly one: a record left over from the case before would make it two.
    ASSERT_EQ(documents.recoverAutosavedDocuments(), 1u);
    QApplication::processEvents();
    QVTextEditDocument& recovered = *documents.frontDocument();
    EXPECT_EQ(recovered.fileURL(), notes);
    ASSERT_TRUE(test::savedAtOnce(documents, recovered));
    EXPECT_EQ(contents(notes), saved);
    documents.performClose(recovered);
    QApplication::processEvents();
  }
}

TEST_F(Autosave, AnUnreadableRecordIsKeptSkippedAndReportedOnce) {
  ASSERT_FALSE(platform::Folders::createFolder(recovery()));
  const fs::path garbage = recovery() / "0A4B1D8E-2C3F-4E5A-9B6C-7D8E9F0A1B2C.plist";
  // The data starts like a binary property list but has no valid body, so the name is accepted and
  // the reading fails.
  ASSERT_FALSE(platform::writeFileAtomically(garbage, std::string_view("bplist00\xff\xff")));
  // A well-formed record whose contents are missing.
  const fs::path orphan = recovery() / "1A4B1D8E-2C3F-4E5A-9B6C-7D8E9F0A1B2C.plist";
  ASSERT_FALSE(platform::writeFileAtomically(
      orphan, platform::writeBinaryPropertyList(Value(Value::Dictionary{
                  {u"fileType", Value(u"public.rtf")}, {u"contentsType", Value(u"public.rtf")}}))));
  const fs::path foreign = recovery() / "notes.plist";  // not a name records have
  ASSERT_FALSE(platform::writeFileAtomically(foreign, std::string_view("x")));

  AutosaveRecords records(recovery());
  OpenDocuments documents(environment(records));
  // Capturing starts before the first recovery, so the count below covers both calls.
  platform::Log::Capture log;
  EXPECT_EQ(documents.recoverAutosavedDocuments(), 0u);
  EXPECT_EQ(documents.recoverAutosavedDocuments(), 0u);
  EXPECT_EQ(documents.count(), 0u);
  // One line for the damaged list and one for the record without contents. The second call adds
  // none, and notes.plist is passed over without a line.
  EXPECT_EQ(log.systemLines().size(), 2u);
  for (const fs::path& kept : {garbage, orphan, foreign}) EXPECT_TRUE(fs::exists(kept)) << kept;
}

}  // namespace
}  // namespace qv::editor
