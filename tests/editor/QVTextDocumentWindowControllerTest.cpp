// A text document's window: toolbar, content set up for the document, default zoom, placement.
#include "editor/window/QVTextDocumentWindowController.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QTest>
#include <QSplitter>
#include <QToolBar>

#include "client/ClientTestSupport.h"
#include "editor/window/QVTextContentViewController.h"
#include "editor/document/QVTextEditDocument.h"
#include "editor/sidebar/QVSidebarViewController.h"
#include "editor/find/QVTextFindViewController.h"
#include "editor/textview/QVTextView.h"
#include "editor/window/TextEditorToolbarHandler.h"
#include "helpers/QVPreferences.h"
#include "support/ScopedServices.h"
#include "support/Screenshot.h"

namespace qv::editor {
namespace {

// Stands in for a document: it tells its kind and puts its text into the view when the window
// controller hands it the content. It also notes whether the view was rich at that moment, which
// shows the order in which the controller works.
class FakeDocument : public EditorDocumentPort {
 public:
  bool isRichText() const override { return rich; }
  void finishSetupWithController(QVTextContentViewController& controller) override {
    controller.textView()->setPlainText(text);
    richWhenFinishing = controller.textView()->isRichText();
  }
  bool rich = false;
  QString text = "abc";
  // Empty until finishSetupWithController() has run. A comparison with false therefore proves two
  // things: the call was made, and the view already had the document's kind.
  std::optional<bool> richWhenFinishing;
};

// The window controllers are local to the tests and are given the router, the client and the
// document from here, so they are gone before these members are destroyed.
class DocumentWindow : public testing::Test {
 protected:
  DocumentWindow() {
    services->standardDefaults = platform::UserDefaults::inMemory();
    client.update(test::sampleSharedData());
  }
  test::ScopedServices services;
  QVClient client;
  ui::ActionRouter router{nullptr};
  FakeDocument document;
};

TEST_F(DocumentWindow, ShowsTheToolbarAndTheDocumentInContentOfItsKind) {
  QVTextDocumentWindowController controller(router, client, &document);
  QToolBar* toolbar = controller.window().findChild<QToolBar*>("text.editor.toolbar");
  ASSERT_NE(toolbar, nullptr);
  // Ties the toolbar to the list of default items: one action for each identifier.
  EXPECT_EQ(toolbar->actions().size(), TextEditorToolbarHandler::toolbarDefaultItemIdentifiers().size());
  ASSERT_NE(controller.firstTextView(), nullptr);
  EXPECT_EQ(controller.window().mainTextView(), controller.firstTextView());
  EXPECT_EQ(document.richWhenFinishing, false);
  EXPECT_EQ(controller.firstTextView()->toPlainText(), "abc");
  EXPECT_FALSE(controller.window().isClipboardWorkspace());
  EXPECT_NE(controller.window().finderController(), nullptr);
}

// A null document is allowed. The window exists, but no content is made for it, so the accessors
// return null and callers have to check them.
TEST_F(DocumentWindow, WithoutADocumentTheWindowStaysEmpty) {
  QVTextDocumentWindowController controller(router, client, nullptr);
  EXPECT_EQ(controller.editorController(), nullptr);
  EXPECT_EQ(controller.window().mainTextView(), nullptr);
  EXPECT_EQ(controller.window().sidebarController(), nullptr);
  EXPECT_EQ(controller.window().finderController(), nullptr);
}

TEST_F(DocumentWindow, OpensAtTheDefaultZoomWhenItIsBetween100And400Percent) {
  // Pairs of the stored preference and the zoom shown. 150 is taken as it is; 50 and 500 lie
  // outside the range and both give 100, not the nearer bound. The preference is written before
  // the controller is built, which is when it is read.
  for (const auto& [stored, shown] : {std::pair{150, 150}, {50, 100}, {500, 100}}) {
    QVPreferences::setInteger(stored, u"TextEditorDefaultZoom");
    QVTextDocumentWindowController controller(router, client, &document);
    EXPECT_EQ(controller.firstTextView()->zoomFactor(), shown) << stored;
  }
}

TEST_F(DocumentWindow, OpensWithTheKeyboardInTheText) {
  for (bool rich : {false, true}) {
    document.rich = rich;
    QVTextDocumentWindowController controller(router, client, &document);
    controller.window().show();
    // Focus counts just in the active window, so the window is activated and waited for before the
    // focus widget is checked.
    QApplication::setActiveWindow(&controller.window());
    ASSERT_TRUE(QTest::qWaitForWindowActive(&controller.window()));
    EXPECT_EQ(QApplication::focusWidget(), controller.firstTextView()) << "rich " << rich;
  }
}

TEST_F(DocumentWindow, TheToolbarsPasteOverReplacesTheTextWithTheClipboard) {
  QVTextDocumentWindowController controller(router, client, &document);
  controller.window().show();
  QApplication::setActiveWindow(&controller.window());
  ASSERT_TRUE(QTest::qWaitForWindowActive(&controller.window()));
  controller.firstTextView()->setFocus();
  QGuiApplication::clipboard()->setText("Z");
  QToolBar* toolbar = controller.window().findChild<QToolBar*>("text.editor.toolbar");
  // Nothing is selected here, yet the whole "abc" has to give way to the clipboard's "Z".
  toolbar->findChild<QAction*>("pasteOverItem")->trigger();
  EXPECT_EQ(controller.firstTextView()->toPlainText(), "Z");

  controller.firstTextView()->selectAll();
  // The clipboard gets another text first, so the "Z" found there afterwards can come from nowhere
  // but the copy action.
  QGuiApplication::clipboard()->setText("Y");
  toolbar->findChild<QAction*>("copyItem")->trigger();
  EXPECT_EQ(QGuiApplication::clipboard()->text(), "Z");
  // Drops the selection and goes to the end. With the "Z" still selected the paste would replace
  // it and not add to it.
  controller.firstTextView()->moveCursor(QTextCursor::End);
  toolbar->findChild<QAction*>("pasteItem")->trigger();
  // Smart copy and paste is on by default: the pasted word keeps a space from the one before it.
  EXPECT_EQ(controller.firstTextView()->toPlainText(), "Z Z");
  saveScreenshot(controller.window(), "QVTextDocumentWindowController", QSize(860, 520));
}

TEST_F(DocumentWindow, TheFindActionOpensTheSidebarOnTheFindPaneWithTheFocusInItsField) {
  QVTextDocumentWindowController controller(router, client, &document);
  controller.window().show();
  QApplication::setActiveWindow(&controller.window());
  ASSERT_TRUE(QTest::qWaitForWindowActive(&controller.window()));
  QVTextContentViewController& content = *controller.editorController();
  // Closed first, so that an open sidebar at the end is the work of the find action.
  content.toggleSidebar();
  ASSERT_TRUE(content.isSidebarCollapsed());

  // The action is sent to the text view, while the sidebar belongs to the content around it. The
  // checks show that the request travels from the one to the other.
  controller.firstTextView()->performTextFinderAction(1);
  EXPECT_FALSE(content.isSidebarCollapsed());
  ASSERT_NE(controller.window().finderController(), nullptr);
  EXPECT_TRUE(controller.window().finderController()->findField().hasFocus());
  controller.window().finderController()->findField().setPlainText("b");
  saveScreenshot(controller.window(), "QVEditWindow", QSize(900, 520));
}

TEST_F(DocumentWindow, AtItsDefaultSizeTheTextTakesTheWidthLessASidebarWhoseWidthIsKept) {
  document.text = QString("The quick brown fox jumps over the lazy dog. ").repeated(12);
  // Opens a new window, measures it, and lets act work on it while it is still open. The width
  // returned is the one from before act, and the window is closed on return. What act changes can
  // therefore show up just in the next window.
  auto sidebarWidthOfANewWindow = [&](auto&& act) {
    QVTextDocumentWindowController controller(router, client, &document);
    QVEditWindow& window = controller.window();
    window.show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&window));
    QSplitter& split = *controller.editorController()->mainSplitView();
    QWidget& sidebar = *controller.editorController()->sidebarViewController();
    const int text = controller.firstTextView()->width();
    // No room lies unused between the panes, and the text is the wider one by far.
    EXPECT_EQ(text + split.handleWidth() + sidebar.width(), split.width());
    EXPECT_GE(text, window.width() / 2);
    EXPECT_GE(sidebar.width(), 180);
    EXPECT_GE(split.handleWidth(), 4);  // a handle one can see and take
    const int shown = sidebar.width();
    act(controller);
    return shown;
  };
  const int first = sidebarWidthOfANewWindow([&](QVTextDocumentWindowController& controller) {
    saveScreenshot(controller.window(), "EditorWindowAtDefaultSize", controller.window().size());
    // The user drags the handle 60 pixels to the left: the sidebar grows.
    QSplitterHandle* handle = controller.editorController()->mainSplitView()->handle(1);
    const QPoint grip(handle->width() / 2, handle->height() / 2);
    QTest::mousePress(handle, Qt::LeftButton, {}, grip);
    // Built by hand so that the move carries the left button as held down; a splitter handle
    // ignores moves without it. The position is given relative to the handle and on the screen, 60
    // pixels to the left in both.
    QMouseEvent move(QEvent::MouseMove, QPointF(grip - QPoint(60, 0)), handle->mapToGlobal(QPointF(grip - QPoint(60, 0))),
                     Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(handle, &move);
    QTest::mouseRelease(handle, Qt::LeftButton, {}, grip - QPoint(60, 0));
  });
  // The second window does nothing but report its width. It has to open with the width the first
  // was dragged to, so the width must outlive the window that set it.
  EXPECT_EQ(sidebarWidthOfANewWindow([](auto&) {}), first + 60);
}

TEST_F(DocumentWindow, AnEditorDocumentsWindowEditsTheDocumentsText) {
  QVTextEditDocument plain(u"public.plain-text");
  // The text is put in before the controller is made, so the window has to show what the document
  // already holds.
  plain.textStorage().setPlainText("from the file");
  QVTextDocumentWindowController controller(router, client, &plain);
  EXPECT_FALSE(controller.firstTextView()->isRichText());
  EXPECT_EQ(controller.firstTextView()->toPlainText(), "from the file");
  controller.firstTextView()->moveCursor(QTextCursor::End);
  controller.firstTextView()->insertPlainText("!");
  // The edit made in the view is in the document without any saving or copying step.
  EXPECT_EQ(plain.textStorage().toPlainText(), "from the file!");
}

// A first window goes 40 pixels in from the corner, and the next one 24 further each way: 40
// becomes 64. From (590, 100) the step leads to 614, and 614 + 400 = 1014 passes the right edge at
// 1000. From (100, 490) it leads to 514, and 514 + 300 = 814 passes the bottom at 800. Passing one
// edge is enough to start again at (40, 40).
TEST(WindowCascade, StepsDownAndRightAndStartsAgainAtTheEdge) {
  const QRect screen(0, 0, 1000, 800);
  EXPECT_EQ(cascadedTopLeft(std::nullopt, {400, 300}, screen), QPoint(40, 40));
  EXPECT_EQ(cascadedTopLeft(QPoint(40, 40), {400, 300}, screen), QPoint(64, 64));
  EXPECT_EQ(cascadedTopLeft(QPoint(590, 100), {400, 300}, screen), QPoint(40, 40));
  EXPECT_EQ(cascadedTopLeft(QPoint(100, 490), {400, 300}, screen), QPoint(40, 40));
}

}  // namespace
}  // namespace qv::editor
