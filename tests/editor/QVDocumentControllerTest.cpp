// The document controller: the type of new documents, the open dialog's choices remembered per
// file, and the save dialog's encoding accessory.
#include "editor/document/QVDocumentController.h"

#include <gtest/gtest.h>

#include <QStandardItemModel>
#include <QTest>

#include "helpers/QVPreferences.h"
#include "platform/EncodingDetector.h"
#include "platform/TypeRegistry.h"
#include "support/Screenshot.h"
#include "support/TemporaryFolder.h"

namespace qv::editor {
namespace {

namespace fs = std::filesystem;
using platform::TextEncodings;

const char kRtf[] = "{\\rtf1\\ansi{\\fonttbl\\f0 Helvetica;}\\f0 \\b bold\\b0}";

// Answers the open dialog as a user would: `choose` acts on the accessory, then the dialog confirms
// `files` (or is cancelled).
class FakeOpenPanel : public OpenPanel {
 public:
  // May stay empty; `run` then confirms or cancels without touching the accessory.
  std::function<void(OpenSaveAccessoryOwner&)> choose;
  std::vector<fs::path> files;
  bool confirm = true;
  std::unique_ptr<OpenSaveAccessoryOwner> accessory;

  // The fake owns the accessory from here on, so a test can still read it after the dialog has
  // answered. This has to run before `run` whenever `choose` is set, because `run` dereferences
  // the pointer.
  void setAccessoryView(QWidget* view) override { accessory.reset(qobject_cast<OpenSaveAccessoryOwner*>(view)); }
  // Calls `done` before returning, which is why the tests can check results and capture locals by
  // reference right after `beginOpenPanel`.
  void run(Completion done) override {
    if (choose) choose(*accessory);
    done(confirm, files);
  }
};

class DocumentController : public ::testing::Test {
 protected:
  // Preferences are reached through static calls and live outside the fixture, so a value set by
  // one test would leak into the next if it were not removed here.
  void TearDown() override {
    for (StringView key : {u"AppNewDocTextFormatType", u"FileIgnoreHTML", u"FileIgnoreRichText", u"FileOpenEncoding",
                           u"FileSaveEncoding"})
      QVPreferences::removeObjectForKey(key);
  }
  QVDocumentController controller;
  test::TemporaryFolder folder;
};

TEST_F(DocumentController, NewDocumentsFollowThePreferenceUnlessATypeIsNamed) {
  QVPreferences::setInteger(1, u"AppNewDocTextFormatType");
  EXPECT_EQ(controller.openUntitledDocument()->fileType(), platform::kUTTypeRTF);
  EXPECT_EQ(controller.openUntitledDocumentOfType(platform::kUTTypePlainText)->fileType(), platform::kUTTypeText);
  // Asking again without a type shows that naming plain text above left the preference as it was.
  EXPECT_EQ(controller.openUntitledDocument()->fileType(), platform::kUTTypeRTF);
  QVPreferences::setInteger(0, u"AppNewDocTextFormatType");
  EXPECT_FALSE(controller.openUntitledDocument()->isRichText());
}

TEST_F(DocumentController, TheOpenDialogShowsMixedIgnorePreferencesAndKeepsThemWhenLeftMixed) {
  QVPreferences::setBool(true, u"FileIgnoreHTML");
  QVPreferences::setBool(false, u"FileIgnoreRichText");
  // Both files of the pair rule are covered by one checkbox: with HTML ignored and rich text not,
  // the two preferences disagree and the box shows its partial state.
  const fs::path rtf = folder.write("a.rtf", kRtf);
  FakeOpenPanel panel;
  panel.files = {rtf};
  Qt::CheckState shown = Qt::Unchecked;
  QString title;
  panel.choose = [&](OpenSaveAccessoryOwner& accessory) {
    shown = accessory.checkBox().checkState();
    title = accessory.checkBox().text();
    EXPECT_TRUE(accessory.encodingPopUp().hasDefaultEntry());
    EXPECT_EQ(accessory.encodingPopUp().selectedEncoding(), TextEncodings::UTF8);
    saveScreenshot(accessory, "OpenPanelAccessory", QSize(420, 70));
  };
  bool answered = false;
  controller.beginOpenPanel(panel, [&](bool confirmed, const std::vector<fs::path>&) { answered = confirmed; });
  EXPECT_TRUE(answered);
  EXPECT_EQ(shown, Qt::PartiallyChecked);
  EXPECT_EQ(title, QStringLiteral("Ignore rich text commands"));
  // Leaving the box mixed stores the two flags separately, HTML true and rich text false, instead
  // of forcing both to one value.
  EXPECT_EQ(controller.customOpenSettings().at(rtf), (OpenSettings{TextEncodings::UTF8, true, false}));
  EXPECT_TRUE(controller.lastSelectedIgnoreHTMLForURL(rtf));
  auto document = controller.openDocument(rtf);
  ASSERT_TRUE(document.ok());
  // The file stays RTF because the stored rich text flag is false; a ticked box would open it as
  // plain text, as the next test shows.
  EXPECT_EQ(document.value()->fileType(), platform::kUTTypeRTF);
}

TEST_F(DocumentController, ChoicesMadeInTheDialogAreReusedForTheSameFileOnly) {
  const fs::path rtf = folder.write("b.rtf", kRtf);
  const fs::path other = folder.write("c.rtf", kRtf);
  FakeOpenPanel panel;
  panel.files = {rtf};
  panel.choose = [](OpenSaveAccessoryOwner& accessory) {
    accessory.checkBox().setChecked(true);
    // The automatic entry is stored as NoEncoding, which differs from having no stored choice: a
    // file without one falls back to UTF-8 below.
    accessory.encodingPopUp().selectItemAtIndex(0);  // "Automatic"
  };
  controller.beginOpenPanel(panel, [](bool, const std::vector<fs::path>&) {});
  EXPECT_EQ(controller.lastSelectedEncodingForURL(rtf), TextEncodings::NoEncoding);
  EXPECT_TRUE(controller.lastSelectedIgnoreRichForURL(rtf));
  EXPECT_EQ(controller.lastSelectedEncodingForURL(other), TextEncodings::UTF8);
  EXPECT_FALSE(controller.lastSelectedIgnoreRichForURL(other));
  // Both files hold the same bytes, so the differing types can only come from the settings stored
  // per path.
  EXPECT_EQ(controller.openDocument(rtf).value()->fileType(), platform::kUTTypeText);
  EXPECT_EQ(controller.openDocument(other).value()->fileType(), platform::kUTTypeRTF);

  FakeOpenPanel cancelled;
  cancelled.files = {other};
  cancelled.confirm = false;
  controller.beginOpenPanel(cancelled, [](bool, const std::vector<fs::path>&) {});
  // The fake hands over its files even when cancelled, so this shows that the controller goes by
  // the confirmation and not by the list being filled.
  EXPECT_EQ(controller.customOpenSettings().count(other), 0u);
}

TEST_F(DocumentController, TheSaveAccessoryOffersOnlyEncodingsThatHoldTheText) {
  QVTextEditDocument document{String(platform::kUTTypePlainText)};
  // Two Japanese characters, outside the range of the Latin 1 encoding set on the next line, so
  // the document has to fall back to another one for saving.
  document.setTextStorage(AttributedString(String(u"\u65E5\u672C")));
  document.setEncoding(TextEncodings::WindowsLatin1);
  auto accessory = QVDocumentController::saveAccessory(document);
  EncodingPopUpButtonCell& popUp = accessory->encodingPopUp();
  EXPECT_FALSE(popUp.hasDefaultEntry());
  EXPECT_EQ(document.encodingForSaving(), TextEncodings::UTF8);  // Latin 1 cannot hold it
  auto* model = qobject_cast<QStandardItemModel*>(popUp.model());
  for (int row = 0; row < popUp.count(); ++row) {
    // Rows that carry no encoding have nothing to compare with the document's answer.
    if (!popUp.itemData(row).isValid()) continue;
    const uint32_t encoding = popUp.itemData(row).value<quint32>();
    EXPECT_EQ(model->item(row)->isEnabled(), document.canOfferEncodingForSaving(encoding)) << encoding;
    // Comparing with `canOfferEncodingForSaving` alone would pass if it refused everything, so the
    // two Unicode encodings are also required outright.
    if (encoding == TextEncodings::UTF8 || encoding == TextEncodings::UTF16) {
      EXPECT_TRUE(model->item(row)->isEnabled());
    }
  }
  EXPECT_EQ(accessory->checkBox().text(), QStringLiteral("If no extension is provided, use \u201c.txt\u201d."));
}

TEST_F(DocumentController, TheOpenDialogScreenshot) {
  folder.write("notes.txt", "x");
  folder.write("letter.rtf", kRtf);
  FileDialogOpenPanel panel;
  panel.dialog().setDirectory(QString::fromStdString(folder.path().string()));
  // This panel only collects the accessory the controller builds, which then moves to the real
  // dialog.
  FakeOpenPanel capture;
  controller.beginOpenPanel(capture, [](bool, const std::vector<fs::path>&) {});
  auto accessory = std::move(capture.accessory);
  // `release` gives up the pointer's ownership, so the accessory is not deleted a second time when
  // the test ends.
  panel.setAccessoryView(accessory.release());
  panel.dialog().resize(720, 460);
  panel.dialog().show();
  // The dialog fills its file list asynchronously; a picture taken at once could miss the two
  // files.
  ASSERT_TRUE(waitUntilListed(panel.dialog()));
  saveScreenshot(panel.dialog(), "OpenPanel", QSize(720, 460));
  panel.dialog().hide();
}

TEST_F(DocumentController, AFileTheDefaultEncodingCannotReadSaysHowToOpenItAndTheDialogOffersItsEncoding) {
  const std::u16string french =
      u"Le c\u00e9l\u00e8bre po\u00e8te fran\u00e7ais a \u00e9crit une lettre \u00e0 sa soeur. "
      u"D\u00e9j\u00e0 l'\u00e9t\u00e9 arrive, les for\u00eats sont pleines de fra\u00eecheur et de gaiet\u00e9.\n";
  std::string latin1;
  for (int i = 0; i < 8; ++i) {
    // Each character here is below U+0100, so cutting a unit to one byte gives its Latin 1 code.
    // For example U+00E9 becomes the byte E9, which in UTF-8 would have to be followed by
    // continuation bytes; the plain "l" after it makes the text invalid.
    for (const char16_t unit : french) latin1 += static_cast<char>(unit);
  }
  const fs::path file = folder.write("latin1.txt", latin1);
  const platform::TextEncoding& guessed = platform::EncodingDetector::detect(latin1);
  // The test doesn't fix which encoding is guessed, only that it isn't UTF-8; the message and the
  // popup are then compared with this same guess.
  ASSERT_NE(guessed.number, TextEncodings::UTF8);

  Result<std::unique_ptr<QVTextEditDocument>> opened = controller.openDocument(file);
  ASSERT_FALSE(opened);
  const std::string& message = opened.error().message;
  EXPECT_NE(message.find("not valid Unicode (UTF-8)"), std::string::npos) << message;
  EXPECT_NE(message.find("\"Automatic\""), std::string::npos) << message;
  EXPECT_NE(message.find("\"" + std::string(guessed.name) + "\""), std::string::npos) << message;

  FakeOpenPanel panel;
  panel.files = {file};
  uint32_t offered = TextEncodings::NoEncoding;
  panel.choose = [&](OpenSaveAccessoryOwner& accessory) { offered = accessory.encodingPopUp().selectedEncoding(); };
  controller.beginOpenPanel(panel, [](bool, const std::vector<fs::path>&) {});
  // The failed open above makes the dialog start from the detected encoding. Confirming it stores
  // that choice for the file, so the next open succeeds.
  EXPECT_EQ(offered, guessed.number);
  opened = controller.openDocument(file);
  ASSERT_TRUE(opened) << opened.error().message;
  EXPECT_TRUE(opened.value()->textStorage().toPlainText().startsWith(QStringLiteral("Le c\u00e9l\u00e8bre")));

  // Once the user has chosen, the dialog starts from the preference again.
  controller.beginOpenPanel(panel, [](bool, const std::vector<fs::path>&) {});
  EXPECT_EQ(offered, TextEncodings::UTF8);
}

}  // namespace
}  // namespace qv::editor
