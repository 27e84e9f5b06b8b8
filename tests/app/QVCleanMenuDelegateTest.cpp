// The Clean menu: built from the library group when it opens, rebuilt only after the client data
// changed, and applying the chosen cleaner to the front text view.
#include "app/QVCleanMenuDelegate.h"

#include <gtest/gtest.h>

#include <QMenu>

#include <vector>

#include "client/SharedQuorvaneData2.h"
#include "library/GroupItem.h"
#include "platform/NotificationCenter.h"
#include "ui_platform/QtString.h"

namespace qv::app {
namespace {

// Opens the Clean menu by emitting aboutToShow on a plain QMenu, so no window has to appear. The
// delegate is given the menu, a function that finds the target text view and a function that
// supplies the library's items. Opening turns those items into actions, a posted client-data
// notification makes the next opening ask for them again, and triggering an action sends its token
// to the target, recorded here in order.
struct RecordingTextView final : ui::CleanerTextTarget {
  void applyCleaner(const String& token) override { applied.push_back(token); }
  std::vector<String> applied;
};

// Each entry: the item's text, "-" for a separator; then its data after " = ".
QStringList entriesOf(const QMenu& menu) {
  QStringList entries;
  for (const QAction* action : menu.actions()) {
    if (action->isSeparator()) {
      entries << "-";
    } else if (action->data().isValid()) {
      entries << action->text() + " = " + action->data().toString();
    } else {
      entries << action->text();
    }
  }
  return entries;
}

class QVCleanMenuDelegateTest : public ::testing::Test {
 protected:
  QMenu menu_;
};

TEST_F(QVCleanMenuDelegateTest, ListsTheLibrarysCleanersAndSeparatorsByNameWithoutLabels) {
  QVCleanMenuDelegate delegate(menu_, [] { return nullptr; }, [] {
    return std::vector<GroupItem>{makeTokenItem(u"t.beta", u"beta", u""), makeTokenItem(u"t.Alpha", u"Alpha", u""),
                                  makeLabelItem(u"L"), makeSeparatorItem(), makeTokenItem(u"t.alpha", u"alpha", u"")};
  });
  emit menu_.aboutToShow();
  // The first "-" belongs to the heading and is there even for an empty library; the second is the
  // library's own separator, given fourth but listed ahead of the cleaners. Label "L" is dropped,
  // and ignoring case puts both alphas before beta.
  EXPECT_EQ(entriesOf(menu_), (QStringList{"Library", "-", "-", "Alpha = t.Alpha", "alpha = t.alpha", "beta = t.beta"}));
  EXPECT_FALSE(menu_.actions().front()->isEnabled());
}

TEST_F(QVCleanMenuDelegateTest, RebuildsOnOpeningOnlyAfterTheClientDataChanged) {
  int builds = 0;
  QVCleanMenuDelegate delegate(menu_, [] { return nullptr; }, [&] {
    ++builds;
    return std::vector<GroupItem>{};
  });
  auto& center = platform::NotificationCenter::defaultCenter();
  emit menu_.aboutToShow();
  EXPECT_EQ(builds, 1);
  EXPECT_EQ(entriesOf(menu_), (QStringList{"Library", "-"}));

  center.post(String(ClientInfoUpdatedNotification));
  center.post(String(ClientInfoUpdatedNotification));
  EXPECT_EQ(builds, 1);  // a change only marks the menu
  emit menu_.aboutToShow();
  EXPECT_EQ(builds, 2);
  // Two notifications led to a single rebuild, and with none since, this opening reuses the menu.
  emit menu_.aboutToShow();
  EXPECT_EQ(builds, 2);
}

TEST_F(QVCleanMenuDelegateTest, AppliesTheChosenTokenToTheTargetTextViewWhenThereIsOne) {
  RecordingTextView textView;
  // The lambda captures this pointer by reference, so the target is looked up at each trigger: the
  // first finds null, the second finds the view.
  ui::CleanerTextTarget* target = nullptr;
  QVCleanMenuDelegate delegate(menu_, [&] { return target; }, [] {
    return std::vector<GroupItem>{makeTokenItem(u"#UPPERCASE", u"Upper", u"")};
  });
  emit menu_.aboutToShow();
  QAction* item = menu_.actions().back();
  item->trigger();  // no editor window: nothing happens
  target = &textView;
  item->trigger();
  QAction notAToken;
  // A QVariant holding 42 would convert to the string "42", but the delegate must not pass that on
  // as a token.
  notAToken.setData(42);
  delegate.applyCleaner(notAToken);
  EXPECT_EQ(textView.applied, std::vector<String>{u"#UPPERCASE"});
}

}  // namespace
}  // namespace qv::app
