// The clipboard workspace's text on the pasteboard and in its saved file.
#include "editor/workspace/WorkspaceClipboard.h"

#include <gtest/gtest.h>

#include <QTextBlock>
#include <QTextEdit>

#include "platform/RtfWriter.h"
#include "ui_platform/QtString.h"

namespace qv::editor {
namespace {

// These tests move the clipboard workspace's text between a pasteboard, a QTextEdit and the bytes
// of its saved file, in plain and rich mode. Reading replaces the edit's selection and returns the
// line format it found, or nothing when there is no usable content. Since the document keeps only
// paragraphs, that format has to be handed back on saving to restore the original breaks. This
// helper makes a private pasteboard that holds raw bytes under a single type.
std::shared_ptr<platform::Pasteboard> pasteboardWith(StringView type, const std::string& bytes) {
  auto pasteboard = platform::Pasteboard::unique();
  pasteboard->setData(Data(bytes.begin(), bytes.end()), type);
  return pasteboard;
}

TEST(WorkspaceClipboard, APlainWorkspaceReadsTheStringAndSavesItsLineBreaksBack) {
  const auto pasteboard = platform::Pasteboard::unique();
  pasteboard->setString(u"a\r\nb\r\nc", platform::PasteboardTypeString);
  // Rich data lies beside the string to show that a plain workspace ignores it and reads the
  // string.
  pasteboard->setData(Data{'{', '\\', 'r'}, platform::PasteboardTypeRTF);
  QTextEdit edit;
  EXPECT_EQ(readPasteboardIntoSelection(edit, *pasteboard, false), LineFormat::CRLF);
  EXPECT_EQ(edit.document()->toRawText(), "a\u2029b\u2029c");
  EXPECT_EQ(workspaceFileBytes(*edit.document(), false, LineFormat::CRLF), "a\r\nb\r\nc");
  // The paragraph separator format is not written out as such: the breaks become "\n".
  EXPECT_EQ(workspaceFileBytes(*edit.document(), false, LineFormat::ParagraphSeparator), "a\nb\nc");

  // A string without a break reads as "\n" text; one paste replaces the selection.
  pasteboard->clearContents();
  pasteboard->setString(u"X", platform::PasteboardTypeString);
  // Selects just the first character, so "X" replaces "a" and the other two lines stay.
  edit.moveCursor(QTextCursor::Start);
  edit.moveCursor(QTextCursor::NextCharacter, QTextCursor::KeepAnchor);
  EXPECT_EQ(readPasteboardIntoSelection(edit, *pasteboard, false), LineFormat::LF);
  EXPECT_EQ(edit.toPlainText(), "X\nb\nc");
}

TEST(WorkspaceClipboard, NothingReadableLeavesTheEditAsItWas) {
  QTextEdit edit;
  edit.setPlainText("kept");
  EXPECT_EQ(readPasteboardIntoSelection(edit, *platform::Pasteboard::unique(), true), std::nullopt);
  // Rich text alone gives a plain workspace nothing to read.
  EXPECT_EQ(readPasteboardIntoSelection(edit, *pasteboardWith(platform::PasteboardTypeRTF, "{\\rtf1 x}"), false),
            std::nullopt);
  // Broken rich text may not wipe or alter the edit; only the text is checked here, not the
  // returned format.
  readPasteboardIntoSelection(edit, *pasteboardWith(platform::PasteboardTypeRTF, "{\\rtf1{{{{"), true);
  EXPECT_EQ(edit.toPlainText(), "kept");
}

TEST(WorkspaceClipboard, ARichWorkspaceReadsStylesAndWritesRichAndPlainBack) {
  QTextEdit edit;
  const auto pasteboard = pasteboardWith(platform::PasteboardTypeRTF, "{\\rtf1\\ansi plain {\\b bold}}");
  EXPECT_EQ(readPasteboardIntoSelection(edit, *pasteboard, true), LineFormat::LF);
  EXPECT_EQ(edit.toPlainText(), "plain bold");
  QTextCursor cursor(edit.document());
  // A cursor reports the format of the character before it: position 8 lies inside "bold", which
  // starts at 6, and position 2 inside "plain".
  cursor.setPosition(8);
  EXPECT_GE(cursor.charFormat().fontWeight(), QFont::Bold);
  cursor.setPosition(2);
  EXPECT_LT(cursor.charFormat().fontWeight(), QFont::Bold);

  const auto clipboard = platform::Pasteboard::unique();
  // An older string is put there first, so the check below shows that writing replaces it.
  clipboard->setString(u"old", platform::PasteboardTypeString);
  writeDocumentToPasteboard(*edit.document(), *clipboard);
  EXPECT_EQ(clipboard->string(platform::PasteboardTypeString), String(u"plain bold"));
  ASSERT_TRUE(clipboard->data(platform::PasteboardTypeRTF));
  const std::string saved = workspaceFileBytes(*edit.document(), true, LineFormat::LF);
  // Searching backwards from position 0 can match only at the very start, so this tests for a
  // prefix.
  EXPECT_EQ(saved.rfind("{\\rtf1", 0), 0u);
  EXPECT_NE(saved.find("\\b"), std::string::npos);
}

}  // namespace
}  // namespace qv::editor
