// Small helpers over menus and views the shell uses: menu tags (an integer carried as the action's
// data, as the platform's menu items carry theirs), removing an item from a menu bar, and switching
// a view's direct children on or off.
#pragma once

#include <QAction>
#include <QMenuBar>
#include <QWidget>

#include <optional>

namespace qv::ui {

void setMenuTag(QAction& action, int tag);
// The tag of an item; none when it has none.
std::optional<int> menuTag(const QAction& action);
// The index of the first item of `menuBar` with `tag`; none when no item has it.
std::optional<int> indexOfItemWithTag(const QMenuBar& menuBar, int tag);

// Takes `item` out of `menuBar`, keeping every other item in order; an item that is not there
// changes nothing. The item itself is not deleted.
void removeItemFromMainMenu(QMenuBar& menuBar, QAction& item);

// Sends `enabled` to every direct child widget of `view` (not to `view`, nor deeper).
void KQSetSubviewsEnabled(QWidget& view, bool enabled);

}  // namespace qv::ui
