// QVSidebarViewController holds the editor sidebar's panels and shows the one of its selected tab:
// 0 "none" (the empty panel; the sidebar is collapsed), 1 "cleanerlist" (the library's cleaner
// list), 2 "find" (the find pane). It starts on the cleaner list.
//
// What callers may rely on:
//  - Changing `selectedTab` shows that tab's panel and emits `selectedTabChanged(old, new)`; a tab
//    without a panel changes nothing.
//  - `showSidebarPanel(tab)` selects the tab in the icon strip (which, through the content
//    controller, also expands a collapsed sidebar) and gives tab 1 or 2 the keyboard focus in its
//    search field.
//
// The sidebar takes ownership of its panels. Main thread only.
#pragma once

#include <QPointer>
#include <QString>
#include <QWidget>

#include <map>

#include "editor/sidebar/QVSidebarIconListViewController.h"
#include "editor/sidebar/QVSidebarItemViewController.h"

class QStackedWidget;

namespace qv::editor {

class QVTextContentViewController;

class QVSidebarViewController : public QWidget {
  Q_OBJECT

 public:
  enum Tab { noneTab = 0, cleanerListTab = 1, findTab = 2 };

  QVSidebarViewController(QVSidebarItemViewController* cleanerList, QVSidebarItemViewController* findPanel,
                          QWidget* parent = nullptr);

  // Stores `panel` under `identifier`, hidden, and maps `index` to it when the index is 0 or more.
  void addSidebarItemViewController(QVSidebarItemViewController* panel, const QString& identifier, int index);

  int selectedTab() const { return selectedTab_; }
  void setSelectedTab(int tab);
  // The panel of `tab`, or null; the visible panel is that of `selectedTab`.
  QVSidebarItemViewController* panelForTab(int tab) const;
  QVSidebarItemViewController* visiblePanel() const;
  QVSidebarItemViewController* textFindViewController() const { return panelForTab(findTab); }
  QVSidebarItemViewController* cleanerListViewController() const { return panelForTab(cleanerListTab); }

  QVTextContentViewController* contentViewController() const { return contentViewController_; }
  void setContentViewController(QVTextContentViewController* controller) { contentViewController_ = controller; }
  QVSidebarIconListViewController* iconListViewController() const { return iconListViewController_; }
  void setIconListViewController(QVSidebarIconListViewController* strip) { iconListViewController_ = strip; }

 public slots:
  void showSidebarPanel(int tab);
  void setFocusOnSearch();
  // Gives the keyboard focus back to the editor.
  void jumpBack();

 signals:
  void selectedTabChanged(int oldTab, int newTab);

 private:
  void tabChangedWithOldValue(int oldTab, int newTab);

  QStackedWidget* containerView_;
  std::map<QString, QVSidebarItemViewController*> sidebarItemViewControllers_;
  std::map<int, QString> sidebarIndexToIdentifierMap_;
  QVTextContentViewController* contentViewController_ = nullptr;
  QPointer<QVSidebarIconListViewController> iconListViewController_;
  int selectedTab_ = noneTab;
};

}  // namespace qv::editor
