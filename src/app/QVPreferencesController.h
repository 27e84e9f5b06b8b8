// QVPreferencesController is a preferences window: a toolbar with one button per pane, and the
// chosen pane as the window's content. It knows nothing about the settings the panes edit.
//
// What callers may rely on:
//  - The window is loaded (loadWindow) on the first showMainWindow or showPanelWithNamed, or when
//    a caller asks; loading shows the pane remembered under "prefs.selected.identifier" in the
//    standard user defaults, or the first pane when the stored identifier names none.
//  - select(pane) does nothing for the pane on show or before the window is loaded. Otherwise it
//    asks the pane on show to commitEditing (a refusal keeps it, and its toolbar button, on show),
//    titles the window `title()` or "<label> Preferences", stores the pane's keyName under
//    "prefs.selected.identifier", and resizes the window to the pane keeping the window's top edge.
//  - The window closes only when the pane on show agrees to commitEditing; becoming the active
//    window sends updateArrays to the pane on show.
//  - showPanelWithNamed("prefs-general") fronts the window on the pane "general"; a name that
//    matches no pane (with or without the prefix) does nothing, and a hidden window stays hidden.
//
// The controller owns its panes. Main thread only.
#pragma once

#include <QActionGroup>
#include <QMainWindow>
#include <QToolBar>
#include <vector>

#include "app/QVPrefsViewController.h"

namespace qv::app {

class QVPreferencesController : public QMainWindow {
  Q_OBJECT

 public:
  inline static const QString selectedIdentifierKey = QStringLiteral("prefs.selected.identifier");

  // Takes ownership of `viewControllers`, in toolbar order.
  explicit QVPreferencesController(std::vector<QVPrefsViewController*> viewControllers, QWidget* parent = nullptr);

  const std::vector<QVPrefsViewController*>& viewControllers() const { return viewControllers_; }
  QToolBar* toolbar() const { return toolbar_; }
  QString generalPrefsIdentifier() const { return generalPrefsIdentifier_; }
  void setGeneralPrefsIdentifier(const QString& identifier) { generalPrefsIdentifier_ = identifier; }
  QString selectedItemIdentifier() const { return selectedItemIdentifier_; }
  void setSelectedItemIdentifier(const QString& identifier) { selectedItemIdentifier_ = identifier; }
  QVPrefsViewController* selectedViewController() const { return selectedViewController_; }
  // When not empty, the window title for every pane.
  QString title() const { return title_; }
  void setTitle(const QString& title) { title_ = title; }

  // The first pane whose keyName is `identifier`; null when none.
  QVPrefsViewController* viewControllerFor(const QString& identifier) const;
  QVPrefsViewController* viewControllerForToolbarID(const QString& identifier) const;
  QVPrefsViewController* firstViewController() const;
  // The stored "prefs.selected.identifier", "" when there is none.
  QString selectedTabIdentifier() const;
  QStringList toolbarItemIdentifiers() const;
  // The position of the pane on show among the toolbar items; 0 when none is on show.
  int selectedIndex() const;
  // The toolbar button of the pane named `identifier`; null when no pane has it.
  QAction* toolbarAction(const QString& identifier) const;

  bool isWindowLoaded() const { return windowLoaded_; }
  void loadWindow();

 public slots:
  void showMainWindow();
  void showPanelWithNamed(const QString& name);
  void select(QVPrefsViewController* pane);
  // The pane named `identifier`, else the one named generalPrefsIdentifier; nothing when neither.
  void selectWithIdentifier(const QString& identifier);

 protected:
  void closeEvent(QCloseEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  void resizeToPane(QVPrefsViewController& pane);

  std::vector<QVPrefsViewController*> viewControllers_;
  QToolBar* toolbar_;
  QActionGroup* toolbarItems_;
  QWidget* content_;
  QString generalPrefsIdentifier_;
  QString selectedItemIdentifier_;
  QVPrefsViewController* selectedViewController_ = nullptr;
  QString title_;
  bool windowLoaded_ = false;
};

}  // namespace qv::app
