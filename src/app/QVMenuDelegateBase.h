// QVMenuDelegateBase keeps one menu of cleaners current with the client facade's data, rebuilding
// it lazily: every "com.quorvane.clientinfoUpdated" only marks the menu, and the menu is rebuilt
// (build) when it is next about to show, so any number of changes costs one rebuild per opening.
// A fresh delegate is marked, so the first opening builds.
//
// Choosing a cleaner item (applyCleaner) applies the token the item carries as its data to the
// target text view, when there is one; an item whose data is not a string does nothing.
//
// REQUIRES: `menu` outlives the delegate. Main thread only.
#pragma once

#include <QAction>
#include <QMenu>
#include <QObject>

#include <functional>

#include "ui_platform/CleanerTextTarget.h"
#include "ui_platform/NotificationSignal.h"

namespace qv::app {

class QVMenuDelegateBase : public QObject {
  Q_OBJECT

 public:
  // Answers the text view cleaners go to (the front editor's main text view), or null.
  using TargetFinder = std::function<ui::CleanerTextTarget*()>;

  QVMenuDelegateBase(QMenu& menu, TargetFinder targetTextView, QObject* parent = nullptr);

  void setNeedsRefresh() { needsRefresh_ = true; }
  bool needsRefresh() const { return needsRefresh_; }
  // Builds the menu when it is marked, then clears the mark.
  void menuNeedsUpdate();
  void applyCleaner(const QAction& sender);

 protected:
  // Replaces the menu's items; cleaner items carry their token as data and trigger applyCleaner.
  virtual void build(QMenu& menu) = 0;
  // A menu item that applies `token`, titled `title` as written (an "&" is no mnemonic), for build.
  QAction* addCleanerItem(QMenu& menu, StringView title, const String& token);
  // `name` as a menu title: menus read "&" as a mnemonic marker, names show it as written.
  static QString menuTitle(StringView name);

 private:
  QMenu& menu_;
  TargetFinder targetTextView_;
  bool needsRefresh_ = true;
  ui::NotificationSignal clientInfoUpdated_;
};

}  // namespace qv::app
