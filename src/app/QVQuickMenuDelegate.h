// QVQuickMenuDelegate fills the quick menu: a group chooser with a submenu of the built-in and
// user groups, then the chosen group's name and its rows, the first nine cleaners reachable by
// Ctrl+1 to Ctrl+9. The chosen group is the preference "AppQuickMenuGroup" (a display name); one
// the client does not know means the Standard group.
//
// What callers may rely on:
//  - The menu is rebuilt when it is about to open, and only when the chosen group or the client's
//    data ("com.quorvane.clientinfoUpdated" on the default centre) changed since the last build.
//  - A cleaner item carries its token as data; triggering it applies the token to the target text
//    view (QVMenuDelegateBase.h).
//  - The tenth cleaner row ends the menu: neither it nor any row after it is added.
//
// Main thread only. The client must outlive the delegate.
#pragma once

#include "app/QVMenuDelegateBase.h"
#include "client/QVClient.h"

namespace qv::app {

class QVQuickMenuDelegate : public QVMenuDelegateBase {
  Q_OBJECT

 public:
  // Fills `menu` (which it does not own) at each opening.
  QVQuickMenuDelegate(QMenu& menu, QVClient& client, TargetFinder targetTextView, QObject* parent = nullptr);

  // The group the menu shows: the preferred one when the client knows it, else Standard.
  Group currentGroup() const;
  // Makes the group named by `sender`'s data the chosen one for the next opening.
  void changeGroup(const QAction& sender);

 protected:
  void build(QMenu& menu) override;

 private:
  void addGroupChooser(QMenu& menu);
  void addRows(QMenu& menu, const Group& group);

  QVClient& client_;
};

}  // namespace qv::app
