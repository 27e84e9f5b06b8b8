// The preview and notes windows on Qt WebEngine, offscreen: the page shows with its style sheet,
// runs no script, loads no file outside its folders, and a clicked web link goes to the browser.
// Chromium's sandbox cannot start as root and there is no GPU, hence the variables below.
#include <gtest/gtest.h>

#ifdef QV_HAVE_WEBENGINE
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QWebEnginePage>
#include <QWebEngineScript>
#include <QWebEngineView>

#include "app/MarkdownPreviewController.h"
#include "app/NotesController.h"
#include "platform/ResourceDirectory.h"
#include "support/Screenshot.h"

namespace qv::app {
namespace {

// A namespace-scope initialiser runs before main, so both variables are in place before a test can
// start the engine. The bool only gives the lambda something to initialise.
const bool chromiumFlags = [] {
  qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
  qputenv("QTWEBENGINE_CHROMIUM_FLAGS", "--disable-gpu");
  return true;
}();

// Runs `script` in the application's own world (page scripts are off) and answers its result.
QVariant evaluate(QWebEnginePage& page, const QString& script) {
  QVariant result;
  bool done = false;
  // The result arrives through a callback from another process, so the call returns at once and
  // the wait below runs the event loop until the callback has set `done`. On a timeout the failure
  // names the script and the answer is an invalid QVariant.
  page.runJavaScript(script, QWebEngineScript::ApplicationWorld, [&](const QVariant& value) {
    result = value;
    done = true;
  });
  EXPECT_TRUE(QTest::qWaitFor([&] { return done; }, 10000)) << script.toStdString();
  return result;
}

bool waitForLoad(QWebEngineView& view) {
  // The spy only sees loads that finish after it is made, so call this right after show(), before
  // the event loop runs again. The signal's success flag is not read: a failed load also ends the
  // wait.
  QSignalSpy loaded(&view, &QWebEngineView::loadFinished);
  return loaded.count() > 0 || loaded.wait(20000);
}

TEST(WebEngineWindow, PreviewShowsItsStyledPageWithoutScriptsOrOutsideFiles) {
  QTemporaryDir support;
  QFile outside(support.path() + "/outside.png");
  ASSERT_TRUE(outside.open(QIODevice::WriteOnly));
  // These are the same picture bytes as the inline image below, so a different width there comes
  // from where the image is loaded from, not from the picture.
  outside.write(QByteArray::fromBase64(
      "iVBORw0KGgoAAAANSUhEUgAAAAEAAAABCAYAAAAfFcSJAAAADUlEQVR42mP8z8BQDwAEhQGAhKmMIQAAAABJRU5ErkJggg=="));
  outside.close();
  // The outside picture lies directly in the support folder given here and must still be blocked:
  // naming the folder does not open all its files to the page.
  MarkdownPreviewController controller({platform::resourceDirectory(), support.path().toStdString()}, {},
                                       WebPageView::Engine::WebEngine);
  controller.resize(900, 520);
  controller.show();
  auto* view = controller.findChild<QWebEngineView*>();
  ASSERT_NE(view, nullptr);
  // The spy is made before the HTML is set, so the end of that load cannot be missed.
  QSignalSpy loaded(view, &QWebEngineView::loadFinished);
  controller.setHTMLString(
      "<h1>Title</h1><p>Some <a href=\"https://example.org/\">linked</a> text.</p>"
      "<script>document.title = 'script ran';</script>"
      "<img id=\"outside\" src=\"" + QUrl::fromLocalFile(outside.fileName()).toString() + "\">"
      "<img id=\"inline\" src=\"data:image/png;base64,iVBORw0KGgoAAAANSUhEUgAAAAEAAAABCAYAAAAfFcSJAAAADUlEQVR42mP8z8BQDwAEhQGAhKmMIQAAAABJRU5ErkJggg==\">");
  ASSERT_TRUE(loaded.wait(20000));
  // A page script that ran would have left "script ran" here. Reading the title still works
  // because evaluate() uses another script world.
  EXPECT_EQ(evaluate(*view->page(), "document.title").toString(), "Markdown Preview");
  // The HTML sets no padding and a body has none by default, so 32px can only come from the style
  // sheet.
  EXPECT_EQ(evaluate(*view->page(), "getComputedStyle(document.body).paddingLeft").toString(), "32px");
  EXPECT_EQ(evaluate(*view->page(), "document.getElementById('inline').naturalWidth").toInt(), 1);
  // An image that did not load has a natural width of 0. The inline one, which did load, answers
  // 1.
  EXPECT_EQ(evaluate(*view->page(), "document.getElementById('outside').naturalWidth").toInt(), 0);
  ASSERT_TRUE(waitUntilPainted(*view));
  saveScreenshot(controller, "MarkdownPreviewController-WebEngine", QSize(900, 520));
}

TEST(WebEngineWindow, NotesSendClickedWebLinksToTheBrowserAndStay) {
  QTemporaryDir resources;
  QFile page(resources.path() + "/notes.html");
  ASSERT_TRUE(page.open(QIODevice::WriteOnly));
  // With no margin and a block 300 pixels high over the full width, the link fills the 400 by 300
  // window, so the click at (100, 100) must hit it.
  page.write("<html><body style=\"margin:0\"><a href=\"https://example.org/\" "
             "style=\"display:block;width:100%;height:300px\">web</a></body></html>");
  page.close();
  QList<QUrl> opened;
  // The opener records the address instead of starting a browser.
  NotesController notes(QDir(resources.path()), [&](const QUrl& url) { opened << url; },
                        WebPageView::Engine::WebEngine);
  notes.resize(400, 300);
  notes.show();
  auto* view = notes.findChild<QWebEngineView*>();
  ASSERT_NE(view, nullptr);
  ASSERT_TRUE(waitForLoad(*view));
  ASSERT_TRUE(waitUntilPainted(*view));  // input reaches the page once it is composited
  // The web view takes mouse input through a child widget set as its focus proxy, so a click sent
  // to the view itself may not reach the page.
  QWidget* input = view->focusProxy() != nullptr ? view->focusProxy() : view;
  QTest::mouseClick(input, Qt::LeftButton, {}, QPoint(100, 100));
  ASSERT_TRUE(QTest::qWaitFor([&] { return !opened.isEmpty(); }, 10000));
  EXPECT_EQ(opened, QList<QUrl>{QUrl("https://example.org/")});
  // The click must not also navigate the view: it still shows the notes page.
  EXPECT_EQ(view->url(), notes.pageURL());
}

TEST(WebEngineWindow, ShowsTheBundledNotes) {
  NotesController notes(NotesController::defaultResources(), {}, WebPageView::Engine::WebEngine);
  notes.resize(640, 520);
  notes.show();
  auto* view = notes.findChild<QWebEngineView*>();
  ASSERT_NE(view, nullptr);
  ASSERT_TRUE(waitForLoad(*view));
  EXPECT_EQ(evaluate(*view->page(), "document.querySelector('h1').textContent").toString(), "Notes");
  ASSERT_TRUE(waitUntilPainted(*view));
  saveScreenshot(notes, "NotesController-WebEngine", QSize(640, 520));
}

}  // namespace
}  // namespace qv::app

#else
// The skipped test keeps a build without the engine visible in the results instead of leaving the
// suite empty.
TEST(WebEngineWindow, NeedsQtWebEngine) { GTEST_SKIP() << "built without Qt WebEngine"; }
#endif
