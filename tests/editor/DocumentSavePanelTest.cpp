// The save dialog of text documents: the plain document's accessory and ".txt" choice, the rich
// document's types.
#include "editor/document/DocumentSavePanel.h"

#include <gtest/gtest.h>

#include <QPointer>
#include <QTest>

#include "editor/document/OpenSaveAccessoryOwner.h"
#include "editor/document/QVTextEditDocument.h"
#include "helpers/QVPreferences.h"
#include "platform/TypeRegistry.h"
#include "support/Screenshot.h"
#include "support/TemporaryFolder.h"

namespace qv::editor {
namespace {

using platform::TextEncodings;

class DocumentSavePanelTest : public ::testing::Test {
 protected:
  // Preferences outlive a test. Removing the key here, which happens even after a failed
  // assertion, keeps one test's choice from reaching the next.
  void TearDown() override { QVPreferences::removeObjectForKey(u"FileAddExtensionToNewPlainTextFiles"); }
  test::TemporaryFolder folder;
};

TEST_F(DocumentSavePanelTest, APlainDocumentChoosesItsEncodingAndWhetherTxtIsAdded) {
  // Set before the panel is built, because the panel is expected to start with the ".txt" suffix
  // already in place.
  QVPreferences::setBool(true, u"FileAddExtensionToNewPlainTextFiles");
  QVTextEditDocument document{String(platform::kUTTypePlainText)};
  document.setTextStorage(AttributedString(String(u"caf\u00E9")));
  document.setEncoding(TextEncodings::WindowsLatin1);
  DocumentSavePanel panel(document, QStringLiteral("Notes"));
  ASSERT_NE(panel.accessory(), nullptr);
  EXPECT_EQ(panel.dialog().defaultSuffix(), QStringLiteral("txt"));
  EXPECT_TRUE(panel.dialog().nameFilters().front().contains(QStringLiteral("*.txt")));

  EncodingPopUpButtonCell& popUp = panel.accessory()->encodingPopUp();
  // The rows carry their encoding as a quint32, so the search value is wrapped in the same type. A
  // missing row gives -1, which the next line catches.
  const int utf8 = popUp.findData(QVariant::fromValue<quint32>(TextEncodings::UTF8));
  ASSERT_GE(utf8, 0);
  popUp.setCurrentIndex(utf8);
  // Setting the index from code does not emit activated(), which Qt keeps for a choice by the
  // user, so the test emits it to reach the panel's handler.
  emit popUp.activated(utf8);
  EXPECT_EQ(document.encodingForSaving(), TextEncodings::UTF8);

  panel.accessory()->checkBox().setChecked(false);  // the name is kept as typed, every file shown
  EXPECT_TRUE(panel.dialog().defaultSuffix().isEmpty());
  EXPECT_EQ(panel.dialog().nameFilters().size(), 1);
  panel.accessory()->checkBox().setChecked(true);
  // Ticking the box again brings the suffix back, so the choice works both ways while the panel is
  // open.
  EXPECT_EQ(panel.dialog().defaultSuffix(), QStringLiteral("txt"));
}

TEST_F(DocumentSavePanelTest, ARichDocumentOffersTheTypesItCanBeWrittenIn) {
  QVTextEditDocument document{String(platform::kUTTypeRTF)};
  DocumentSavePanel panel(document, QStringLiteral("Letter"));
  EXPECT_EQ(panel.accessory(), nullptr);
  const QStringList filters = panel.dialog().nameFilters();
  EXPECT_TRUE(panel.dialog().selectedNameFilter().contains(QStringLiteral("*.rtf")));
  EXPECT_EQ(panel.dialog().defaultSuffix(), QStringLiteral("rtf"));
  const auto docx = std::find_if(filters.begin(), filters.end(), [](const QString& f) { return f.contains(QStringLiteral("*.docx")); });
  // The iterator is dereferenced below, so a missing type must end the test here; the message
  // lists the filters there were.
  ASSERT_NE(docx, filters.end()) << filters.join(u'|').toStdString();
  panel.dialog().selectNameFilter(*docx);
  // As with the pop-up, selecting from code does not stand for a user's choice, so the signal that
  // updates the suffix is emitted by hand.
  emit panel.dialog().filterSelected(*docx);
  EXPECT_EQ(panel.dialog().defaultSuffix(), QStringLiteral("docx"));
}

// The panel is a sheet: it returns at once, answers from the event loop, and goes when answered or
// with its window.
TEST_F(DocumentSavePanelTest, OpensAsASheetOfItsWindowAndAnswersOnceWhenAccepted) {
  QVTextEditDocument document{String(platform::kUTTypePlainText)};
  // Each answer is appended rather than stored in one variable, so a second call for the same
  // panel would show up in the comparison.
  std::vector<std::optional<std::filesystem::path>> answers;
  const auto answer = [&](std::optional<std::filesystem::path> file) { answers.push_back(std::move(file)); };
  QWidget window;
  window.show();
  const std::filesystem::path notes = folder.path() / "notes.txt";
  DocumentSavePanel::open(document, QString::fromStdString(notes.string()), &window, answer);
  EXPECT_TRUE(answers.empty()) << "it returns before the user answers";
  // The guarded pointer becomes null when the dialog is deleted, which makes it possible to wait
  // for that below.
  QPointer<QFileDialog> dialog = window.findChild<QFileDialog*>();
  ASSERT_TRUE(dialog);
  EXPECT_TRUE(dialog->isVisible());
  EXPECT_EQ(dialog->windowModality(), Qt::WindowModal);
  // Called by name because accept() is protected in QFileDialog.
  QMetaObject::invokeMethod(dialog, "accept");  // as its Save button does
  EXPECT_EQ(answers, (std::vector<std::optional<std::filesystem::path>>{notes}));
  // The dialog may not be deleted inside its own accept(), so the event loop gets time to do it.
  EXPECT_TRUE(QTest::qWaitFor([&] { return dialog.isNull(); }));

  {
    // Destroying this window at the end of the block destroys its child dialog, which was never
    // answered.
    QWidget closing;
    closing.show();
    DocumentSavePanel::open(document, QStringLiteral("Untitled"), &closing, answer);
  }
  // The one answer is still that of the first panel.
  EXPECT_EQ(answers.size(), 1u) << "a panel that goes with its window gives no answer";
}

TEST_F(DocumentSavePanelTest, TheSaveDialogScreenshot) {
  // Gives the dialog a file to list.
  folder.write("notes.txt", "x");
  QVTextEditDocument document{String(platform::kUTTypePlainText)};
  document.setTextStorage(AttributedString(String(u"Plain words")));
  DocumentSavePanel panel(document, QStringLiteral("Untitled"));
  panel.dialog().setDirectory(QString::fromStdString(folder.path().string()));
  panel.dialog().resize(720, 480);
  panel.dialog().show();
  // QFileDialog reads a folder in the background, so a picture taken straight after show() could
  // miss the file.
  ASSERT_TRUE(waitUntilListed(panel.dialog()));
  saveScreenshot(panel.dialog(), "SavePanel", QSize(720, 480));
  panel.dialog().hide();
}

}  // namespace
}  // namespace qv::editor
