// The quick menu shows the chosen group's first nine cleaners and applies them to the editor.
#include "app/QVQuickMenuDelegate.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QMenu>

#include "client/ClientTestSupport.h"
#include "helpers/QVPrefKey.h"
#include "helpers/QVPreferences.h"
#include "support/Screenshot.h"
#include "ui_platform/CleanerTextTarget.h"
#include "ui_platform/QtString.h"

namespace qv::app {
namespace {

class RecordingApplier : public ui::CleanerTextTarget {
 public:
  // Keeps the token as it arrives, so the tests can tell it from the title shown in the menu.
  void applyCleaner(const String& token) override { applied.push_back(token); }
  std::vector<String> applied;
};

// Twelve cleaners "C1".."C12" with a label after the ninth.
Group twelveCleaners() {
  // Fifteen rows in all: a label, a separator, C1 to C9, a label, then C10 to C12. The menu should
  // keep the first twelve, since labels and separators do not count towards the nine.
  std::vector<GroupItem> rows = {makeLabelItem(u"First"), makeSeparatorItem()};
  for (int number = 1; number <= 12; ++number) {
    const String n = fromUtf8(std::to_string(number));
    rows.push_back(makeTokenItem(u"#C" + n, u"C" + n, {}));
    if (number == 9) rows.push_back(makeLabelItem(u"After nine"));
  }
  return Group(u"Twelve", u"G-12", std::move(rows));
}

class QuickMenu : public ::testing::Test {
 protected:
  QuickMenu() {
    // Preferences outlast a single test, so a group chosen by an earlier one would otherwise
    // decide what this one shows.
    QVPreferences::removeObjectForKey(QVPrefKey::AppQuickMenuGroup);
    SharedQuorvaneData2 data = test::sampleSharedData();
    // Added behind the sample's own groups, which makes "Twelve" the last entry of the submenu.
    data.user.groups.push_back(twelveCleaners());
    // Members are built before this body runs, so the delegate already exists when the data
    // arrives.
    client_.update(data);
  }

  // The delegate fills the menu when it is about to show. Sending that signal stands for opening
  // it, with no popup on screen.
  void open() { emit menu_.aboutToShow(); }
  QStringList titles() const {
    QStringList result;
    for (const QAction* action : menu_.actions()) result << (action->isSeparator() ? "-" : action->text());
    return result;
  }
  // The first action carries the group submenu. A separator and the group's title follow, so the
  // group's own rows start at index 3.
  QMenu& submenu() const { return *menu_.actions().first()->menu(); }
  QAction* submenuItem(const QString& title) const {
    for (QAction* action : submenu().actions())
      if (action->text() == title) return action;
    return nullptr;
  }

  QVClient client_;
  RecordingApplier applier_;
  QMenu menu_;
  // Declared last because it is given the menu and the client: it is built after them and
  // destroyed before them.
  QVQuickMenuDelegate delegate_{menu_, client_, [this] { return &applier_; }};
};

TEST_F(QuickMenu, WithoutAPreferenceShowsTheStandardGroup) {
  open();
  // The Standard group ends with the user's cleaners under a label named after "##Custom".
  EXPECT_EQ(titles(), (QStringList{"Base Shortcuts On", "-", "Standard", "Scrub", "Uppercase", "My Cleaners", "Tidy", "Wipe"}));
  EXPECT_FALSE(menu_.actions()[2]->isEnabled());
  EXPECT_EQ(menu_.actions()[3]->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_1));
  // Shortcuts number the cleaners, not the rows. "Tidy" is at index 6 but is the third cleaner
  // after "Scrub" and "Uppercase", as the label between them takes no number.
  EXPECT_EQ(menu_.actions()[6]->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_3));
}

TEST_F(QuickMenu, ShowsNineNumberedCleanersAndTheLabelAfterThem) {
  QVPreferences::setString(u"Twelve", QVPrefKey::AppQuickMenuGroup);
  open();
  // Skips the submenu entry, the separator and the title.
  const QList<QAction*> items = menu_.actions().mid(3);
  QStringList shown;
  for (const QAction* item : items) shown << (item->isSeparator() ? "-" : item->text());
  EXPECT_EQ(shown, (QStringList{"First", "-", "C1", "C2", "C3", "C4", "C5", "C6", "C7", "C8", "C9", "After nine"}));
  EXPECT_FALSE(items.first()->isEnabled());
  EXPECT_FALSE(items.last()->isEnabled());
  // Index 10 is C9, because the label and the separator put C1 at index 2.
  EXPECT_EQ(items[10]->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_9));
  EXPECT_TRUE(items.last()->shortcut().isEmpty());
}

