/*
 * Turns the client's groups into menu items and stores the user's choice as a preference. A build
 * resolves the current group, then adds the chooser, a bold disabled heading and the group's rows.
 * Picking another group writes its name and marks the menu stale, so the next build reads the
 * preference again.
 */
#include "app/QVQuickMenuDelegate.h"

#include <QAction>
#include <QMenu>

#include "client/SharedQuorvaneData2.h"
#include "helpers/QVPrefKey.h"
#include "helpers/QVPreferences.h"
#include "ui_platform/QtString.h"

namespace qv::app {
namespace {

constexpr int maximumNumberedCleaners = 9;

QString groupName(const QAction& action) { return action.data().toString(); }

}  // namespace

QVQuickMenuDelegate::QVQuickMenuDelegate(QMenu& menu, QVClient& client, TargetFinder targetTextView, QObject* parent)
    : QVMenuDelegateBase(menu, std::move(targetTextView), parent), client_(client) {}

// An unset preference and a name the client cannot find, such as that of a deleted group, both
// fall through to the standard group.
Group QVQuickMenuDelegate::currentGroup() const {
  if (std::optional<String> preferred = QVPreferences::stringForKey(QVPrefKey::AppQuickMenuGroup)) {
    if (std::optional<Group> group = client_.groups().groupNamed(*preferred)) return std::move(*group);
  }
  return client_.groups().standardGroup();
}

void QVQuickMenuDelegate::build(QMenu& menu) {
  const Group group = currentGroup();
  menu.clear();
  addGroupChooser(menu);
  menu.addSeparator();
  QAction* heading = menu.addAction(menuTitle(group.name()));
  heading->setEnabled(false);
  QFont bold = heading->font();
  bold.setBold(true);
  heading->setFont(bold);
  addRows(menu, group);
}

void QVQuickMenuDelegate::addGroupChooser(QMenu& menu) {
  // Compares with the resolved group rather than the raw preference, so the standard group is
  // ticked when the stored name is unknown.
  const QString current = ui::toQString(currentGroup().name());
  QMenu* submenu = menu.addMenu(tr("Base Shortcuts On"));
  const auto addGroups = [&](QVGroupType type) {
    for (const String& name : client_.grouplist(static_cast<int64_t>(type))) {
      QAction* item = submenu->addAction(menuTitle(name));
      item->setData(ui::toQString(name));
      item->setCheckable(true);
      item->setChecked(groupName(*item) == current);
      connect(item, &QAction::triggered, this, [this, item] { changeGroup(*item); });
    }
  };
  addGroups(QVGroupType::builtin);
  if (!submenu->isEmpty()) submenu->addSeparator();
  addGroups(QVGroupType::user);
}

// Only token rows advance the counter; labels and separators between them use up no number.
void QVQuickMenuDelegate::addRows(QMenu& menu, const Group& group) {
  int counter = 1;
  for (const GroupItem& row : group.items()) {
    switch (row.type) {
      case GroupItem::ItemType::label:
        menu.addAction(menuTitle(row.name))->setEnabled(false);
        break;
      case GroupItem::ItemType::separator:
        menu.addSeparator();
        break;
      case GroupItem::ItemType::token: {
        if (counter > maximumNumberedCleaners) return;
        QAction* item = addCleanerItem(menu, row.name, row.value);
        // Counter 1 gives Key_0 + 1 = Key_1 and 9 gives Key_9; a tenth would run past the digit
        // keys, hence the limit above.
        item->setShortcut(QKeySequence(Qt::CTRL | static_cast<Qt::Key>(Qt::Key_0 + counter)));
        ++counter;
        break;
      }
    }
  }
}

void QVQuickMenuDelegate::changeGroup(const QAction& sender) {
  QVPreferences::setString(ui::fromQString(groupName(sender)), QVPrefKey::AppQuickMenuGroup);
  setNeedsRefresh();
}

}  // namespace qv::app
