// The application's preferences window: its panes in order, and how each looks.
#include "app/AppPreferencesController.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>

#include "app/AppUpdater.h"
#include "app/QVPrefsUpdatesController.h"
#include "client/SharedQuorvaneData2.h"
#include "library/GroupItem.h"
#include "support/Screenshot.h"

namespace qv::app {
namespace {

// Satisfies the window's need for update checks without starting any.
class NoUpdates : public AppUpdateChecks {
 public:
  void checkForUpdates() override {}
  void checkForBetaUpdates() override {}
};

// What every window here is made with: the panes' data, the update checks and no installed agent.
AppPreferencesController::Services servicesOf(const QVClientData& data, AppUpdateChecks& updates) {
  // The services hold plain pointers to the data and the update checks and do not own them.
  // Callers therefore declare both before the window, so that they are destroyed after it.
  AppPreferencesController::Services services;
  services.clientData = &data;
  services.updates = &updates;
  // A path that does not exist keeps the agent pane the same on every machine, whatever is
  // installed there.
  services.installPrefix = "/nonexistent";
  return services;
}

TEST(AppPreferencesController, ShowsItsPanesInOrderAndFallsBackToGeneral) {
  // Fills the groups and cleaners by hand so that the panes have something to list in their
  // pictures. Both structures are moved into the client data below and must not be used
  // afterwards.
  BuiltinGroupData builtin;
  builtin.groups = {Group(u"Standard", u"##Standard", {}), Group(u"Email", u"##Email", {})};
  builtin.library = Group(u"Library", u"##Library", {makeTokenItem(u"#MYSCRUB", u"My Scrub", u"")});
  UserGroupData user;
  user.groups = {Group(u"Web Pages", u"G-1", {})};
  user.ccleaners = Group(u"My Cleaners", u"##Custom", {});
  QVClientData data;
  data.update(SharedQuorvaneData2(std::move(builtin), std::move(user)));
  NoUpdates updates;

  AppPreferencesController::Services services = servicesOf(data, updates);
  AppPreferencesController window(services);
  // No updates pane was handed in, so four panes remain. The last case in this file supplies one
  // and finds five.
  EXPECT_EQ(window.toolbarItemIdentifiers(), (QStringList{"general", "editor", "agent", "advanced"}));
  EXPECT_EQ(window.generalPrefsIdentifier(), "general");

  window.showMainWindow();
  // These names label the pictures and are matched to the panes by position. They have to follow
  // the order of the identifiers above, and a new pane needs an entry here as well as a higher
  // limit in the loop.
  const char* const classes[] = {"QVPrefsGeneralController", "QVPrefsEditorController",
                                 "QVPrefsQuorvaneMenuController", "QVPrefsAdvancedController"};
  for (int i = 0; i < 4; ++i) {
    window.select(window.viewControllers()[static_cast<size_t>(i)]);
    EXPECT_TRUE(saveScreenshot(window, classes[i], window.size()));
  }
  window.selectWithIdentifier("general");
  EXPECT_TRUE(saveScreenshot(window, "AppPreferencesController", window.size()));
}

TEST(AppPreferencesController, AnAppearanceChosenInTheGeneralPaneAppliesAtOnce) {
  QVClientData data;
  NoUpdates updates;
  AppPreferencesController::Services services = servicesOf(data, updates);
  AppPreferencesController window(services);
  window.showMainWindow();
  window.selectWithIdentifier("general");
  QComboBox* appearance = nullptr;
  // The box is recognised by its content, three entries with "Dark" as the third. Renaming that
  // entry or adding another leaves the pointer null, and the assertion below then ends the case
  // before it is used.
  for (QComboBox* box : window.findChildren<QComboBox*>()) {
    if (box->count() == 3 && box->itemText(2) == "Dark") appearance = box;
  }
  ASSERT_NE(appearance, nullptr);
  // Setting the index from code does not send activated, which Qt keeps for a choice made by the
  // user. The signal is therefore sent by hand, as if someone had picked the entry.
  const auto choose = [appearance](int index) {
    appearance->setCurrentIndex(index);
    emit appearance->activated(index);
  };
  choose(2);
  // Lightness runs from 0 to 255, so 128 is the middle: a dark window colour lies below it and a
  // light one above. The palette is read directly after the choice, with no event loop in between,
  // so the change has to be immediate.
  EXPECT_LT(QApplication::palette().window().color().lightness(), 128);
  choose(1);
  EXPECT_GT(QApplication::palette().window().color().lightness(), 128);
  // The palette belongs to the whole application. Ending on the first entry keeps the explicit
  // light or dark choice from staying behind for later cases.
  choose(0);
}

// A back-end that is never overdue and has no message, so the pane can be shown without a feed or
// a network.
class NoBackEnd : public AppUpdaterProtocol {
 public:
  void setup(AppUpdaterChannel, bool) override {}
  void checkForUpdates() override {}
  void checkForBetaUpdates() override {}
  bool overdueForUpdateCheck() override { return false; }
  QString overdueForCheckMessage() override { return {}; }
};

TEST(AppPreferencesController, PlacesTheUpdatesPaneAfterTextEditing) {
  QVClientData data;
  NoUpdates updates;
  // The updater takes ownership of its back-end. It is declared before the window so that it
  // outlives the pane that is given it.
  AppUpdater updater(std::make_unique<NoBackEnd>());
  AppPreferencesController::Services services = servicesOf(data, updates);
  // The help pages come from the fixtures, and both callbacks do nothing, so using the pane here
  // opens neither a browser nor another window.
  services.updatesPane = new QVPrefsUpdatesController({.updater = updater,
                                                       .resources = QDir(QStringLiteral(QV_FIXTURE_DIR "/help/pages")),
                                                       .openInBrowser = [](const QUrl&) {},
                                                       .showReleaseNotes = [] {}});
  AppPreferencesController window(services);
  // Handing in the pane is enough to place it third, between text editing and the agent; the other
  // panes keep their order.
  EXPECT_EQ(window.toolbarItemIdentifiers(), (QStringList{"general", "editor", "updates", "agent", "advanced"}));
  window.showMainWindow();
  window.selectWithIdentifier("updates");
  EXPECT_TRUE(saveScreenshot(window, "AppPreferencesControllerUpdates", window.size()));
}

}  // namespace
}  // namespace qv::app
