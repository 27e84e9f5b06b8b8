// QVObjcActionContainer is the controller of one action row of the cleaner editor: it holds the
// row's atom, the atom's parameter editor (QVCleanerAction.h) and the parameter proxy between
// them, and it builds and keeps up the row's view: a header (disclosure button, enable switch,
// title, child count, Edit and details buttons, comment button, action menu) above the editor.
// QVActionContainer and QVCompactContainer (the one-line row) are the kinds the registry makes.
//
// What callers may rely on:
//  - The atom carries the row's state (enabled, showDetails, showChildren, comment, customTitle);
//    the container only shows it, so it can be dropped and made again at any time.
//  - Heights are live: `viewHeight` comes from the header's and the editor's sizes now. The atom's
//    stored `height` is never written, so showing a cleaner does not change it.
//  - Reports that concern other rows go to `delegate` (the action list); without one they are
//    dropped and its lists answer none.
//  - The view is built on the first `containerView()`; the container owns it (and through it the
//    editor) and deletes it on destruction, wherever it was put.
//
// Life: made by the registry, which calls setActionAtom and then connectActionController; the
// list then sets `delegate` and asks for the view. Main thread only.
#pragma once

#include <QObject>
#include <QPointer>
#include <memory>
#include <optional>

#include "cleaner_editor/QVActionContainerDelegate.h"
#include "cleaner_editor/QVActionContainerView.h"
#include "cleaner_editor/QVCleanerActionDelegate.h"
#include "engine/CleanerActionUIFactory.h"
#include "engine/QVXParameterProxy.h"
#include "ui_platform/SystemColors.h"

class QAction;
class QCheckBox;
class QLabel;
class QMenu;
class QPushButton;
class QToolButton;
class QWidget;

namespace qv::ui {
class QVStackView;
}

