// The General pane: its lists and the update check that Alt turns into a beta check.
#include "app/QVPrefsGeneralController.h"

#include <gtest/gtest.h>

#include <QPushButton>
#include <QTest>

#include "client/SharedQuorvaneData2.h"
#include "library/GroupItem.h"

namespace qv::app {
namespace {

class CountingUpdates : public AppUpdateChecks {
 public:
  void checkForUpdates() override { ++normal; }
  void checkForBetaUpdates() override { ++beta; }
  int normal = 0;
  int beta = 0;
};

// Puts the given items into the user's "My Cleaners" group, with "My Scrub" standing in both
// built-in groups, so a test varies the custom cleaners alone.
QVClientData clientData(std::vector<GroupItem> customItems) {
  BuiltinGroupData builtin;
  builtin.groups = {Group(u"Standard", u"##Standard", {makeTokenItem(u"#MYSCRUB", u"My Scrub", u"")})};
  builtin.library = Group(u"Library", u"##Library", {makeTokenItem(u"#MYSCRUB", u"My Scrub", u"")});
  UserGroupData user;
  user.groups = {Group(u"Standard", u"G-1", {})};  // named like a built-in group
  user.ccleaners = Group(u"My Cleaners", u"##Custom", std::move(customItems));
  QVClientData data;
  data.update(SharedQuorvaneData2(std::move(builtin), std::move(user)));
  return data;
}

TEST(QVPrefsGeneralController, ListsTheGroupsAndTheCustomCleanersAfterMyScrub) {
  CountingUpdates updates;
  const QVClientData empty = clientData({});
  QVPrefsGeneralController pane(empty, updates, {});
  EXPECT_EQ(pane.customCleanerNames(), QStringList{"My Scrub"});
  // Group names are not merged: the built-in "Standard" and the user's group of that name each
  // keep an entry, so a name alone does not identify a group.
  EXPECT_EQ(pane.groupNames().count("Standard"), 2);

  const QVClientData some = clientData({makeTokenItem(u"U-1", u"Tidy", u""), makeLabelItem(u"Later")});
  QVPrefsGeneralController filled(some, updates, {});
  EXPECT_EQ(filled.customCleanerNames().first(), "My Scrub");
  // "My Scrub", "Tidy" and the label "Later" make three, so label rows are listed along with
  // cleaners.
  EXPECT_EQ(filled.customCleanerNames().size(), 3);
  EXPECT_EQ(filled.customCleanerNames()[1], "Tidy");
}

TEST(QVPrefsGeneralController, AltClickStartsABetaCheckAndAPlainClickANormalOne) {
  CountingUpdates updates;
  const QVClientData data = clientData({});
  Qt::KeyboardModifiers held = Qt::NoModifier;
  // The pane gets a function, not a value, and asks it at the click. As held is captured by
  // reference, changing it between clicks acts like pressing Alt, with no keyboard involved.
  QVPrefsGeneralController pane(data, updates, {}, [&] { return held; });
  pane.ensureViewLoaded();
  // Found by its object name, so renaming the button in the pane makes this null.
  auto* button = pane.findChild<QPushButton*>("checkForUpdates");
  ASSERT_NE(button, nullptr);

  button->click();
  held = Qt::AltModifier;
  button->click();
  // One of each after two clicks: the Alt click replaces the normal check and does not add to it.
  EXPECT_EQ(updates.normal, 1);
  EXPECT_EQ(updates.beta, 1);
}

}  // namespace
}  // namespace qv::app
