/*
 * Stores integer tags in QAction data and finds menu bar items by them, along with two small
 * widget helpers. Setting a tag replaces any data the action held.
 */
#include "ui_platform/MenuUtilities.h"

namespace qv::ui {

void setMenuTag(QAction& action, int tag) { action.setData(tag); }

std::optional<int> menuTag(const QAction& action) {
  bool isNumber = false;
  const int tag = action.data().toInt(&isNumber);
  // toInt also succeeds for a string such as "12", so the stored type must be int as well.
  if (!isNumber || action.data().typeId() != QMetaType::Int) return std::nullopt;
  return tag;
}

std::optional<int> indexOfItemWithTag(const QMenuBar& menuBar, int tag) {
  const QList<QAction*> items = menuBar.actions();
  for (int i = 0; i < items.size(); ++i) {
    if (menuTag(*items[i]) == tag) return i;
  }
  return std::nullopt;
}

void removeItemFromMainMenu(QMenuBar& menuBar, QAction& item) { menuBar.removeAction(&item); }

void KQSetSubviewsEnabled(QWidget& view, bool enabled) {
  for (QWidget* child : view.findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) child->setEnabled(enabled);
}

}  // namespace qv::ui
