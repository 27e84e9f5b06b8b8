// The open documents: one window per file, titles that show unsaved changes, saving in place and
// under a new name, a close that asks before an edited document goes, and a quit that asks about
// each edited document in turn.
#include "editor/document/OpenDocuments.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QTextCursor>

#include "client/ClientTestSupport.h"
#include "editor/window/QVEditWindow.h"
#include "editor/window/QVTextDocumentWindowController.h"
#include "editor/document/QVTextEditDocument.h"
#include "editor/document/RecentDocuments.h"
#include "helpers/QVPreferences.h"
#include "platform/FileIO.h"
#include "support/FakeAlertPresenter.h"
#include "support/SavedAtOnce.h"
#include "support/ScopedServices.h"
#include "support/Screenshot.h"
#include "support/TemporaryFolder.h"

namespace qv::editor {
namespace {

// An unreadable file gives a marker text, so the comparison in the test fails with a message that
// tells why.
std::string contents(const std::filesystem::path& file) {
  auto bytes = platform::readFile(file);
  return bytes ? *bytes : std::string("<unreadable>");
}

// Holds what OpenDocuments borrows by pointer. Each test makes its OpenDocuments as a local, so it
// is gone before these members are.
class Documents : public testing::Test {
 protected:
  Documents() {
    // Defaults held in memory keep the tests away from the user's own preferences.
    services->standardDefaults = platform::UserDefaults::inMemory();
    client.update(test::sampleSharedData());
  }

  // The save panel is replaced by a callback that answers at once with `saveAs` and records the
  // name it was offered. The callbacks capture the fixture, so the environment must not outlive
  // it.
  OpenDocuments::Environment environment() {
    return {.router = &router,
            .client = &client,
            .documents = &controller,
            .alerts = &alerts,
            .chooseSaveFile =
                [this](QWidget*, QVTextEditDocument&, const QString& name, OpenDocuments::Environment::SaveFileChosen chosen) {
                  suggestedNames.push_back(name);
                  chosen(saveAs);
                },
            .chooseFilesToOpen = {},
            .windowDidOpen = [this](QVEditWindow&) { ++windowsDecorated; }};
  }

  // Edits the text storage directly, so the window needs no keyboard focus. Each call appends at
  // the end.
  static void type(QVTextEditDocument& document, const QString& text) {
    QTextCursor cursor(&document.textStorage());
    cursor.movePosition(QTextCursor::End);
    cursor.insertText(text);
  }

