/*
 * Shows preference panes one at a time in a window with a toolbar item for each. Changes of pane
 * go through select, which lets the current pane commit or refuse, stores the new pane's key name,
 * resizes the window and swaps the widgets. select does nothing until loadWindow has run, which
 * also brings back the pane stored last.
 */
#include "app/QVPreferencesController.h"

#include <QCloseEvent>
#include <QVBoxLayout>
#include <algorithm>

#include "helpers/QVPreferences.h"
#include "platform/StringTable.h"
#include "ui_platform/QtString.h"

namespace qv::app {
namespace {

// A missing translation shows the key itself.
QString localized(const QString& key) { return ui::toQString(platform::localizedString(ui::fromQString(key))); }

}  // namespace

QVPreferencesController::QVPreferencesController(std::vector<QVPrefsViewController*> viewControllers, QWidget* parent)
    : QMainWindow(parent),
      viewControllers_(std::move(viewControllers)),
      toolbar_(new QToolBar(this)),
      toolbarItems_(new QActionGroup(this)),
      content_(new QWidget(this)) {
  toolbar_->setObjectName(QStringLiteral("QVPreferencesToolbar"));
  toolbar_->setMovable(false);
  toolbar_->setFloatable(false);
  toolbar_->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
  toolbar_->setIconSize(QSize(22, 22));
  toolbar_->toggleViewAction()->setVisible(false);
  addToolBar(Qt::TopToolBarArea, toolbar_);
  setContextMenuPolicy(Qt::NoContextMenu);  // the toolbar cannot be hidden
  toolbarItems_->setExclusive(true);

  auto* layout = new QVBoxLayout(content_);
  layout->setContentsMargins(0, 0, 0, 0);
  setCentralWidget(content_);

  for (QVPrefsViewController* pane : viewControllers_) {
    // Reparenting makes `content_` the owner of the panes: they are deleted with the window, so
    // the caller must not delete them.
    pane->setParent(content_);
    pane->hide();
    QAction* item = toolbar_->addAction(pane->itemImage(), localized(pane->itemLabel()));
    item->setObjectName(pane->itemIdentifier());
    item->setCheckable(true);
    toolbarItems_->addAction(item);
    // `triggered` comes from the user's click and not from setChecked, so select can check an item
    // without calling itself again.
    connect(item, &QAction::triggered, this, [this, identifier = pane->itemIdentifier()] {
      select(viewControllerForToolbarID(identifier));
    });
  }
}

QVPrefsViewController* QVPreferencesController::viewControllerFor(const QString& identifier) const {
  for (QVPrefsViewController* pane : viewControllers_) {
    if (pane->keyName() == identifier) return pane;
  }
  return nullptr;
}

// The toolbar's identifier is compared with key names, so a click reaches a pane only where its
// itemIdentifier equals its keyName.
QVPrefsViewController* QVPreferencesController::viewControllerForToolbarID(const QString& identifier) const {
  return viewControllerFor(identifier);
}

QVPrefsViewController* QVPreferencesController::firstViewController() const {
  return viewControllers_.empty() ? nullptr : viewControllers_.front();
}

QString QVPreferencesController::selectedTabIdentifier() const {
  return ui::toQString(QVPreferences::store()->string(ui::fromQString(selectedIdentifierKey)));
}

QStringList QVPreferencesController::toolbarItemIdentifiers() const {
  QStringList identifiers;
  for (QVPrefsViewController* pane : viewControllers_) identifiers << pane->itemIdentifier();
  return identifiers;
}

int QVPreferencesController::selectedIndex() const {
  if (selectedViewController_ == nullptr) return 0;
  // indexOf answers -1 for a key name that is no toolbar identifier, and max turns that into 0,
  // the same answer as without a selection.
  return std::max<int>(0, toolbarItemIdentifiers().indexOf(selectedViewController_->keyName()));
}

QAction* QVPreferencesController::toolbarAction(const QString& identifier) const {
  for (QAction* item : toolbarItems_->actions()) {
    if (item->objectName() == identifier) return item;
  }
  return nullptr;
}

void QVPreferencesController::loadWindow() {
  if (windowLoaded_) return;
  // Set before the call to select, which returns at once while it is false.
  windowLoaded_ = true;
  if (viewControllers_.empty()) return;
  QVPrefsViewController* remembered = viewControllerFor(selectedTabIdentifier());
  // A stored name that fits no pane falls back to the first one.
  select(remembered != nullptr ? remembered : firstViewController());
}

void QVPreferencesController::showMainWindow() {
  loadWindow();
  show();
  raise();
  activateWindow();
}

void QVPreferencesController::showPanelWithNamed(const QString& name) {
  const QString prefix = QStringLiteral("prefs-");
  // "prefs-general" looks for the key name "general"; a name without the prefix is used as it is.
  // An unknown name returns before the window is shown.
  QVPrefsViewController* pane = viewControllerFor(name.startsWith(prefix) ? name.mid(prefix.size()) : name);
  if (pane == nullptr) return;
  // Must come before select, which needs a loaded window. On the first opening this selects the
  // remembered pane and then changes to the named one.
  showMainWindow();
  select(pane);
}

// Does not show the window, and before loadWindow has run the choice is dropped. If neither the
// identifier nor the general pane is found, the selection stays.
void QVPreferencesController::selectWithIdentifier(const QString& identifier) {
  QVPrefsViewController* pane = viewControllerFor(identifier);
  if (pane == nullptr) pane = viewControllerFor(generalPrefsIdentifier_);
  if (pane != nullptr) select(pane);
}

void QVPreferencesController::select(QVPrefsViewController* pane) {
  if (pane == nullptr || pane == selectedViewController_ || !windowLoaded_) return;
  if (selectedViewController_ != nullptr) {
    // The clicked item is already checked when a pane refuses to commit. Checking the kept item
    // again makes the exclusive group uncheck the clicked one.
    if (!selectedViewController_->commitEditing()) {
      QAction* kept = toolbarAction(selectedItemIdentifier_.isEmpty() ? selectedViewController_->itemIdentifier()
                                                                      : selectedItemIdentifier_);
      if (kept != nullptr) kept->setChecked(true);
      return;
    }
    // Leaving the layout does not delete the pane; it remains a hidden child of `content_` and can
    // be shown again.
    content_->layout()->removeWidget(selectedViewController_);
    selectedViewController_->hide();
    selectedViewController_ = nullptr;
  }
  // A label "General" looks up "General Preferences", and that key is the title if it has no
  // translation.
  setWindowTitle(!title_.isEmpty() ? title_ : localized(pane->itemLabel() + QStringLiteral(" Preferences")));
  if (QAction* item = toolbarAction(pane->itemIdentifier())) item->setChecked(true);
  // Stores the key name because loadWindow searches by it.
  QVPreferences::store()->set(ui::fromQString(selectedIdentifierKey), Value(ui::fromQString(pane->keyName())));

  // The view has to exist before resizeToPane asks for its size hint.
  pane->ensureViewLoaded();
  resizeToPane(*pane);
  selectedViewController_ = pane;
  content_->layout()->addWidget(pane);
  pane->show();
  if (isActiveWindow()) pane->nextInFocusChain()->setFocus(Qt::TabFocusReason);
}

// Keeps the top edge where it is: the window grows or shrinks downwards.
void QVPreferencesController::resizeToPane(QVPrefsViewController& pane) {
  const QSize hint = pane.sizeHint();
  // With a pane hint of 400 by 300, a minimum width of 350 and a toolbar of 450 by 60, the width
  // is 450 and the window becomes 450 by 360. A pane whose height depends on its width is measured
  // at this final width.
  const int width = std::max({hint.width(), pane.minimumWidth(), toolbar_->sizeHint().width()});
  const int height = pane.hasHeightForWidth() ? std::max(hint.height(), pane.heightForWidth(width)) : hint.height();
  const QSize windowSize(width, height + toolbar_->sizeHint().height());
  const QPoint topLeft = geometry().topLeft();
  // The limits set for the previous pane would clamp setGeometry, so they are lifted first.
  setMinimumSize(0, 0);
  setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
  setGeometry(QRect(topLeft, windowSize));
  // Equal minimum and maximum pin a direction the pane cannot be resized in; the other stays free.
  if (!pane.hasResizeableWidth()) {
    setMinimumWidth(windowSize.width());
    setMaximumWidth(windowSize.width());
  }
  if (!pane.hasResizeableHeight()) {
    setMinimumHeight(windowSize.height());
    setMaximumHeight(windowSize.height());
  }
}

void QVPreferencesController::closeEvent(QCloseEvent* event) {
  // A pane that refuses to commit keeps the window open, with its input still there.
  if (selectedViewController_ != nullptr && !selectedViewController_->commitEditing()) {
    event->ignore();
    return;
  }
  QMainWindow::closeEvent(event);
}

void QVPreferencesController::changeEvent(QEvent* event) {
  QMainWindow::changeEvent(event);
  // Qt sends ActivationChange on losing activation as well, so isActiveWindow limits the update to
  // the window becoming active.
  if (event->type() == QEvent::ActivationChange && isActiveWindow() && selectedViewController_ != nullptr) {
    selectedViewController_->updateArrays();
  }
}

}  // namespace qv::app
