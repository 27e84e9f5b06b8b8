/*
 * Keeps a table from menu command names to functions, filled once in the constructor from the
 * callbacks the environment supplies. A command whose callbacks are absent is not entered, and
 * that single fact drives both validation and execution: validateCommand looks the name up,
 * performCommand looks it up and runs it. Some entries are the environment's callbacks themselves,
 * others are small lambdas that add a document type, a help destination or a link before calling
 * out.
 */
#include "app/AppMenuActions.h"

#include "app/AppUpdateChecks.h"
#include "helpers/QVPrefKey.h"
#include "helpers/QVPreferences.h"

namespace qv::app {

namespace {

constexpr int64_t richTextFormatType = 1;

// Runs `action` when it was given; a command without one is not taken.
void addCommand(QHash<QString, std::function<void()>>& commands, const char* name, bool available,
                std::function<void()> action) {
  if (available) commands.insert(QString::fromLatin1(name), std::move(action));
}

}  // namespace

// Many entries capture this and read environment_ when they run, so the object must stay at its
// address as long as the commands are used. Availability is settled here once; later changes to
// the environment add or remove no command.
AppMenuActions::AppMenuActions(Environment environment) : environment_(std::move(environment)) {
  // Reads go through the member, since the parameter has been moved from.
  const Environment& e = environment_;
  const bool documents = static_cast<bool>(e.makeNewDocumentWithType);
  addCommand(commands_, "newDocument", documents, [this] {
    // Read when the command runs, so a changed preference applies to the next new document.
    const bool rich = QVPreferences::integerForKey(QVPrefKey::AppNewDocTextFormatType) == richTextFormatType;
    makeNewDocumentWithType(rich ? QStringLiteral("public.rtf") : QStringLiteral("public.plain-text"));
  });
  addCommand(commands_, "newRichTextDocument", documents, [this] { makeNewDocumentWithType(QStringLiteral("public.rtf")); });
  addCommand(commands_, "newPlainTextDocument", documents,
             [this] { makeNewDocumentWithType(QStringLiteral("public.plain-text")); });
  addCommand(commands_, "importCleaners", static_cast<bool>(e.showImport), e.showImport);
  addCommand(commands_, "exportCleaners", static_cast<bool>(e.showExport), e.showExport);
  addCommand(commands_, "showMyLibrary", static_cast<bool>(e.showMyLibrary), e.showMyLibrary);
  addCommand(commands_, "showPreferencesWindow", static_cast<bool>(e.showPreferencesWindow), e.showPreferencesWindow);
  addCommand(commands_, "showAboutPanel", static_cast<bool>(e.showAboutPanel), e.showAboutPanel);
  addCommand(commands_, "showBatchCleanerPanel", static_cast<bool>(e.showBatchCleanerPanel), e.showBatchCleanerPanel);
  const bool help = static_cast<bool>(e.openHelp);
  const std::pair<const char*, NavDestination> destinations[] = {
      {"showProductHelp", NavDestination::documentation}, {"showRegexDebugger", NavDestination::webDebugger},
      {"showRegexInfo", NavDestination::regexInfo},       {"showRegexRef", NavDestination::icuReference},
      {"showReleaseNotes", NavDestination::releaseNotes},
  };
  for (const auto& entry : destinations) {
    // Copied out of the entry so that the lambda holds its own value; the array ends with the
    // constructor.
    const NavDestination destination = entry.second;
    addCommand(commands_, entry.first, help, [this, destination] { environment_.openHelp(destination); });
  }
  addCommand(commands_, "showNotes", static_cast<bool>(e.showNotes), e.showNotes);
  addCommand(commands_, "showUserManual", static_cast<bool>(e.console),
             [this] { environment_.console(QStringLiteral("Show User Manual selected")); });
  addCommand(commands_, "showSupportFolderInFinder", e.supportFolder && e.revealInFileViewer,
             [this] { showSupportFolderInFinder(); });
  // The lambda reaches the checker through the stored pointer, so the checker must live as long as
  // the command can be run.
  addCommand(commands_, "checkForUpdates", e.updates != nullptr, [this] { environment_.updates->checkForUpdates(); });
  addCommand(commands_, "checkForBetaUpdates", e.updates != nullptr,
             [this] { environment_.updates->checkForBetaUpdates(); });
  // Both callbacks are required because openWebLink is handed both.
  const bool links = e.openUrl && e.beep;
  const std::pair<const char*, WebLink> pages[] = {
      {"openHomepage", WebLink::home},          {"openDiscussionPage", WebLink::forums},
      {"openTwitterPage", WebLink::twitter},    {"openFacebookPage", WebLink::facebook},
      {"openAgentHome", WebLink::agentHome},
  };
  for (const auto& entry : pages) {
    const WebLink link = entry.second;
    addCommand(commands_, entry.first, links, [this, link] { openLink(link); });
  }
  addCommand(commands_, "rateApp", true, [] {});
  addCommand(commands_, "sendFeedback", true, [] {});
  addCommand(commands_, "quit", static_cast<bool>(e.quit), e.quit);
}

// Leaves the state argument untouched; the answer depends on the table alone.
bool AppMenuActions::validateCommand(const QString& command, State&) { return commands_.contains(command); }

void AppMenuActions::performCommand(const QString& command) {
  const auto found = commands_.constFind(command);
  // A name that is not in the table is ignored, so calling without validating first does nothing
  // worse than nothing.
  if (found != commands_.constEnd()) found.value()();
}

void AppMenuActions::makeNewDocumentWithType(const QString& type) {
  // A returned value is an error message, and an empty optional means there is nothing to report.
  // The callback is not tested here because the document commands are entered only when it exists.
  const std::optional<QString> error = environment_.makeNewDocumentWithType(type);
  if (error && environment_.console) environment_.console(*error);
}

void AppMenuActions::openLink(WebLink link) { openWebLink(link, environment_.openUrl, environment_.beep); }

void AppMenuActions::showSupportFolderInFinder() {
  // Without a folder nothing is revealed. Both callbacks were checked when the command was
  // entered.
  if (const std::optional<std::filesystem::path> folder = environment_.supportFolder())
    environment_.revealInFileViewer(*folder);
}

}  // namespace qv::app
