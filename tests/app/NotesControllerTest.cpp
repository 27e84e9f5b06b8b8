// The notes window, driven offscreen on the QTextBrowser engine.
#include "app/NotesController.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>
#include <QTextBrowser>

#include "app/DeveloperNewsWindowController.h"
#include "platform/Log.h"
#include "support/Screenshot.h"

namespace qv::app {
namespace {

// Loads pages into the notes window and the news window and reads what they show from the embedded
// text browser. A followed link has two possible outcomes, a call to the opener function or a
// change of the current page, and the first test checks for both links that the other outcome did
// not happen. It writes its own pair of linked pages to a temporary folder, while the remaining
// tests load the bundled resources and look for known words.
TEST(NotesController, WebLinksGoToTheBrowserAndBundledPagesOpenInTheWindow) {
  QTemporaryDir resources;
  for (const auto& [name, html] : {std::pair{"notes.html", "<p><a href=\"https://example.org\">web</a> "
                                                          "<a href=\"more.html\">more</a></p>"},
                                   std::pair{"more.html", "<p>more</p>"}}) {
    QFile file(QDir(resources.path()).filePath(name));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(html);
  }
  QList<QUrl> opened;
  NotesController notes(QDir(resources.path()), [&](const QUrl& url) { opened << url; },
                        WebPageView::Engine::TextBrowser);
  EXPECT_EQ(notes.webView().currentUrl(), notes.pageURL());
  auto* browser = notes.webView().findChild<QTextBrowser*>();
  ASSERT_NE(browser, nullptr);

  // Emitting the signal directly takes the place of a mouse click, so the test needs no layout or
  // link position.
  emit browser->anchorClicked(QUrl("https://example.org"));
  EXPECT_EQ(opened, QList<QUrl>{QUrl("https://example.org")});
  EXPECT_EQ(notes.webView().currentUrl(), notes.pageURL());

  emit browser->anchorClicked(QUrl("more.html"));  // relative, as the page holds it
  EXPECT_EQ(notes.webView().currentUrl(), notes.pageURLWithName("more.html"));
  EXPECT_TRUE(browser->toPlainText().contains("more"));
  // The one entry is still the web link from before; the bundled page was not sent to the browser
  // as well.
  EXPECT_EQ(opened.size(), 1);
}

TEST(NotesController, ShowsTheBundledNotes) {
  NotesController notes(NotesController::defaultResources(), {}, WebPageView::Engine::TextBrowser);
  auto* browser = notes.webView().findChild<QTextBrowser*>();
  ASSERT_NE(browser, nullptr);
  EXPECT_TRUE(browser->toPlainText().contains("Notes"));
  saveScreenshot(notes, "NotesController", QSize(640, 520));
}

TEST(DeveloperNewsWindowController, ShowsTheReleaseNotesUntitledAndOnlyLogsARemindLater) {
  DeveloperNewsWindowController news(NotesController::defaultResources(), {}, WebPageView::Engine::TextBrowser);
  EXPECT_TRUE(news.windowTitle().isEmpty());
  EXPECT_TRUE(news.pageURL().path().endsWith("releasenotes.html"));
  auto* browser = news.webView().findChild<QTextBrowser*>();
  ASSERT_NE(browser, nullptr);
  EXPECT_TRUE(browser->toPlainText().contains("Release Notes"));
  // Capturing starts once the window is built, so the comparison with the whole list demands
  // exactly one line from remindMeLater().
  platform::Log::Capture log;
  news.remindMeLater();
  EXPECT_EQ(log.outLines(), std::vector<std::string>{"remind me later"});
  saveScreenshot(news, "DeveloperNewsWindowController", QSize(640, 520));
}

}  // namespace
}  // namespace qv::app