namespace qv::cleaner_editor {

class ActionCommentPopover;
class ActionTitleLabel;
class HeaderViewController;
class QVCleanerAction;

class QVObjcActionContainer : public QObject,
                              public CleanerActionContainer,
                              public QVCleanerActionDelegate,
                              public QVXParameterProxyDelegate {
  Q_OBJECT

 public:
  QVObjcActionContainer();
  ~QVObjcActionContainer() override;

  // Connection.
  void setActionAtom(ActionAtomPtr atom) override;
  // An editor that is not a QVCleanerAction is kept but has no view: the row shows its header only.
  void connectActionController(std::unique_ptr<CleanerActionEditor> editor) override;
  QVActionContainerDelegate* delegate() const { return delegate_; }
  // REQUIRES: `delegate` outlives the container, or is set to nullptr first.
  void setDelegate(QVActionContainerDelegate* delegate) { delegate_ = delegate; }

  // The row's view, built and set up on the first call. REQUIRES: an atom.
  QVActionContainerView& containerView();
  bool isViewLoaded() const { return view_ != nullptr; }
  QVCleanerAction* actionController() const { return actionController_; }
  bool hasComment() const;
  virtual bool isCompact() const { return false; }
  // The row height the container wants.
  double viewHeight() const { return viewHeight_; }
  // The title as last shown.
  const String& actionName() const { return actionName_; }

  // What the list calls; each does nothing before the view is built.
  virtual void updateHeaderView();
  void updateChildCount();
  virtual void updateViewHeightValue();
  void updatedMacroArray();
  void updatedUserListArray();
  void setEnableState(bool enabled, bool redraw);
  // Shows or hides the children of a container atom; nothing for other atoms.
  void showBlock(bool show, bool redraw);
  // Shows or hides the editor below the header; nothing for a compact row.
  void showDetails(bool show, bool redraw);

  // QVCleanerActionDelegate.
  std::vector<QVListInfoItem> macroArray() const override;
  std::vector<QVActionListItem> userListArray() const override;
  QVXParameterProxy& parameters() override { return parameterProxy_; }
  ActionAtomPtr actionAtom() const override { return actionAtom_; }
  void heightChangedNotification() override;
  void titleChangedNotification() override { updateHeaderView(); }
  void updateActionDisplay() override;
  void updateUserListNameFrom(StringView oldName, StringView newName) override;
  void currentSheetEditor(QObject* sheet) override;

  // QVXParameterProxyDelegate.
  void parameterValueChanged(StringView key) override;
  void parameterValueRemoved(StringView) override {}

  // The row's controls, for the list and for tests; nullptr before the view is built (and, for a
  // compact row, the details and disclosure buttons exist but stay hidden).
  QWidget* headerView() const { return headerView_; }
  ActionTitleLabel* titleView() const { return titleView_; }
  QLabel* childCountField() const { return childCountField_; }
  QCheckBox* actionEnable() const { return actionEnable_; }
  QToolButton* actionShowDetail() const { return actionShowDetail_; }
  QToolButton* disclosureButton() const { return disclosureButton_; }
  QPushButton* editButton() const { return editButton_; }
  QToolButton* commentButton() const { return commentButton_; }
  QToolButton* actionMenuButton() const { return actionMenuButton_; }
  QMenu* actionMenu() const { return actionMenu_; }
  // Made when the comment is first edited.
  ActionCommentPopover* actionPopover() const { return actionPopover_; }
  ui::QVStackView* parametersView() const { return parametersView_; }
  QWidget* headerStackView() const { return headerStackView_; }
  ui::QVStackView* headerStackView2() const { return headerStackView2_; }
  // The dimming of the three parts (1 enabled; 0.3, 0.8 and 0.3 disabled).
  double parametersOpacity() const;
  double headerStackOpacity() const;
  double headerStack2Opacity() const;

 public slots:
  void toggleShowBlock();
  // The details button has already stored the new `showDetails` in the atom.
  void toggleShowDetails();
  void toggleEnabled();
  void editAction();
  // Opens the comment popover below the header, or closes it when open.
  void editComment();

 protected:
  // The colour of the row's title (and of a note's box); none in the base.
  virtual std::optional<QColor> colorLookup(ui::Appearance appearance, bool enabled) const;
  // The view of this kind of row, empty.
  virtual QVActionContainerView* makeView() const;
  // Puts the controls and the editor's view (nullptr when none) into `view`.
  virtual void layOut(QVActionContainerView& view, QWidget* editorView);
  virtual void containerSetup();
  // Sets the action menu's items to what they do now, before it opens; nothing in the base.
  virtual void validateActionMenu() {}
  QAction* toggleEnabledItem() const { return toggleEnabledItem_; }
  QAction* editCommentItem() const { return editCommentItem_; }
  void updateForEnabledStatus();
  void updateCommentButton();
  ui::Appearance appearance() const;
  void setViewHeight(double height) { viewHeight_ = height; }

 private:
  void loadView();
  void makeControls();
  void popoverDidClose();

  ActionAtomPtr actionAtom_;
  QVXParameterProxy parameterProxy_;
  std::unique_ptr<CleanerActionEditor> editor_;  // until its view joins the row's
  QVCleanerAction* actionController_ = nullptr;
  QVActionContainerDelegate* delegate_ = nullptr;
  QPointer<QVActionContainerView> view_;
  double viewHeight_ = 0;
  String actionName_;

  QWidget* headerView_ = nullptr;
  QWidget* headerStackView_ = nullptr;
  ui::QVStackView* headerStackView2_ = nullptr;
  ui::QVStackView* parametersView_ = nullptr;
  ActionTitleLabel* titleView_ = nullptr;
  QLabel* childCountField_ = nullptr;
  QCheckBox* actionEnable_ = nullptr;
  QToolButton* actionShowDetail_ = nullptr;
  QToolButton* disclosureButton_ = nullptr;
  QPushButton* editButton_ = nullptr;
  QToolButton* commentButton_ = nullptr;
  QToolButton* actionMenuButton_ = nullptr;
  QMenu* actionMenu_ = nullptr;
  QAction* toggleEnabledItem_ = nullptr;
  QAction* editCommentItem_ = nullptr;
  ActionCommentPopover* actionPopover_ = nullptr;
  HeaderViewController* headerViewController_ = nullptr;
};

}  // namespace qv::cleaner_editor
