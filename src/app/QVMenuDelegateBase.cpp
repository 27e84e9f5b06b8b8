/*
 * Rebuilds a menu of cleaners when it opens after a change, and sends a chosen item's token to a
 * text view. A notification sets the mark, `aboutToShow` leads to menuNeedsUpdate, and that calls
 * the subclass's build. Items made there with addCleanerItem lead back to applyCleaner.
 */
#include "app/QVMenuDelegateBase.h"

#include "client/SharedQuorvaneData2.h"
#include "ui_platform/QtString.h"

namespace qv::app {

QVMenuDelegateBase::QVMenuDelegateBase(QMenu& menu, TargetFinder targetTextView, QObject* parent)
    : QObject(parent),
      menu_(menu),
      targetTextView_(std::move(targetTextView)),
      clientInfoUpdated_(platform::NotificationCenter::defaultCenter(), String(ClientInfoUpdatedNotification)) {
  connect(&clientInfoUpdated_, &ui::NotificationSignal::posted, this, [this] { setNeedsRefresh(); });
  connect(&menu_, &QMenu::aboutToShow, this, &QVMenuDelegateBase::menuNeedsUpdate);
}

void QVMenuDelegateBase::menuNeedsUpdate() {
  if (needsRefresh_) build(menu_);
  needsRefresh_ = false;
}

void QVMenuDelegateBase::applyCleaner(const QAction& sender) {
  if (sender.data().typeId() != QMetaType::QString) return;
  // The target is looked up at each choice, not when the menu is built, so a menu built earlier
  // still reaches the current one.
  if (ui::CleanerTextTarget* target = targetTextView_ ? targetTextView_() : nullptr) {
    target->applyCleaner(ui::fromQString(sender.data().toString()));
  }
}

// "A & B" becomes "A && B", which the menu shows as "A & B".
QString QVMenuDelegateBase::menuTitle(StringView name) { return ui::toQString(name).replace(u'&', QStringLiteral("&&")); }

QAction* QVMenuDelegateBase::addCleanerItem(QMenu& menu, StringView title, const String& token) {
  QAction* item = menu.addAction(menuTitle(title));
  item->setData(ui::toQString(token));
  connect(item, &QAction::triggered, this, [this, item] { applyCleaner(*item); });
  return item;
}

}  // namespace qv::app
