// QVQuickMenuDelegate fills the quick menu: a group chooser with a submenu of the built-in and
// user groups, then the chosen group's name and its rows, the first nine cleaners reachable by
// Ctrl+1 to Ctrl+9. The chosen group is the preference "AppQuickMenuGroup" (a display name); one
// the client does not know means the Standard group.
//
// What callers may rely on:
//  - The menu is rebuilt when it is about to open, and only when the chosen group or the client's
//    data ("com.quorvane.clientinfoUpdated" on the default centre) changed since the last build.
//  - A cleaner item carries its token as data; triggering it hands the token to the applier.
//  - The tenth cleaner row ends the menu: neither it nor any row after it is added.
//
// Main thread only. The client and the applier must outlive the delegate.
#pragma once

#include <QObject>

#include "client/QVClient.h"
#include "ui_platform/NotificationSignal.h"

class QAction;
class QMenu;

namespace qv::app {

class CleanerApplier;

class QVQuickMenuDelegate : public QObject {
  Q_OBJECT

 public:
  // Fills `menu` (which it does not own) at each opening; `applier` may be null (nothing applied).
  QVQuickMenuDelegate(QMenu& menu, QVClient& client, CleanerApplier* applier, QObject* parent = nullptr);

  bool needsRefresh() const { return needsRefresh_; }
  // The group the menu shows: the preferred one when the client knows it, else Standard.
  Group currentGroup() const;

 public slots:
  // Rebuilds the menu when a change is pending; the menu's aboutToShow ends here.
  void menuNeedsUpdate();
  void build();
  // Makes the group named by `sender`'s data the chosen one for the next opening.
  void changeGroup(QAction* sender);
  void applyCleaner(QAction* sender);

 private:
  void addGroupChooser();
  void addRows(const Group& group);

  QMenu& menu_;
  QVClient& client_;
  CleanerApplier* applier_;
  ui::NotificationSignal clientInfoUpdated_;
  bool needsRefresh_ = true;
};

}  // namespace qv::app
