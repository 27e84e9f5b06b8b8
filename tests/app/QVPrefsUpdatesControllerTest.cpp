// The Updates pane: checks, beta checks with Alt, and release notes whose web links leave the pane.
#include "app/QVPrefsUpdatesController.h"

#include <gtest/gtest.h>

#include <vector>

#include "app/AppUpdater.h"
#include "app/WebViewController.h"
#include "support/Screenshot.h"

namespace qv::app {
namespace {

class RecordingBackEnd : public AppUpdaterProtocol {
 public:
  // The updater takes ownership of the back end, so the calls are recorded in a vector that
  // belongs to the test and can be read without reaching into the updater.
  explicit RecordingBackEnd(std::vector<QString>& calls) : calls_(calls) {}
  void setup(AppUpdaterChannel, bool) override {}
  void checkForUpdates() override { calls_.push_back("check"); }
  void checkForBetaUpdates() override { calls_.push_back("beta"); }
  bool overdueForUpdateCheck() override { return false; }
  QString overdueForCheckMessage() override { return {}; }

 private:
  std::vector<QString>& calls_;
};

TEST(UpdatesPane, ChecksAndKeepsTheNotesWhenAWebLinkIsFollowed) {
  std::vector<QString> calls;
  std::vector<QUrl> browsed;
  int notesWindows = 0;
  AppUpdater updater(std::make_unique<RecordingBackEnd>(calls));
  // Browser and notes window are passed in as callbacks, so following a web link only records its
  // address here.
  QVPrefsUpdatesController pane({.updater = updater,
                                 .resources = QDir(QStringLiteral(QV_FIXTURE_DIR "/help/pages")),
                                 .openInBrowser = [&](const QUrl& url) { browsed.push_back(url); },
                                 .showReleaseNotes = [&] { ++notesWindows; }});
  // The modifiers are an argument, and Alt alone decides between the two checks. The order in
  // calls shows that each request led to exactly one call.
  pane.checkForUpdates(Qt::NoModifier);
  pane.checkForUpdates(Qt::AltModifier);
  EXPECT_EQ(calls, (std::vector<QString>{"check", "beta"}));

  // Remembered so that the page can be compared after a web link was followed.
  const QUrl notes = pane.notes().source();
  EXPECT_TRUE(notes.path().endsWith("releasenotes.html"));
  pane.notes().followLink(QUrl("https://example.com/"));
  EXPECT_EQ(browsed, std::vector<QUrl>{QUrl("https://example.com/")});
  EXPECT_EQ(pane.notes().source(), notes);
  // A relative link is resolved against the page on show and opens in the pane itself, without the
  // browser.
  pane.notes().followLink(QUrl("older.html"));
  EXPECT_TRUE(pane.notes().source().path().endsWith("older.html"));
  // Goes back to the first page, so the picture does not show the older notes.
  pane.notes().loadBundledFile(QDir(QStringLiteral(QV_FIXTURE_DIR "/help/pages")), "releasenotes.html");
  saveScreenshot(pane, "QVPrefsUpdatesController", QSize(560, 380));
}

}  // namespace
}  // namespace qv::app
