// The editor document and its window's content: the view edits the document's own text and
// follows its rich/plain state.
#include "editor/document/QVTextEditDocument.h"

#include <gtest/gtest.h>

#include "client/ClientTestSupport.h"
#include "client/QVClient.h"
#include "editor/window/QVTextContentViewController.h"
#include "editor/window/QVTextDocumentWindowController.h"
#include "editor/textview/QVTextView.h"
#include "helpers/QVPreferences.h"
#include "platform/TypeRegistry.h"
#include "support/ScopedServices.h"
#include "ui_platform/UndoManager.h"

namespace qv::editor {
namespace {

TEST(QVTextEditDocument, TheWindowsContentEditsTheDocumentsTextAndFollowsItsKind) {
  test::ScopedServices services;
  services->standardDefaults = platform::UserDefaults::inMemory();
  // Written before the content exists, so that the setup through the document has a preference to
  // apply.
  QVPreferences::setBool(true, u"TextEditorShowLineNumbers");
  QVClient client;
  client.update(test::sampleSharedData());

  // Declared before the document and the content, which both use it, so that it is destroyed after
  // them.
  ui::UndoManager undo;
  QVTextEditDocument document{String(platform::kUTTypeRTF)};
  document.setUndoManager(&undo);
  document.setTextStorage(AttributedString(String(u"hello")));
  QVTextContentViewController content(client);
  // The content was given neither a kind nor a loaded view here, so both have to come from this
  // call, along with the document's text.
  document.finishSetupWithController(content);

  QVTextView& view = *content.textView();
  // Compares addresses: the view works on the document's own storage and not on a copy, which is
  // why an edit on either side needs no transfer.
  EXPECT_EQ(view.document(), &document.textStorage());
  EXPECT_TRUE(view.acceptRichText());
  EXPECT_TRUE(view.showLineNumbers());
  EXPECT_EQ(view.selectedRange(), (Range{0, 0}));
  EXPECT_EQ(content.document(), &document);

  // The cursor is at {0, 0}, so the character lands before "hello".
  view.textCursor().insertText(QStringLiteral(">"));
  EXPECT_EQ(document.attributedText().string(), u">hello");
  EXPECT_TRUE(document.isDocumentEdited());

  EXPECT_EQ(&view.undoManager(), &undo);
  // The undo goes through the manager that was given to the document, so the view has to record
  // its typing there and not in a history of its own.
  undo.undo();
  EXPECT_EQ(document.attributedText().string(), u"hello");

  // No new file type is given, just the switch from rich to plain. The open view must follow, and
  // its storage is compared again because it has to be the document's after the switch too.
  document.toggleRichWithNewFileType(std::nullopt);
  EXPECT_FALSE(view.acceptRichText());
  EXPECT_FALSE(view.usesRuler());
  EXPECT_EQ(view.document(), &document.textStorage());
}

TEST(QVTextEditDocument, ItsWindowShowsItsText) {
  test::ScopedServices services;
  services->standardDefaults = platform::UserDefaults::inMemory();
  QVClient client;
  client.update(test::sampleSharedData());
  // Declared before the window controller that is given it, so it lives longer.
  ui::ActionRouter router{nullptr};
  QVTextEditDocument document{String(platform::kUTTypePlainText)};
  document.setTextStorage(AttributedString(String(u"plain words")));
  QVTextDocumentWindowController window(router, client, &document);
  ASSERT_NE(window.firstTextView(), nullptr);
  EXPECT_EQ(window.firstTextView()->document(), &document.textStorage());
  EXPECT_FALSE(window.firstTextView()->isRichText());
  EXPECT_EQ(window.firstTextView()->toPlainText(), QStringLiteral("plain words"));
}

}  // namespace
}  // namespace qv::editor
