/*
 * Fills a menu with the library's cleaners in name order under a disabled heading. Each build asks
 * the libraryItems callback for the current items and starts from an empty menu, so nothing from
 * an earlier build remains.
 */
#include "app/QVCleanMenuDelegate.h"

#include <algorithm>

#include "library/NameOrder.h"
#include "platform/StringTable.h"
#include "ui_platform/QtString.h"

namespace qv::app {

QVCleanMenuDelegate::QVCleanMenuDelegate(QMenu& menu, TargetFinder targetTextView, LibraryItems libraryItems,
                                         QObject* parent)
    : QVMenuDelegateBase(menu, std::move(targetTextView), parent), libraryItems_(std::move(libraryItems)) {}

void QVCleanMenuDelegate::build(QMenu& menu) {
  menu.clear();
  // A heading, not a command.
  menu.addAction(ui::toQString(platform::localizedString(u"Library")))->setEnabled(false);
  menu.addSeparator();
  std::vector<GroupItem> items = libraryItems_();
  // Sorts a local list, and items with equal names keep the order in which the library gave them.
  std::ranges::stable_sort(items, [](const GroupItem& a, const GroupItem& b) { return nameLess(a.name, b.name); });
  for (const GroupItem& item : items) {
    switch (item.type) {
      case GroupItem::ItemType::token:
        addCleanerItem(menu, item.name, item.value);
        break;
      case GroupItem::ItemType::separator:
        menu.addSeparator();
        break;
      // Labels add nothing to the menu.
      case GroupItem::ItemType::label:
        break;
    }
  }
}

}  // namespace qv::app
