// Text documents: the read decision, plain-text encodings and line endings, the stored document
// attributes, the checks before a change, the toggles and their undo, the rich/plain toggle, and
// saving without losing the user's file.
#include "editor/document/TextEditDocument.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QMessageBox>
#include <QSignalSpy>
#include <QTextCursor>

#include "editor/document/DocumentVersions.h"
#include "editor/document/QVTextEditDocument.h"
#include "helpers/QVPreferences.h"
#include "platform/TextEncodings.h"
#include "platform/TypeRegistry.h"
#include "support/FakeAlertPresenter.h"
#include "support/Screenshot.h"
#include "platform/FontManager.h"
#include "platform/FileIO.h"
#include "support/TemporaryFolder.h"
#include "ui_platform/UndoManager.h"

namespace qv::editor {
namespace {

namespace fs = std::filesystem;
using platform::TextEncodings;

// Given to read(), it means that the caller chooses no encoding; a rich document also reports it
// as its own encoding.
constexpr uint32_t kNone = TextEncodings::NoEncoding;
// Shows as "Bold and italic red" and a line break: bold from 0, italic from 9 and the red word
// from 16, coloured by the first entry of the colour table.
const char kStyledRtf[] =
    "{\\rtf1\\ansi\\ansicpg1252\\cocoartf2600{\\fonttbl\\f0\\fswiss Helvetica;}"
    "{\\colortbl;\\red255\\green0\\blue0;}\\f0\\fs24 \\b Bold\\b0  and \\i italic\\i0  \\cf1 red\\cf0 \\par}";

// The document is declared last and so destroyed first, while the undo manager and the presenter
// it points to still exist. An alert for which no answer was queued is taken as answered with its
// first button, which several tests rely on.
class Document : public ::testing::Test {
 protected:
  void SetUp() override {
    document.setUndoManager(&undo);
    document.setAlertPresenter(&alerts);
  }
  // Preferences outlast a test, so those set here are removed before the next test can see them.
  void TearDown() override {
    for (StringView key : {u"FileSaveEncoding", u"AppDontWarnWhenSwitchingToPlainText", u"author"})
      QVPreferences::removeObjectForKey(key);
  }

  // Takes the type from the file on disk, as opening by name would. Tests that need a type other
  // than the registered one call read() themselves.
  Result<void> open(const fs::path& file, uint32_t encoding = kNone, bool ignoreRich = false) {
    const String type = platform::TypeRegistry::typeOfFile(file).value();
    return document.read(file, type, encoding, ignoreRich, true);
  }
  void type(const QString& text) {
    QTextCursor cursor(&document.textStorage());
    cursor.movePosition(QTextCursor::End);
    cursor.beginEditBlock();  // one typing step each
    cursor.insertText(text);
    cursor.endEditBlock();
  }
  // A QTextDocument separates its paragraphs with U+2029; they are turned into line feeds so that
  // the tests can compare with ordinary strings.
  QString text() const { return document.textStorage().toRawText().replace(QChar(0x2029), QLatin1Char('\n')); }
  // The checks that may ask the user after an edit run from the event loop, so alerts and what
  // their answers did can be seen only after this call.
  static void settle() { QApplication::processEvents(); }