TEST_F(QuickMenu, ChoosingAGroupIsRememberedAndCheckedAtTheNextOpening) {
  open();
  // Standard, Email, Library, My Cleaners, separator, Mine, Twelve.
  ASSERT_EQ(submenu().actions().size(), 4 + 1 + 2);
  EXPECT_TRUE(submenu().actions()[4]->isSeparator());
  EXPECT_TRUE(submenuItem("Standard")->isChecked());
  // Choosing a group stores its name. The rows are read again only after the next opening.
  submenuItem("Email")->trigger();
  EXPECT_EQ(QVPreferences::stringForKey(QVPrefKey::AppQuickMenuGroup), u"Email");
  open();
  EXPECT_EQ(titles().mid(2), (QStringList{"Email", "Quote Text"}));
  EXPECT_TRUE(submenuItem("Email")->isChecked());
  EXPECT_FALSE(submenuItem("Standard")->isChecked());
}

TEST_F(QuickMenu, AnUnknownGroupFallsBackToStandard) {
  // No group has this name, as when a remembered group has since been deleted or renamed.
  QVPreferences::setString(u"Gone", QVPrefKey::AppQuickMenuGroup);
  open();
  EXPECT_EQ(titles()[2], "Standard");
}

TEST_F(QuickMenu, RebuildsOnlyAfterTheClientsDataChanged) {
  open();
  EXPECT_FALSE(delegate_.needsRefresh());
  // A mark on the existing action: it survives an opening that keeps the rows and is lost in a
  // rebuild.
  menu_.actions()[3]->setText("stale");
  open();
  EXPECT_EQ(menu_.actions()[3]->text(), "stale");
  client_.update(test::sampleSharedData());  // posts "com.quorvane.clientinfoUpdated"
  // New data only marks the menu as out of date; the rows are rebuilt at the next opening.
  EXPECT_TRUE(delegate_.needsRefresh());
  open();
  EXPECT_EQ(menu_.actions()[3]->text(), "Scrub");
}

TEST(QuickMenuWithoutData, HasAnEmptyGroupSubmenu) {
  // This client never gets an update, so it has no groups to list, yet the submenu entry is still
  // made.
  QVClient client;
  QMenu menu;
  QVQuickMenuDelegate delegate(menu, client, nullptr);
  emit menu.aboutToShow();
  EXPECT_TRUE(menu.actions().first()->menu()->isEmpty());  // no separator without built-in groups
}

TEST_F(QuickMenu, ChoosingACleanerAppliesItsToken) {
  open();
  // Index 4 is "Uppercase". What reaches the editor is its token, not its title.
  menu_.actions()[4]->trigger();
  EXPECT_EQ(applier_.applied, std::vector<String>{u"#UPPERCASE"});
}

TEST_F(QuickMenu, NamesWithAmpersandsShowAsWritten) {
  client_.update(test::sampleSharedData({makeTokenItem(u"U-1", u"Find & Fix", {})}));
  open();
  // Qt takes a single "&" in an action's text as the mark of a mnemonic and draws "&&" as one
  // ampersand. The doubling concerns the text alone, so the token applied below is unchanged.
  EXPECT_EQ(titles().last(), "Find && Fix");
  menu_.actions().last()->trigger();
  EXPECT_EQ(applier_.applied, std::vector<String>{u"U-1"});
}

TEST_F(QuickMenu, Screenshot) {
  QVPreferences::setString(u"Twelve", QVPrefKey::AppQuickMenuGroup);
  open();
  // Index 5 is C1, after the submenu entry, separator, title, label and second separator, so a
  // cleaner is drawn highlighted.
  menu_.setActiveAction(menu_.actions()[5]);
  EXPECT_TRUE(saveScreenshot(menu_, "QVQuickMenuDelegate", menu_.sizeHint()));
}

}  // namespace
}  // namespace qv::app
