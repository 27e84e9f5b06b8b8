#include "app/QVQuickMenuDelegate.h"

#include <QAction>
#include <QMenu>

#include "app/CleanerApplier.h"
#include "client/SharedQuorvaneData2.h"
#include "helpers/QVPrefKey.h"
#include "helpers/QVPreferences.h"
#include "ui_platform/QtString.h"

namespace qv::app {
namespace {

constexpr int maximumNumberedCleaners = 9;

// Menu titles read '&' as a mnemonic marker; names show it as written.
QString menuTitle(StringView name) { return ui::toQString(name).replace(u'&', QStringLiteral("&&")); }

QString groupName(const QAction& action) { return action.data().toString(); }

}  // namespace

QVQuickMenuDelegate::QVQuickMenuDelegate(QMenu& menu, QVClient& client, CleanerApplier* applier, QObject* parent)
    : QObject(parent),
      menu_(menu),
      client_(client),
      applier_(applier),
      clientInfoUpdated_(platform::NotificationCenter::defaultCenter(), String(ClientInfoUpdatedNotification)) {
  connect(&menu_, &QMenu::aboutToShow, this, &QVQuickMenuDelegate::menuNeedsUpdate);
  connect(&clientInfoUpdated_, &ui::NotificationSignal::posted, this, [this] { needsRefresh_ = true; });
}

Group QVQuickMenuDelegate::currentGroup() const {
  if (std::optional<String> preferred = QVPreferences::stringForKey(QVPrefKey::AppQuickMenuGroup)) {
    if (std::optional<Group> group = client_.groups().groupNamed(*preferred)) return std::move(*group);
  }
  return client_.groups().standardGroup();
}

void QVQuickMenuDelegate::menuNeedsUpdate() {
  if (!needsRefresh_) return;
  build();
  needsRefresh_ = false;
}

void QVQuickMenuDelegate::build() {
  const Group group = currentGroup();
  menu_.clear();
  addGroupChooser();
  menu_.addSeparator();
  QAction* heading = menu_.addAction(menuTitle(group.name()));
  heading->setEnabled(false);
  QFont bold = heading->font();
  bold.setBold(true);
  heading->setFont(bold);
  addRows(group);
}

void QVQuickMenuDelegate::addGroupChooser() {
  const QString current = ui::toQString(currentGroup().name());
  QMenu* submenu = menu_.addMenu(tr("Base Shortcuts On"));
  const auto addGroups = [&](QVGroupType type) {
    for (const String& name : client_.grouplist(static_cast<int64_t>(type))) {
      QAction* item = submenu->addAction(menuTitle(name));
      item->setData(ui::toQString(name));
      item->setCheckable(true);
      item->setChecked(groupName(*item) == current);
      connect(item, &QAction::triggered, this, [this, item] { changeGroup(item); });
    }
  };
  addGroups(QVGroupType::builtin);
  if (!submenu->isEmpty()) submenu->addSeparator();
  addGroups(QVGroupType::user);
}

void QVQuickMenuDelegate::addRows(const Group& group) {
  int counter = 1;
  for (const GroupItem& row : group.items()) {
    switch (row.type) {
      case GroupItem::ItemType::label:
        menu_.addAction(menuTitle(row.name))->setEnabled(false);
        break;
      case GroupItem::ItemType::separator:
        menu_.addSeparator();
        break;
      case GroupItem::ItemType::token: {
        if (counter > maximumNumberedCleaners) return;
        QAction* item = menu_.addAction(menuTitle(row.name));
        item->setData(ui::toQString(row.value));
        item->setShortcut(QKeySequence(Qt::CTRL | static_cast<Qt::Key>(Qt::Key_0 + counter)));
        connect(item, &QAction::triggered, this, [this, item] { applyCleaner(item); });
        ++counter;
        break;
      }
    }
  }
}

void QVQuickMenuDelegate::changeGroup(QAction* sender) {
  if (sender == nullptr) return;
  QVPreferences::setString(ui::fromQString(groupName(*sender)), QVPrefKey::AppQuickMenuGroup);
  needsRefresh_ = true;
}

void QVQuickMenuDelegate::applyCleaner(QAction* sender) {
  if (sender == nullptr || applier_ == nullptr) return;
  applier_->applyCleaner(ui::fromQString(sender->data().toString()));
}

}  // namespace qv::app