  // Declared first, so the services are in place before the other members are built and go after
  // them.
  test::ScopedServices services;
  QVClient client;
  ui::ActionRouter router{nullptr};
  QVDocumentController controller;
  FakeAlertPresenter alerts;
  test::TemporaryFolder folder;
  // Empty stands for a cancelled save panel.
  std::optional<std::filesystem::path> saveAs;
  QStringList suggestedNames;
  int windowsDecorated = 0;
};

TEST_F(Documents, OpenAFileOnceAndSaveItInPlaceWithItsLineEndings) {
  const std::filesystem::path file = folder.path() / "notes.txt";
  ASSERT_FALSE(platform::writeFileAtomically(file, std::string_view("one\r\ntwo\r\n")));
  OpenDocuments documents(environment());
  ASSERT_TRUE(documents.openFile(file));
  // Another spelling of the same path, which has to be recognised as the file already open.
  ASSERT_TRUE(documents.openFile(folder.path() / "." / "notes.txt"));
  EXPECT_EQ(documents.count(), 1u);
  EXPECT_EQ(windowsDecorated, 1);

  QApplication::processEvents();
  QVTextEditDocument* document = documents.frontDocument();
  ASSERT_NE(document, nullptr);
  QVEditWindow& window = documents.windowControllerOf(*document)->window();
  // windowTitle() returns Qt's [*] placeholder as it is; whether a mark is drawn there depends on
  // isWindowModified().
  EXPECT_EQ(window.windowTitle(), "notes.txt[*]");
  EXPECT_FALSE(window.isWindowModified());
  type(*document, "three");
  // No events run between the edit and this check, so the window has to learn of the change at
  // once.
  EXPECT_TRUE(window.isWindowModified());
  saveScreenshot(window, "OpenDocuments", QSize(760, 480));

  ASSERT_TRUE(test::savedAtOnce(documents, *document));
  // The typed text is added and the old breaks are still CR LF.
  EXPECT_EQ(contents(file), "one\r\ntwo\r\nthree");
  EXPECT_FALSE(window.isWindowModified());
  EXPECT_TRUE(suggestedNames.isEmpty());  // a document with a file is saved in place
}

TEST_F(Documents, AnUntitledDocumentAsksWhereToGoAndTakesThatName) {
  OpenDocuments documents(environment());
  // Two documents, so that the second has to take a number to tell it from the first.
  documents.newDocument(String(u"public.plain-text"));
  documents.newDocument(String(u"public.plain-text"));
  ASSERT_EQ(documents.count(), 2u);
  QApplication::processEvents();
  QVTextEditDocument* document = documents.frontDocument();
  ASSERT_NE(document, nullptr);
  EXPECT_EQ(documents.windowControllerOf(*document)->window().windowTitle(), "Untitled 2[*]");
  type(*document, "draft");

  // The helper returns true for a cancelled save as well, so its result does not say that a file
  // was written.
  ASSERT_TRUE(test::savedAtOnce(documents, *document));  // cancelled: nothing written, still edited
  EXPECT_EQ(suggestedNames, QStringList{"Untitled 2"});
  EXPECT_TRUE(document->isDocumentEdited());

  saveAs = folder.path() / "draft.txt";
  ASSERT_TRUE(test::savedAtOnce(documents, *document));
  EXPECT_EQ(contents(*saveAs), "draft");
  EXPECT_EQ(documents.windowControllerOf(*document)->window().windowTitle(), "draft.txt[*]");
}

TEST_F(Documents, SaveAsWritesTheTypeTheChosenExtensionNamesWhenTheDocumentCanBeWrittenInIt) {
  OpenDocuments documents(environment());
  documents.newDocument(String(u"public.rtf"));
  QApplication::processEvents();
  QVTextEditDocument* document = documents.frontDocument();
  ASSERT_NE(document, nullptr);
  type(*document, "minutes");
  saveAs = folder.path() / "minutes.odt";
  // Passing saveDocumentAs makes the save ask for a name even when the document already has a
  // file, as it does in the next two saves.
  ASSERT_TRUE(test::savedAtOnce(documents, *document, &OpenDocuments::saveDocumentAs));
  // The first bytes are enough to tell the formats apart: a zip package begins with PK and RTF
  // with its own header.
  EXPECT_EQ(contents(*saveAs).substr(0, 2), "PK");  // an OpenDocument package
  saveAs = folder.path() / "minutes.rtf";
  ASSERT_TRUE(test::savedAtOnce(documents, *document, &OpenDocuments::saveDocumentAs));
  EXPECT_EQ(contents(*saveAs).substr(0, 5), "{\\rtf");
  // The document was created as RTF and last saved as RTF, so that is the type to fall back on.
  saveAs = folder.path() / "minutes.unknown-kind";
  ASSERT_TRUE(test::savedAtOnce(documents, *document, &OpenDocuments::saveDocumentAs));
  EXPECT_EQ(contents(*saveAs).substr(0, 5), "{\\rtf");  // an extension of no type: the document's own
}

TEST_F(Documents, OpenAndSaveAsStartInTheDocumentsFolderAndWhatTheyOpenOrSaveBecomesRecent) {
  // Declared before `documents`, which keeps a pointer to it.
  RecentDocuments recents;
  std::vector<std::optional<std::filesystem::path>> openedIn;
  OpenDocuments::Environment with = environment();
  with.recentDocuments = &recents;
  // Records the folder the panel would start in and never answers, so nothing is opened.
  with.chooseFilesToOpen = [&](const std::optional<std::filesystem::path>& start, auto) { openedIn.push_back(start); };
  OpenDocuments documents(with);
  std::filesystem::create_directories(folder.path() / "docs");
  std::filesystem::create_directories(folder.path() / "other");
  const std::filesystem::path letter = folder.path() / "docs" / "letter.txt";
  ASSERT_FALSE(platform::writeFileAtomically(letter, "Dear"));

  ASSERT_TRUE(documents.openFile(letter));
  QApplication::processEvents();
  QVTextEditDocument* opened = documents.frontDocument();
  ASSERT_NE(opened, nullptr);
  documents.performCommand("openDocument");
  ASSERT_EQ(openedIn.size(), 1u);
  EXPECT_EQ(openedIn.front(), folder.path() / "docs");
  ASSERT_TRUE(test::savedAtOnce(documents, *opened, &OpenDocuments::saveDocumentAs));  // cancelled
  // A document that has a file offers its full path, not just a name.
  EXPECT_EQ(suggestedNames, QStringList{QString::fromStdString(letter.string())});

  // An untitled document starts where the user was last.
  documents.newDocument(String(u"public.plain-text"));
  QApplication::processEvents();
  QVTextEditDocument* untitled = documents.frontDocument();
  ASSERT_NE(untitled, opened);
  saveAs = folder.path() / "other" / "notes.txt";
  ASSERT_TRUE(test::savedAtOnce(documents, *untitled, &OpenDocuments::saveDocumentAs));
  // The untitled document has no folder, so it is offered the one the letter was opened from.
  EXPECT_EQ(suggestedNames.back(), QString::fromStdString((folder.path() / "docs" / "Untitled").string()));
  // The file just saved goes ahead of the one opened earlier.
  EXPECT_EQ(recents.recentDocuments(), (std::vector<std::filesystem::path>{*saveAs, letter}));
  EXPECT_EQ(recents.lastFolder(), folder.path() / "other");

  // At most "NSRecentDocumentsLimit" files, each once, newest first.
  QVPreferences::setInteger(2, u"NSRecentDocumentsLimit");
  recents.noteNewRecentDocument(folder.path() / "third.txt");
  recents.noteNewRecentDocument(letter);
  EXPECT_EQ(recents.recentDocuments(), (std::vector<std::filesystem::path>{letter, folder.path() / "third.txt"}));
}

TEST_F(Documents, ClosingAnEditedDocumentAsksAndCancelKeepsIt) {
  const std::filesystem::path file = folder.path() / "letter.txt";
  ASSERT_FALSE(platform::writeFileAtomically(file, std::string_view("dear")));
  OpenDocuments documents(environment());
  ASSERT_TRUE(documents.openFile(file));
  QApplication::processEvents();
  QVTextEditDocument* document = documents.frontDocument();
  ASSERT_NE(document, nullptr);
  type(*document, " friend");

  // An answer is queued before the step that raises the alert. The buttons count up from
  // FirstButtonReturn: Save is 0, Don't Save 1 and Cancel 2.
  alerts.answerNext({.button = ui::AlertAnswer::FirstButtonReturn + 2});  // Cancel
  documents.performClose(*document);
  QApplication::processEvents();
  ASSERT_EQ(alerts.presented().size(), 1u);
  EXPECT_EQ(alerts.presented()[0].messageText, "Do you want to save the changes made to the document “letter.txt”?");
  EXPECT_EQ(documents.count(), 1u);

  alerts.answerNext({.button = ui::AlertAnswer::FirstButtonReturn});  // Save
  documents.performClose(*document);
  QApplication::processEvents();
  // A single close both saves and closes: once Save is answered, the document goes without a
  // second request.
  EXPECT_EQ(contents(file), "dear friend");
  EXPECT_EQ(documents.count(), 0u);
}

TEST_F(Documents, QuittingAsksAboutEachEditedDocumentInTurnUntilCancel) {
  std::vector<std::filesystem::path> files;
  for (const char* name : {"a.txt", "b.txt", "c.txt", "d.txt"}) {
    files.push_back(folder.path() / name);
    ASSERT_FALSE(platform::writeFileAtomically(files.back(), std::string_view("text")));
  }
  OpenDocuments documents(environment());
  // Events run in each round so that the newly opened document is the front one before text is
  // typed into it. Left out of the typing, b.txt stays unedited.
  for (const auto& file : files) {
    ASSERT_TRUE(documents.openFile(file));
    QApplication::processEvents();
    if (file.filename() != "b.txt") type(*documents.frontDocument(), " edited");
  }
  std::vector<bool> answers;
  // The callback's own `quit` is the verdict, true when quitting may go on. Verdicts pile up in
  // `answers` over the rounds.
  auto quit = [&] { documents.reviewUnsavedDocuments([&](bool quit) { answers.push_back(quit); }); };

  // Two answers for three edited documents: Cancel has to end the round before c.txt comes up.
  alerts.answerNext({.button = ui::AlertAnswer::FirstButtonReturn + 1});  // Don't Save
  alerts.answerNext({.button = ui::AlertAnswer::FirstButtonReturn + 2});  // Cancel
  quit();
  QApplication::processEvents();
  EXPECT_EQ(answers, std::vector<bool>{false});
  ASSERT_EQ(alerts.presented().size(), 2u);
  // The front document first, then the others in the order they opened; the unedited b.txt is not asked about.
  EXPECT_EQ(alerts.presented()[0].messageText, "Do you want to save the changes made to the document “d.txt”?");
  EXPECT_EQ(alerts.presented()[1].messageText, "Do you want to save the changes made to the document “a.txt”?");
  EXPECT_EQ(documents.count(), 3u);          // the one not saved went; the cancelled one and the rest stay

  // a.txt, b.txt and c.txt are still open and two of them are edited, so two answers are queued.
  alerts.answerNext({.button = ui::AlertAnswer::FirstButtonReturn});  // Save
  alerts.answerNext({.button = ui::AlertAnswer::FirstButtonReturn});  // Save
  quit();
  QApplication::processEvents();
  EXPECT_EQ(answers, (std::vector<bool>{false, true}));
  ASSERT_EQ(alerts.presented().size(), 4u);
  EXPECT_EQ(documents.count(), 1u);  // b.txt
  int saved = 0;
  for (const auto& file : files) saved += contents(file) == "text edited";
  // a.txt and c.txt were saved. The edit to d.txt was discarded, so its file still reads "text",
  // as does b.txt.
  EXPECT_EQ(saved, 2);

  // No events run after this call, so with nothing to ask the verdict has to come before it
  // returns.
  quit();  // nothing edited: nothing asked
  EXPECT_EQ(answers, (std::vector<bool>{false, true, true}));
  EXPECT_EQ(alerts.presented().size(), 4u);
}

}  // namespace
}  // namespace qv::editor
