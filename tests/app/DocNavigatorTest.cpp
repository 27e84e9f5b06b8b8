// Help destinations: one window per destination, the link policy of each, and the browser ones.
#include "app/DocNavigator.h"

#include <gtest/gtest.h>

#include <vector>

#include "support/Screenshot.h"

namespace qv::app {
namespace {

// Opens help destinations through a navigator whose browser and beep are replaced by a list and a
// counter, then checks where each request ended up. A destination leads to a window of its own, to
// the browser or to a beep. The last tests call the link rules directly, without a navigator.
// Local pages come from the fixture folder.
const QDir kPages(QStringLiteral(QV_FIXTURE_DIR "/help/pages"));

QUrl page(const QString& name) { return QUrl::fromLocalFile(kPages.filePath(name)); }

class HelpDestinations : public ::testing::Test {
 protected:
  // The callbacks use members declared after the navigator, so they may run only once the fixture
  // is complete, when a test opens a destination or follows a link.
  DocNavigator navigator_{{.resources = kPages,
                           .version = {"9.0.1", "901"},
                           .openInBrowser = [this](const QUrl& url) { browsed_.push_back(url); },
                           .beep = [this] { ++beeps_; }}};
  std::vector<QUrl> browsed_;
  int beeps_ = 0;
};

TEST_F(HelpDestinations, OpensOneWindowPerDestination) {
  navigator_.open(NavDestination::releaseNotes);
  DocWindowController* first = navigator_.window(NavDestination::releaseNotes);
  ASSERT_NE(first, nullptr);
  // Closing must not destroy the window, because the same pointer is used again after the next
  // open.
  first->close();
  navigator_.open(NavDestination::releaseNotes);
  EXPECT_EQ(navigator_.window(NavDestination::releaseNotes), first);
  EXPECT_TRUE(first->isVisible());
  EXPECT_EQ(first->windowTitle(), "Quorvane 9 Release Notes");
  EXPECT_EQ(first->currentPage(), page("releasenotes.html"));
  saveScreenshot(*first, "DocWindowController", QSize(620, 360));
}

TEST_F(HelpDestinations, ReleaseNotesFollowOnlyLinksInsideTheirFolder) {
  navigator_.open(NavDestination::releaseNotes);
  DocWindowController& window = *navigator_.window(NavDestination::releaseNotes);
  window.followLink(QUrl("https://example.com/"));
  // This resolves to a sibling folder, help/pages-x, which a plain text comparison with help/pages
  // would let through.
  window.followLink(QUrl("../pages-x/page.html"));  // shares the folder name as a prefix only
  EXPECT_EQ(window.currentPage(), page("releasenotes.html"));
  window.followLink(QUrl("older.html"));
  EXPECT_EQ(window.currentPage(), page("older.html"));
  window.navigateHome();
  EXPECT_EQ(window.currentPage(), page("releasenotes.html"));
  // Refused links are dropped, not passed on to the browser.
  EXPECT_TRUE(browsed_.empty());
}

TEST_F(HelpDestinations, TheSyntaxReferenceAllowsWebLinksAndShowsThemInTheBrowser) {
  navigator_.open(NavDestination::icuReference);
  navigator_.window(NavDestination::icuReference)->followLink(QUrl("https://example.com/regex"));
  EXPECT_EQ(browsed_, std::vector<QUrl>{QUrl("https://example.com/regex")});
}

TEST_F(HelpDestinations, TheDocumentationAddressCarriesTheBuild) {
  const auto config = navigator_.configuration(NavDestination::documentation);
  // Both the configuration and its address are optional, so they are checked before use.
  ASSERT_TRUE(config && config->url);
  EXPECT_EQ(config->url->query(), "build=901");
  EXPECT_TRUE(config->allowFullNavigation);
}

TEST_F(HelpDestinations, OutsidePagesGoToTheBrowserEveryTimeAndTheUnknownOneBeeps) {
  for (auto destination : {NavDestination::regexInfo, NavDestination::webDebugger, NavDestination::regexOneTutorial})
    navigator_.open(destination);
  // Opening regexInfo again reaches the browser again: three calls from the loop and this one make
  // four. The unknown destination adds only the beep.
  navigator_.open(NavDestination::regexInfo);
  navigator_.open(NavDestination::unknown);
  EXPECT_EQ(browsed_.size(), 4u);
  EXPECT_EQ(browsed_.back(), DocNavigator::outsideAddress(NavDestination::regexInfo));
  EXPECT_EQ(navigator_.windowCount(), 0u);
  EXPECT_EQ(beeps_, 1);
}

TEST_F(HelpDestinations, AMissingPageShowsAnEmptyWindow) {
  DocNavigator navigator({.resources = QDir("/nonexistent"), .version = {}, .openInBrowser = [](const QUrl&) {}, .beep = [] {}});
  navigator.open(NavDestination::releaseNotes);
  // The window still exists without its page, so opening it does not fail.
  EXPECT_TRUE(navigator.window(NavDestination::releaseNotes)->currentPage().isEmpty());
}

TEST(SiteBase, ComparesWholePathComponents) {
  const QUrl base("file:///usr/share/quorvane/resources");  // a folder named without its "/"
  struct Case {
    const char* url;
    // Only whole components count: "resources-x" starts with the same letters as the base but is
    // another folder. The https case has a matching path and fails on the scheme alone.
    bool under;
  } cases[] = {
      {"file:///usr/share/quorvane/resources/page.html", true},
      {"file:///usr/share/quorvane/resources/sub/page.html", true},
      {"file:///usr/share/quorvane/resources-x/page.html", false},
      {"file:///usr/share/quorvane/page.html", false},
      {"https:///usr/share/quorvane/resources/page.html", false},
  };
  for (const Case& c : cases) EXPECT_EQ(liesUnder(QUrl(c.url), base), c.under) << c.url;
  // The same path prefix on another host does not count either.
  EXPECT_FALSE(liesUnder(QUrl("https://other.example/docs/a"), QUrl("https://site.example/docs")));
}

TEST(EmbeddedPage, SendsWebLinksToTheBrowser) {
  EXPECT_EQ(decideEmbeddedLinkPolicy(QUrl("https://example.com")), NavigationDecision::OpenInBrowser);
  // A local page stays in the embedded view.
  EXPECT_EQ(decideEmbeddedLinkPolicy(page("older.html")), NavigationDecision::Allow);
}

}  // namespace
}  // namespace qv::app