  test::TemporaryFolder folder;
  ui::UndoManager undo;
  FakeAlertPresenter alerts;
  QVTextEditDocument document{String(platform::kUTTypeRTF)};
};

// Each file is opened, edited at its end, saved in its own type and reopened: the text, the
// encoding and the line ending come back, and the bytes are those of the edited file.
TEST_F(Document, RoundTripsEachFormatAndEncoding) {
  struct Case {
    const char* name;
    std::string bytes;
    uint32_t encoding;
    // Line breaks show as "\n" whatever bytes the file has for them.
    QString shown;
    uint32_t expectedEncoding;
    // 0 stands for LF, 1 for CR and 2 for CRLF, as the rows show.
    int64_t lineEndings;
    // In c.txt the byte-order mark takes 2 bytes and "x", CR and "y" take 2 each, 8 in all; the
    // typed "!" makes it 10. The lengths are spelled out there because a string built from the
    // literal alone would end at the first zero byte.
    std::string saved;  // empty: not compared byte for byte
  } cases[] = {
      {"a.txt", "one\ntwo", kNone, "one\ntwo", TextEncodings::UTF8, 0, "one\ntwo!"},
      {"b.txt", "caf\xE9\r\nbar", TextEncodings::WindowsLatin1, "caf\u00E9\nbar", TextEncodings::WindowsLatin1, 2,
       "caf\xE9\r\nbar!"},
      {"c.txt", std::string("\xFF\xFEx\0\r\0y\0", 8), kNone, "x\ny", TextEncodings::UTF16, 1,
       std::string("\xFF\xFEx\0\r\0y\0!\0", 10)},
      {"d.txt", "r\x8Esum\x8E\n", TextEncodings::MacRoman, "r\u00E9sum\u00E9\n", TextEncodings::MacRoman, 0,
       "r\x8Esum\x8E\n!"},
      {"e.html", "<html><body><b>x</b></body></html>", kNone, "<html><body><b>x</b></body></html>", TextEncodings::UTF8,
       0, "<html><body><b>x</b></body></html>!"},
      {"f.rtf", kStyledRtf, kNone, "Bold and italic red\n", kNone, 0, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const fs::path file = folder.write(c.name, c.bytes);
    // The same document reads all the files one after another, so a type, encoding or line ending
    // left over from the row before would show up here.
    ASSERT_TRUE(open(file, c.encoding).ok());
    EXPECT_EQ(text(), c.shown);
    EXPECT_EQ(document.encoding(), c.expectedEncoding);
    EXPECT_EQ(document.plainTextLineEndings(), c.lineEndings);
    type("!");
    ASSERT_TRUE(document.save(file, document.fileType(), SaveOperation::Save).ok());
    if (!c.saved.empty()) {
      EXPECT_EQ(folder.read(c.name), c.saved);
    }

    // A second document knows nothing of the edit, so whatever it reports must have come from the
    // file.
    QVTextEditDocument reopened{String(platform::kUTTypeRTF)};
    const String type = platform::TypeRegistry::typeOfFile(file).value();
    ASSERT_TRUE(reopened.read(file, type, c.encoding, false, true).ok());
    EXPECT_EQ(reopened.fileType(), document.fileType());
    EXPECT_EQ(reopened.textStorage().toRawText(), document.textStorage().toRawText());
    EXPECT_EQ(reopened.plainTextLineEndings(), c.lineEndings);
  }
  // The styles of the RTF file survive the edit and the save.
  const AttributedString rich = document.attributedText();
  // The document still holds the last row's file. The RTF row must therefore stay last, or these
  // checks look at a text without styles.
  const auto* bold = rich.attribute(AttributeName::Font, 0);
  ASSERT_NE(bold, nullptr);
  EXPECT_TRUE(std::get<Font>(*bold).traits.bold);
  const auto* red = rich.attribute(AttributeName::Color, rich.string().find(u"red"));
  ASSERT_NE(red, nullptr);
  EXPECT_EQ(std::get<Color>(*red), Color::rgb(1, 0, 0));
}

TEST_F(Document, RoundTripsAPackageWithItsAttachment) {
  // A signature and some filler, enough because the test compares bytes and needs no picture that
  // can be shown.
  const std::string png = "\x89PNG\r\n\x1A\n-not-decoded-here";
  // A package is a folder with the text in TXT.rtf and the attachments beside it, which the text
  // names. write() returns the path of the file it wrote, so the parent path below is the package.
  folder.write("pic.rtfd/pic.png", png);
  const fs::path package =
      folder.write("pic.rtfd/TXT.rtf", "{\\rtf1\\ansi{\\fonttbl\\f0 Helvetica;}\\f0 see {{\\NeXTGraphic pic.png \\width40 \\height40}\xAC}}")
          .parent_path();
  ASSERT_TRUE(document.read(package, platform::kUTTypeRTFD, kNone, false, true).ok());
  EXPECT_EQ(document.fileType(), platform::kUTTypeRTFD);
  EXPECT_TRUE(document.hasAttachments());
  type(QStringLiteral("!"));
  ASSERT_TRUE(document.save(package, document.fileType(), SaveOperation::Save).ok());

  QVTextEditDocument reopened{String(platform::kUTTypeRTF)};
  ASSERT_TRUE(reopened.read(package, platform::kUTTypeRTFD, kNone, false, true).ok());
  const AttributedString text = reopened.attributedText();
  // U+FFFC is the character that holds an attachment's place in the text; the attribute at that
  // position carries the bytes of the file.
  const size_t at = text.string().find(u'\uFFFC');
  ASSERT_NE(at, String::npos) << toUtf8(text.string());
  const auto* attachment = text.attribute(AttributeName::Attachment, static_cast<int64_t>(at));
  ASSERT_NE(attachment, nullptr);
  EXPECT_EQ(std::get<Attachment>(*attachment).contents, std::vector<uint8_t>(png.begin(), png.end()));
  EXPECT_EQ(text.string().substr(at + 1), u"!");
  // The writable types of a text with attachments narrow to RTFD.
  EXPECT_EQ(reopened.writableTypesForSaveOperation(SaveOperation::SaveAs), std::vector<String>{String(platform::kUTTypeRTFD)});
}

// The word-processor formats: saved by a document and read back, the text keeps its bold run.
TEST_F(Document, RoundTripsTheWordProcessorFormats) {
  Font bold = QVPreferences::defaultRichFont();
  bold.traits.bold = true;
  AttributedString styled;
  styled.append(u"Bold", {{AttributeName::Font, bold}});
  styled.append(u" plain", {{AttributeName::Font, QVPreferences::defaultRichFont()}});
  for (StringView type : {kTypeOfficeOpenXML, kTypeOpenDocumentText}) {
    SCOPED_TRACE(toUtf8(type));
    QVTextEditDocument written{String(type)};
    written.setTextStorage(styled);
    const fs::path file = folder / ("letter." + toUtf8(fileNameExtensionForType(type)));
    ASSERT_TRUE(written.save(file, type, SaveOperation::SaveAs).ok());
    // Created as RTF, so the type checked after reading must come from the file and not from how
    // the document was made.
    QVTextEditDocument read{String(platform::kUTTypeRTF)};
    ASSERT_TRUE(read.read(file, platform::TypeRegistry::typeOfFile(file).value(), kNone, false, true).ok());
    EXPECT_EQ(read.fileType(), type);
    const AttributedString back = read.attributedText();
    // "Bold plain" is 10 characters; a paragraph break that a format adds at the end is left out
    // of the comparison.
    EXPECT_EQ(back.string().substr(0, 10), u"Bold plain");
    ASSERT_NE(back.attribute(AttributeName::Font, 0), nullptr);
    EXPECT_TRUE(std::get<Font>(*back.attribute(AttributeName::Font, 0)).traits.bold);
  }

  // Mac simple text: Mac OS Roman with its CR breaks, written back as it was read.
  const fs::path mac = folder.write("old.txt", "caf\x8E\rend");
  ASSERT_TRUE(document.read(mac, kTypeMacSimpleText, kNone, false, true).ok());
  EXPECT_EQ(text(), QStringLiteral("caf\u00E9\nend"));
  type(QStringLiteral("!"));
  ASSERT_TRUE(document.save(mac, document.fileType(), SaveOperation::Save).ok());
  EXPECT_EQ(folder.read("old.txt"), "caf\x8E\rend!");
}

TEST_F(Document, DecidesBetweenRichAndPlainReading) {
  const fs::path rtf = folder.write("styled.rtf", kStyledRtf);
  // With rich text ignored, the RTF source itself becomes the text and the type becomes plain
  // text.
  ASSERT_TRUE(open(rtf, kNone, true).ok());
  EXPECT_EQ(document.fileType(), platform::kUTTypeText);
  EXPECT_TRUE(document.isOpenedIgnoringRichText());
  EXPECT_TRUE(text().startsWith(QStringLiteral("{\\rtf1")));
  ASSERT_TRUE(document.save(rtf, document.fileType(), SaveOperation::Save).ok());
  // The source went through the editor as text, and saving must give back the same bytes without
  // treating them as RTF again.
  EXPECT_EQ(folder.read("styled.rtf"), kStyledRtf);

  // A file named as plain text whose content is RTF: read as RTF, or as its source when ignoring.
  const fs::path disguised = folder.write("disguised.txt", kStyledRtf);
  QVTextEditDocument rich{String(platform::kUTTypeRTF)};
  // The caller says plain text, but the content decides unless rich text is to be ignored.
  ASSERT_TRUE(rich.read(disguised, platform::kUTTypePlainText, kNone, false, true).ok());
  EXPECT_EQ(rich.fileType(), platform::kUTTypeRTF);
  EXPECT_EQ(rich.encoding(), kNone);
  QVTextEditDocument plain{String(platform::kUTTypeRTF)};
  ASSERT_TRUE(plain.read(disguised, platform::kUTTypePlainText, kNone, true, true).ok());
  EXPECT_EQ(plain.fileType(), platform::kUTTypeText);
  EXPECT_TRUE(plain.isOpenedIgnoringRichText());

  // Types nothing reads are refused, and the document stays as it was.
  const fs::path unknown = folder.write("x.bin", std::string("\0\1\2", 3));
  EXPECT_FALSE(document.read(unknown, u"public.data", kNone, false, true).ok());
  // The last successful read was of styled.rtf, so the refused file must not have replaced its
  // path.
  EXPECT_EQ(document.fileURL(), rtf);
}

TEST_F(Document, TakesTheDocumentAttributesOfTheFile) {
  const fs::path old = folder.write(
      "old.rtf",
      "{\\rtf1\\ansi\\cocoartf99 \\paperw12240\\paperh15840\\readonlydoc1\\viewscale150"
      "{\\info{\\author Ann}{\\keywords a, b}}x}");
  ASSERT_TRUE(open(old).ok());
  // RTF measures in twentieths of a point: 12240 by 15840 is 612 by 792. For this file the paper
  // size serves as the view size, 12 points narrower.
  EXPECT_EQ(document.viewSize(), (Size{600, 792}));
  EXPECT_EQ(document.paperSize(), (Size{612, 792}));  // the default, not taken from the file
  EXPECT_TRUE(document.isReadOnly());
  // The view scale is a percentage, so 150 gives 1.5.
  EXPECT_DOUBLE_EQ(document.scaleFactor(), 1.5);
  EXPECT_EQ(document.valueForDocumentProperty(u"author"), u"Ann");
  EXPECT_EQ(document.valueForDocumentProperty(u"keywords"), u"a, b");
  EXPECT_EQ(document.backgroundColor(), Color::white());

  // Saved and read back, the settings stay.
  document.setPaperSize({595, 842});
  const fs::path copy = folder / "copy.rtf";
  ASSERT_TRUE(document.save(copy, platform::kUTTypeRTF, SaveOperation::SaveTo).ok());
  EXPECT_EQ(document.fileURL(), old);  // a save-to leaves the document's file
  QVTextEditDocument reread{String(platform::kUTTypeRTF)};
  ASSERT_TRUE(reread.read(copy, platform::kUTTypeRTF, kNone, false, true).ok());
  // This time the paper size does come from the file, and it stays apart from the view size, which
  // keeps its own value.
  EXPECT_EQ(reread.paperSize(), (Size{595, 842}));
  EXPECT_EQ(reread.viewSize(), (Size{600, 792}));
  EXPECT_TRUE(reread.isReadOnly());
  EXPECT_EQ(reread.valueForDocumentProperty(u"keywords"), u"a, b");
}

TEST_F(Document, SuggestsTheSaveEncodingOnlyWhenItHoldsTheText) {
  struct Case {
    const char16_t* text;
    // Without a value the test stores the string "UTF-8" instead of a number, to see that a
    // preference of another kind is handled too.
    std::optional<uint64_t> preference;
    uint32_t suggested;
  } cases[] = {
      {u"caf\u00E9", TextEncodings::MacRoman, TextEncodings::MacRoman},
      {u"\u65E5\u672C", TextEncodings::MacRoman, TextEncodings::UTF8},
      {u"caf\u00E9", TextEncodings::UTF16, TextEncodings::UTF8},
      {u"caf\u00E9", uint64_t{kNone}, TextEncodings::UTF8},
      {u"caf\u00E9", std::nullopt, TextEncodings::UTF8},
  };
  for (const Case& c : cases) {
    QVTextEditDocument plain{String(platform::kUTTypePlainText)};
    plain.setTextStorage(AttributedString(String(c.text)));
    if (c.preference) {
      QVPreferences::setObject(Value(*c.preference), u"FileSaveEncoding");
    } else {
      QVPreferences::setObject(Value(u"UTF-8"), u"FileSaveEncoding");
    }
    EXPECT_EQ(plain.suggestedDocumentEncoding(), c.suggested) << toUtf8(c.text);
  }
  QVTextEditDocument plain{String(platform::kUTTypePlainText)};
  plain.setTextStorage(AttributedString(String(u"\u65E5")));
  EXPECT_FALSE(plain.canOfferEncodingForSaving(TextEncodings::WindowsLatin1));
  // These are offered for any text: the Unicode encodings hold every character and non-lossy ASCII
  // escapes those it lacks, while no encoding sets no limit.
  for (uint32_t always : {TextEncodings::UTF8, TextEncodings::UTF16, TextEncodings::NonLossyASCII, kNone})
    EXPECT_TRUE(plain.canOfferEncodingForSaving(always));
}

TEST_F(Document, AsksBeforeATypedCharacterLeavesTheEncoding) {
  const fs::path file = folder.write("latin.txt", "caf\xE9");
  ASSERT_TRUE(open(file, TextEncodings::WindowsLatin1).ok());
  // Windows Latin 1 has this letter, so no question may come up.
  type(QStringLiteral("s"));
  settle();
  EXPECT_TRUE(alerts.presented().empty());

  // Answers count on from the first button, so one more is the second, Cancel. The answer must be
  // queued before the edit that brings up the alert.
  alerts.answerNext({ui::AlertAnswer::FirstButtonReturn + 1, false});  // Cancel
  type(QStringLiteral("\u65E5"));
  settle();
  ASSERT_EQ(alerts.presented().size(), 1u);
  const ui::Alert& alert = alerts.presented()[0];
  EXPECT_EQ(alert.messageText,
            QStringLiteral("This document can no longer be saved using its original Western (Windows Latin 1) encoding."));
  EXPECT_EQ(alert.informativeText, QStringLiteral("Please choose another encoding (such as UTF-8)."));
  EXPECT_EQ(alert.buttons, (QStringList{"OK", "Cancel"}));
  // Cancel takes back only the character that did not fit; the "s" typed before it stays.
  EXPECT_EQ(text(), QStringLiteral("caf\u00E9s"));

  QSignalSpy savePanel(&document, &TextEditDocument::savePanelRequested);
  type(QStringLiteral("\u65E5"));  // OK keeps the change and asks for the save panel
  settle();
  EXPECT_EQ(savePanel.count(), 1);
  EXPECT_EQ(text(), QStringLiteral("caf\u00E9s\u65E5"));
}

// A replacement of most of the text is read from the document's whole text, its paragraph
// separators as the line breaks they stand for.
TEST_F(Document, ChecksAReplacementOfTheWholeTextAgainstTheEncoding) {
  const fs::path file = folder.write("latin.txt", "caf\xE9\nbar");
  ASSERT_TRUE(open(file, TextEncodings::WindowsLatin1).ok());
  // Selecting everything first makes the edit one replacement of the whole text, and not an
  // insertion at the end as type() does.
  const auto replaceAll = [&](const QString& text) {
    QTextCursor cursor(&document.textStorage());
    cursor.select(QTextCursor::Document);
    cursor.insertText(text);
  };
  // All these letters fit the encoding, but U+2029 does not. An alert here would mean that the
  // paragraph separators were checked as they stand and not as line breaks.
  replaceAll(QStringLiteral("caf\u00E9\nbar\nbaz"));
  settle();
  EXPECT_TRUE(alerts.presented().empty());

  alerts.answerNext({ui::AlertAnswer::FirstButtonReturn + 1, false});
  replaceAll(QStringLiteral("caf\u00E9\nbar\n\u65E5"));
  settle();
  EXPECT_EQ(alerts.presented().size(), 1u);
}

TEST_F(Document, ErrorsOfTheDomainCarryTheirTextsAndOptions) {
  const auto converted = document.errorInTextEditDomainWithCode(1);
  ASSERT_TRUE(converted);
  EXPECT_EQ(converted->recoverySuggestion,
            u"This document was converted from a format that Quorvane cannot save. It will be saved in rich text format.");
  EXPECT_EQ(converted->recoveryOptions, (std::vector<String>{u"Edit", u"Cancel", u"Duplicate"}));
  EXPECT_EQ(document.errorInTextEditDomainWithCode(2)->recoveryOptions,
            (std::vector<String>{u"Duplicate", u"Cancel", u"Overwrite"}));
  // The same question that the alert puts before a file of an unwritable format is converted.
  EXPECT_EQ(document.errorInTextEditDomainWithCode(3)->description, u"Convert this document to RTF format?");
  EXPECT_EQ(document.errorInTextEditDomainWithCode(4)->failureReason, u"The specified text encoding isn\u2019t applicable.");
  // A code outside the domain gives no error at all, so callers must check the result before using
  // it.
  EXPECT_FALSE(document.errorInTextEditDomainWithCode(5));
}

TEST_F(Document, AnUntitledDocumentOfAnUnwritableTypeBecomesRichTextAtItsFirstChange) {
  // Binary Word as it is without LibreOffice: read, never written.
  TextDocumentFormats::registerFormat({String(kTypeWordDoc), TextDocumentFormats::format(kTypeWordDoc)->read, {}});
  QVTextEditDocument word{String(kTypeWordDoc)};
  EXPECT_EQ(word.fileType(), kTypeWordDoc);
  // There is no file to protect, so the type changes without a question and within the edit
  // itself: nothing is queued and no event loop turn is needed.
  QTextCursor(&word.textStorage()).insertText(QStringLiteral("x"));
  EXPECT_EQ(word.fileType(), platform::kUTTypeRTF);
}

// A format plugged in without a writer (as a converter of a foreign format would be): its files
// open, and the first change asks to convert the document to RTF; Cancel takes the change back.
TEST_F(Document, AChangeToAFileOfAnUnwritableFormatAsksToConvertIt) {
  TextDocumentFormats::registerFormat(
      {String(kTypeWordDoc),
       [](const fs::path&, uint32_t) -> Result<DocumentContents> {
         DocumentContents contents;
         contents.text = AttributedString(String(u"from Word"));
         // Marks the contents as converted from another format, which the document reports through
         // isConverted() until it becomes RTF.
         contents.converted = 1;
         return contents;
       },
       {}});
  // The reader registered above ignores the file, so its content does not matter; the file only
  // has to exist under this name.
  const fs::path file = folder.write("old.doc", "binary");
  ASSERT_TRUE(document.read(file, kTypeWordDoc, kNone, false, true).ok());
  EXPECT_EQ(document.fileType(), kTypeWordDoc);
  EXPECT_TRUE(document.isConverted());

  alerts.answerNext({ui::AlertAnswer::FirstButtonReturn + 1, false});  // Cancel
  type(QStringLiteral("!"));
  settle();
  ASSERT_EQ(alerts.presented().size(), 1u);
  EXPECT_EQ(alerts.presented()[0].messageText, QStringLiteral("Convert this document to RTF format?"));
  EXPECT_EQ(alerts.presented()[0].buttons, (QStringList{"Convert", "Cancel", "Duplicate"}));
  // The refused "!" is gone and the document keeps its Word type, so the next edit asks again.
  EXPECT_EQ(text(), QStringLiteral("from Word"));

  type(QStringLiteral("!"));  // Convert
  settle();
  // Converting changes the type and clears the converted state, but keeps the typed character that
  // led to it.
  EXPECT_EQ(document.fileType(), platform::kUTTypeRTF);
  EXPECT_FALSE(document.isConverted());
  EXPECT_EQ(text(), QStringLiteral("from Word!"));
}

TEST_F(Document, TogglesRegisterTheirUndo) {
  document.toggleHyphenation();
  EXPECT_DOUBLE_EQ(document.hyphenationFactor(), 0.9);
  document.toggleHyphenation();
  EXPECT_DOUBLE_EQ(document.hyphenationFactor(), 0.0);
  // Both toggles ran without an event loop turn between them, yet each is an undo step of its own:
  // one undo takes back only the second and returns to 0.9.
  undo.undo();
  EXPECT_DOUBLE_EQ(document.hyphenationFactor(), 0.9);

  document.toggleReadOnly();
  EXPECT_TRUE(document.isReadOnly());
  // The undo name tells what was done, while the command's title below tells what choosing it
  // would do next.
  EXPECT_EQ(undo.undoActionName(), QStringLiteral("Prevent Editing"));
  ui::ActionResponder::State state;
  ASSERT_TRUE(document.validateCommand(QStringLiteral("toggleReadOnly"), state));
  EXPECT_EQ(state.title, QStringLiteral("Allow Editing"));
  // The command is still recognised, hence true, but a read-only document disables it through the
  // state.
  ASSERT_TRUE(document.validateCommand(QStringLiteral("toggleHyphenation"), state));
  EXPECT_FALSE(state.enabled);
  undo.undo();
  EXPECT_FALSE(document.isReadOnly());
}

TEST_F(Document, DocumentPropertiesCountOnlyWhenTheyDifferFromTheDefaults) {
  // Set before the document is made, so that the author is there as a default.
  QVPreferences::setObject(Value(u"Ann"), u"author");
  QVTextEditDocument fresh{String(platform::kUTTypeRTF)};
  fresh.setUndoManager(&undo);
  EXPECT_EQ(fresh.valueForDocumentProperty(u"author"), u"Ann");
  // The author has a value, but it equals the default, so the document has no properties of its
  // own yet.
  EXPECT_FALSE(fresh.hasDocumentProperties());
  fresh.setValueForDocumentProperty(u"title", u"Notes");
  EXPECT_TRUE(fresh.hasDocumentProperties());
  // The step is named after the key of the property that changed.
  EXPECT_EQ(undo.undoActionName(), QStringLiteral("title"));
  undo.undo();
  EXPECT_FALSE(fresh.hasDocumentProperties());
}

TEST_F(Document, AFailedRevertKeepsTheText) {
  const fs::path file = folder.write("notes.txt", "first");
  ASSERT_TRUE(open(file).ok());
  type(QStringLiteral(" edited"));
  // Takes the file away so that the revert has nothing to read.
  fs::remove(file);
  EXPECT_FALSE(document.revert().ok());
  // The unsaved edit survives as well, so a failed revert must not have emptied or replaced the
  // text on the way.
  EXPECT_EQ(text(), QStringLiteral("first edited"));
  EXPECT_EQ(document.fileType(), platform::kUTTypeText);

  // The document still knows its path after the failure, so a new file there is enough for the
  // next revert.
  folder.write("notes.txt", "second");
  ASSERT_TRUE(document.revert().ok());
  EXPECT_EQ(text(), QStringLiteral("second"));
  EXPECT_FALSE(document.isDocumentEdited());
}

TEST_F(Document, MakingPlainTextWarnsAndOneUndoBringsTheStylesBack) {
  document.setTextStorage(document.attributedText());
  const fs::path file = folder.write("styled.rtf", kStyledRtf);
  ASSERT_TRUE(open(file).ok());
  // The warning must be on for this test, whatever the preference was before.
  QVPreferences::setBool(false, u"AppDontWarnWhenSwitchingToPlainText");

  alerts.answerNext({ui::AlertAnswer::FirstButtonReturn + 1, false});  // Cancel
  // This alert comes up within the call, before any change is made, so settle() is not needed.
  document.toggleRich();
  ASSERT_EQ(alerts.presented().size(), 1u);
  EXPECT_EQ(alerts.presented()[0].messageText, QStringLiteral("Convert this document to plain text?"));
  EXPECT_EQ(alerts.presented()[0].buttons, (QStringList{"OK", "Cancel"}));
  EXPECT_TRUE(document.isRichText());

  document.toggleRich();  // OK
  EXPECT_EQ(document.fileType(), platform::kUTTypeText);
  // An RTF document has no text encoding to keep, so the plain one starts with UTF-8 and LF line
  // endings.
  EXPECT_EQ(document.encoding(), TextEncodings::UTF8);
  EXPECT_EQ(document.plainTextLineEndings(), 0);
  EXPECT_EQ(undo.undoActionName(), QStringLiteral("Make Plain Text"));
  // The file keeps its path and its .rtf name although it now holds plain text.
  EXPECT_EQ(folder.read("styled.rtf"), "Bold and italic red\n");  // saved in place in the new type
  EXPECT_EQ(document.attributedText().attribute(AttributeName::Color, 14), nullptr);

  // A single step restores the type together with the fonts and colours that making it plain
  // removed.
  undo.undo();
  EXPECT_TRUE(document.isRichText());
  const AttributedString rich = document.attributedText();
  ASSERT_NE(rich.attribute(AttributeName::Font, 0), nullptr);
  EXPECT_TRUE(std::get<Font>(*rich.attribute(AttributeName::Font, 0)).traits.bold);
  EXPECT_NE(rich.attribute(AttributeName::Color, rich.string().find(u"red")), nullptr);

  // The user's original file was kept before the first write over it.
  bool kept = false;
  // The kept copy is looked for by its content, so the test does not depend on how such copies are
  // named.
  for (const auto& entry : fs::directory_iterator(DocumentVersions::folder()))
    kept = kept || (entry.is_regular_file() && folder.read(entry.path()) == kStyledRtf);
  EXPECT_TRUE(kept);
}

TEST_F(Document, MakingPlainTextWithoutTheWarningWhenTheUserTurnedItOff) {
  const fs::path file = folder.write("styled.rtf", kStyledRtf);
  ASSERT_TRUE(open(file).ok());
  QVPreferences::setBool(true, u"AppDontWarnWhenSwitchingToPlainText");
  document.toggleRich();
  // With the warning off, the text is converted at once and nobody is asked.
  EXPECT_TRUE(alerts.presented().empty());
  EXPECT_FALSE(document.isRichText());
}

TEST_F(Document, AFailedSaveInTheNewTypeIsReportedAndTheDocumentLetsGoOfItsFile) {
  // A package folder cannot be overwritten by a plain file.
  const fs::path package = folder.write("note.rtfd/TXT.rtf", kStyledRtf).parent_path();
  ASSERT_TRUE(document.read(package, platform::kUTTypeRTFD, kNone, false, true).ok());
  QVPreferences::setBool(true, u"AppDontWarnWhenSwitchingToPlainText");
  // The failure is reported through this signal, so the test counts signals and not alerts.
  QSignalSpy reported(&document, &TextEditDocument::errorPresented);
  document.toggleRich();
  EXPECT_EQ(reported.count(), 1);
  // The text is plain now but the path still leads to a package. Without a path, a later save
  // cannot aim at that folder again.
  EXPECT_FALSE(document.fileURL());
  EXPECT_EQ(document.fileType(), platform::kUTTypeText);
  EXPECT_TRUE(fs::is_directory(package));
}

// Saves killed mid-write left temporaries beside the document: the next open and the next save
// remove those of our naming that no live save is writing, and nothing else.
TEST_F(Document, OpeningAndSavingRemoveTheTemporariesOfKilledSaves) {
  const fs::path file = folder.write("docs/doc.txt", "text\n");
  // Sets the time back an hour, which is what tells a file left behind from one that a running
  // save is still writing.
  const auto abandoned = [&](const std::string& name) {
    const fs::path temporary = folder.write("docs/" + name, "half a save");
    fs::last_write_time(temporary, fs::file_time_type::clock::now() - std::chrono::hours(1));
    return temporary;
  };
  // The pattern is a dot, the document's file name, a dot and six letters or digits.
  const fs::path killed = abandoned(".doc.txt.T8TtHw");
  const fs::path package = folder.write("docs/.doc.txt.Ab12Cd/TXT.rtf", "{\\rtf1 x}").parent_path();
  // Set only after the file inside is written, because adding a file to a folder renews the
  // folder's own time.
  fs::last_write_time(package, fs::file_time_type::clock::now() - std::chrono::hours(1));
  // The name fits the pattern, but the time is fresh, so it counts as a save in progress and must
  // stay.
  const fs::path live = folder.write("docs/.doc.txt.Xy34Zw", "a save going on");
  // Each is old but breaks one rule of the name: five characters at the end, seven characters,
  // another document's name, no leading dot.
  const fs::path others[] = {abandoned(".doc.txt.T8TtH"), abandoned(".doc.txt.T8TtHw7"), abandoned(".other.txt.T8TtHw"),
                             abandoned("doc.txt.T8TtHw")};
  const fs::path elsewhere = abandoned("elsewhere/keep.txt");
  const fs::path link = folder / "docs/.doc.txt.Lk12Mn";  // a link is no temporary of ours, whatever its name
  // The link's target is old too, so a check that follows links would take the link for something
  // left behind.
  fs::create_symlink(elsewhere, link);

  ASSERT_TRUE(open(file).ok());
  EXPECT_FALSE(fs::exists(killed));
  EXPECT_FALSE(fs::exists(package));
  EXPECT_TRUE(fs::exists(live));
  for (const fs::path& other : others) EXPECT_TRUE(fs::exists(other)) << other;
  EXPECT_TRUE(fs::is_symlink(link));
  EXPECT_TRUE(fs::exists(elsewhere));

  // Made after the document was opened, so only the save can have removed it.
  const fs::path later = abandoned(".doc.txt.Qw56Er");
  ASSERT_TRUE(document.save(file, platform::kUTTypePlainText, SaveOperation::Save).ok());
  EXPECT_FALSE(fs::exists(later));
  EXPECT_TRUE(fs::exists(live));
  EXPECT_EQ(folder.read("docs/doc.txt"), "text\n");
}

// The encoding chosen in the save panel is the document's from then on.
TEST_F(Document, SaveAsInAnotherEncodingThenSaveKeepsThatEncoding) {
  ASSERT_TRUE(open(folder.write("notes.txt", "ab")).ok());
  const fs::path copy = folder / "copy.txt";
  // Has its effect at the next save; after the save-as the document reports this encoding as its
  // own.
  document.setEncodingForSaving(TextEncodings::UTF16);
  ASSERT_TRUE(document.save(copy, platform::kUTTypePlainText, SaveOperation::SaveAs).ok());
  // The literal is split because "a" is a hex digit and would be read as part of the escape before
  // it. The mark and two characters take 6 bytes.
  EXPECT_EQ(folder.read("copy.txt"), std::string("\xFF\xFE" "a\0b\0", 6));
  EXPECT_EQ(document.encoding(), TextEncodings::UTF16);

  type(QStringLiteral("c"));
  ASSERT_TRUE(document.save(copy, platform::kUTTypePlainText, SaveOperation::Save).ok());
  // No encoding is set again before this save, so UTF-16 here comes from the document; the third
  // character adds 2 bytes.
  EXPECT_EQ(folder.read("copy.txt"), std::string("\xFF\xFE" "a\0b\0c\0", 8));
  EXPECT_EQ(folder.read("notes.txt"), "ab");
}

TEST_F(Document, SaveOffersThePlainTypesOnlyToPlainDocuments) {
  // The fixture's document is RTF. Plain text is missing from its save-as types, yet the list for
  // a save in place below includes it.
  const auto rich = document.writableTypesForSaveOperation(SaveOperation::SaveAs);
  EXPECT_EQ(std::count(rich.begin(), rich.end(), String(platform::kUTTypeText)), 0);
  EXPECT_EQ(std::count(rich.begin(), rich.end(), String(platform::kUTTypeRTF)), 1);
  const auto any = document.writableTypesForSaveOperation(SaveOperation::Save);
  EXPECT_EQ(std::count(any.begin(), any.end(), String(platform::kUTTypeText)), 1);
  EXPECT_EQ(fileNameExtensionForType(platform::kUTTypeText), u"txt");
  // A type that cannot be written gives an error and not empty contents.
  EXPECT_FALSE(document.contentsForSaving(u"public.image").ok());
}

TEST_F(Document, TextTypedWithoutAFontIsSavedInTheDefaultRichFontNotHelvetica) {
  // The machine has no Helvetica: the preference's registered "Helvetica" gives the desktop's font.
  platform::FontManager::setShared(platform::FontManager::inMemory(
      {Font{u"DesktopSans", u"Desktop Sans", u"Regular", 12, {}}}, u"Desktop Sans", u"Desktop Sans"));
  type("Hello");  // QTextCursor::insertText sets no font on the characters
  const fs::path file = folder.path() / "hello.rtf";
  ASSERT_TRUE(document.save(file, platform::kUTTypeRTF, SaveOperation::SaveAs));
  // The RTF is searched as raw text, since the fonts of a document stand by name in its font
  // table.
  const std::string rtf = platform::readFile(file).value_or("");
  EXPECT_NE(rtf.find("Desktop Sans"), std::string::npos) << rtf;
  EXPECT_EQ(rtf.find("Helvetica"), std::string::npos) << rtf;
  // The font manager is shared by the whole process, so later tests must not get the one with a
  // single font.
  platform::FontManager::setShared(nullptr);
}

TEST_F(Document, RichToPlainAlertScreenshot) {
  ASSERT_TRUE(open(folder.write("styled.rtf", kStyledRtf)).ok());
  ui::MessageBoxAlertPresenter presenter;
  document.setAlertPresenter(&presenter);
  // The real presenter does not block: the call returns while the box is still open and the
  // question unanswered.
  document.toggleRich();
  QMessageBox* box = nullptr;
  // The presenter does not hand out its box, so it is looked for among the visible top-level
  // windows.
  for (QWidget* widget : QApplication::topLevelWidgets()) {
    if (auto* shown = qobject_cast<QMessageBox*>(widget); shown && shown->isVisible()) box = shown;
  }
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(box->text(), QStringLiteral("Convert this document to plain text?"));
  saveScreenshot(*box, "RichToPlainAlert", box->sizeHint());
  // Closing the box this way counts as Cancel; the event loop then runs before the document is
  // checked.
  box->reject();
  settle();
  EXPECT_TRUE(document.isRichText());
}

}  // namespace
}  // namespace qv::editor
