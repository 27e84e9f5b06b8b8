/*
 * Keeps the sidebar's panels in a widget stack and looks them up in two steps, from tab number to
 * identifier and from identifier to panel. A tab change runs through setSelectedTab, which stores
 * the tab and emits selectedTabChanged; the sidebar's own slot on that signal then switches the
 * stack. Panels find their editor's text view through the back pointer they get when added.
 */
#include "editor/sidebar/QVSidebarViewController.h"

#include <QStackedWidget>
#include <QVBoxLayout>

#include "editor/sidebar/QVSidebarIconListViewController.h"
#include "editor/window/QVTextContentViewController.h"
#include "editor/textview/QVTextView.h"

namespace qv::editor {

QVTextView* QVSidebarItemViewController::associatedTextView() const {
  if (sidebar_ == nullptr || sidebar_->contentViewController() == nullptr) return nullptr;
  return sidebar_->contentViewController()->textView();
}

QVSidebarViewController::QVSidebarViewController(QVSidebarItemViewController* cleanerList,
                                                 QVSidebarItemViewController* findPanel, QWidget* parent)
    : QWidget(parent), containerView_(new QStackedWidget) {
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(containerView_);
  // Connected before anyone outside can connect, and Qt calls slots in the order of connection, so
  // other directly connected listeners find the new panel already showing.
  connect(this, &QVSidebarViewController::selectedTabChanged, this, &QVSidebarViewController::tabChangedWithOldValue);

  addSidebarItemViewController(new QVSidebarItemViewController, QStringLiteral("none"), noneTab);
  addSidebarItemViewController(cleanerList, QStringLiteral("cleanerlist"), cleanerListTab);
  addSidebarItemViewController(findPanel, QStringLiteral("find"), findTab);
  // Has to follow the additions above, since setSelectedTab ignores a tab that has no panel yet.
  setSelectedTab(cleanerListTab);
}

void QVSidebarViewController::addSidebarItemViewController(QVSidebarItemViewController* panel,
                                                           const QString& identifier, int index) {
  panel->sidebar_ = this;
  sidebarItemViewControllers_[identifier] = panel;
  containerView_->addWidget(panel);
  // A negative index leaves the panel reachable by identifier only, with no tab that selects it.
  if (index >= 0) sidebarIndexToIdentifierMap_[index] = identifier;
}

QVSidebarItemViewController* QVSidebarViewController::panelForTab(int tab) const {
  const auto identifier = sidebarIndexToIdentifierMap_.find(tab);
  if (identifier == sidebarIndexToIdentifierMap_.end()) return nullptr;
  const auto panel = sidebarItemViewControllers_.find(identifier->second);
  return panel != sidebarItemViewControllers_.end() ? panel->second : nullptr;
}

QVSidebarItemViewController* QVSidebarViewController::visiblePanel() const {
  return qobject_cast<QVSidebarItemViewController*>(containerView_->currentWidget());
}

void QVSidebarViewController::setSelectedTab(int tab) {
  if (panelForTab(tab) == nullptr) return;
  const int old = selectedTab_;
  // Stored before the signal, so a slot that reads selectedTab() gets the new tab.
  selectedTab_ = tab;
  emit selectedTabChanged(old, tab);
}

void QVSidebarViewController::tabChangedWithOldValue(int oldTab, int newTab) {
  // The platform cross-fades the panels over 0.05 seconds; too short to see, so the switch is direct.
  if (oldTab != noneTab && oldTab == newTab) return;
  if (QVSidebarItemViewController* panel = panelForTab(newTab)) containerView_->setCurrentWidget(panel);
}

void QVSidebarViewController::showSidebarPanel(int tab) {
  // Passing false keeps a tab that is already selected; with true, asking for the visible panel
  // would select 0.
  if (iconListViewController_ != nullptr) iconListViewController_->changeSelectedTag(tab, false);
  // Set here as well, so the panel changes even without an icon strip; the focus call comes after
  // it because setFocusOnSearch goes by selectedTab_.
  setSelectedTab(tab);
  if (tab == cleanerListTab || tab == findTab) setFocusOnSearch();
}

void QVSidebarViewController::setFocusOnSearch() {
  if (selectedTab_ != cleanerListTab && selectedTab_ != findTab) return;
  if (QVSidebarItemViewController* panel = panelForTab(selectedTab_)) panel->setFocusOnSearch();
}

void QVSidebarViewController::jumpBack() {
  if (contentViewController_ != nullptr) contentViewController_->focusOnEditor();
}

}  // namespace qv::editor
