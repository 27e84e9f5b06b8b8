// The application's menu commands: each reaches its window or service, and a command without one
// stays disabled.
#include "app/AppMenuActions.h"

#include <gtest/gtest.h>

#include "app/AppUpdateChecks.h"
#include "helpers/QVPrefKey.h"
#include "helpers/QVPreferences.h"

namespace qv::app {
namespace {

// Notes which of the two checks was asked for, in order, and starts neither.
struct Recorder final : AppUpdateChecks {
  void checkForUpdates() override { calls << "check"; }
  void checkForBetaUpdates() override { calls << "beta"; }
  QStringList calls;
};

// Tells whether the menu would enable the command. The state that validateCommand can fill in is
// not looked at.
bool takes(AppMenuActions& actions, const char* command) {
  ui::ActionResponder::State state;
  return actions.validateCommand(QString::fromLatin1(command), state);
}

TEST(AppMenuActions, NewDocumentFollowsThePreferredFormat) {
  QStringList types;
  QStringList console;
  // The callback returns an error text, or an empty optional when the document was made. Here
  // plain text fails and rich text succeeds, so one setup covers both outcomes. The lists are
  // captured by reference and are therefore declared before the actions.
  AppMenuActions actions({.makeNewDocumentWithType =
                              [&](const QString& type) -> std::optional<QString> {
                                types << type;
                                return type == "public.plain-text" ? std::optional<QString>("no plain text today")
                                                                   : std::nullopt;
                              },
                          .console = [&](const QString& line) { console << line; }});
  // A missing preference and the value 1 both give rich text. The value 0 gives plain text, and so
  // does the unknown value 7.
  const struct {
    std::optional<int64_t> preference;
    const char* type;
  } cases[] = {{std::nullopt, "public.rtf"}, {1, "public.rtf"}, {0, "public.plain-text"}, {7, "public.plain-text"}};
  for (const auto& c : cases) {
    if (c.preference)
      QVPreferences::setInteger(*c.preference, QVPrefKey::AppNewDocTextFormatType);
    else
      QVPreferences::removeObjectForKey(QVPrefKey::AppNewDocTextFormatType);
    // The types are cleared for each row, but the console is not. Its three messages at the end
    // come from the rows with 0 and 7 and from the explicit plain text command.
    types.clear();
    actions.performCommand("newDocument");
    EXPECT_EQ(types, QStringList{c.type});
  }
  // The preference now asks for rich text, so the plain text request below shows that the two
  // explicit commands do not consult it.
  QVPreferences::setInteger(1, QVPrefKey::AppNewDocTextFormatType);
  types.clear();
  actions.performCommand("newPlainTextDocument");
  actions.performCommand("newRichTextDocument");
  EXPECT_EQ(types, (QStringList{"public.plain-text", "public.rtf"}));
  // A failed document only prints its error.
  EXPECT_EQ(console, (QStringList{"no plain text today", "no plain text today", "no plain text today"}));
}

TEST(AppMenuActions, DispatchesToWhatIsGivenAndLeavesTheRestDisabled) {
  Recorder updates;
  std::vector<NavDestination> help;
  std::vector<QUrl> opened;
  std::vector<std::filesystem::path> revealed;
  QStringList console;
  int beeps = 0;
  // Leaves out some services on purpose, among them makeNewDocumentWithType. That is why
  // newDocument is disabled here although it works in the case above. A command turned on by a new
  // service needs that service added here before it can move to the enabled list.
  AppMenuActions actions({.openHelp = [&](NavDestination d) { help.push_back(d); },
                          .updates = &updates,
                          .openUrl = [&](const QUrl& url) { opened.push_back(url); },
                          .beep = [&] { ++beeps; },
                          .supportFolder = [] { return std::optional<std::filesystem::path>("/tmp/Quorvane"); },
                          .revealInFileViewer = [&](const std::filesystem::path& p) { revealed.push_back(p); },
                          .console = [&](const QString& line) { console << line; }});
  for (const char* command : {"newDocument", "importCleaners", "exportCleaners", "showMyLibrary", "showAboutPanel",
                              "showPreferencesWindow", "showBatchCleanerPanel", "quit"})
    EXPECT_FALSE(takes(actions, command)) << command;
  for (const char* command : {"showProductHelp", "showRegexRef", "checkForUpdates", "openHomepage", "rateApp"})
    EXPECT_TRUE(takes(actions, command)) << command;

  // The destinations are expected in the order of these commands, so a new command needs its
  // destination at the same place in the list below. The names differ in two spots:
  // showRegexDebugger leads to webDebugger and showRegexRef to icuReference.
  for (const char* command : {"showProductHelp", "showRegexDebugger", "showRegexInfo", "showRegexRef", "showReleaseNotes"})
    actions.performCommand(command);
  EXPECT_EQ(help, (std::vector<NavDestination>{NavDestination::documentation, NavDestination::webDebugger,
                                               NavDestination::regexInfo, NavDestination::icuReference,
                                               NavDestination::releaseNotes}));
  actions.performCommand("checkForUpdates");
  actions.performCommand("checkForBetaUpdates");
  EXPECT_EQ(updates.calls, (QStringList{"check", "beta"}));

  // The manual command just prints a line. The check that no address was opened has to stand
  // before the homepage command, which fills the same list.
  actions.performCommand("showUserManual");
  EXPECT_EQ(console, QStringList{"Show User Manual selected"});
  EXPECT_TRUE(opened.empty());

  actions.performCommand("openHomepage");
  actions.performCommand("openDiscussionPage");
  // Stops the case when the number is wrong, since the next two lines index into the list.
  ASSERT_EQ(opened.size(), 2u);
  EXPECT_EQ(opened[0], QUrl(webLinkAddress(WebLink::home)));
  EXPECT_EQ(opened[1], QUrl(webLinkAddress(WebLink::forums)));
  EXPECT_EQ(beeps, 0);

  // The path goes from supportFolder to revealInFileViewer unchanged. The folder need not exist,
  // because the callback does no more than note it.
  actions.performCommand("showSupportFolderInFinder");
  EXPECT_EQ(revealed, std::vector<std::filesystem::path>{"/tmp/Quorvane"});
  actions.performCommand("sendFeedback");  // does nothing
}

TEST(WebLink, EveryPageHasAnHttpsAddressAndABadOneBeeps) {
  // The pages are listed by hand, so a value added to WebLink is not covered until it is added
  // here too.
  for (WebLink link : {WebLink::home, WebLink::documentation, WebLink::agentHome, WebLink::agentDocumentation,
                       WebLink::forums, WebLink::appcast, WebLink::twitter, WebLink::facebook}) {
    EXPECT_TRUE(webLinkAddress(link).startsWith("https://"));
    int opened = 0;
    // The last argument is the beep for an address that cannot be opened; reaching it fails the
    // test. The counter starts again for each link, so an opened page is expected exactly once per
    // link.
    openWebLink(link, [&](const QUrl&) { ++opened; }, [] { FAIL(); });
    EXPECT_EQ(opened, 1);
  }
}

}  // namespace
}  // namespace qv::app
