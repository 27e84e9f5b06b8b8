// QVMiniContainerView is the box of a compact action row: the same drawing as QVActionContainerView,
// with the handles of its compact layout (the stacks of controls and parameters, the Edit and
// options buttons). The layout that fills them belongs to the row's owner; all are null until set.
#pragma once

#include "cleaner_editor/QVActionContainerView.h"

class QAbstractButton;
class QBoxLayout;

namespace qv::cleaner_editor {

class QVMiniContainerView : public QVActionContainerView {
  Q_OBJECT
 public:
  using QVActionContainerView::QVActionContainerView;

  QBoxLayout* stack() const { return stack_; }
  void setStack(QBoxLayout* stack) { stack_ = stack; }
  QBoxLayout* paramStack() const { return paramStack_; }
  void setParamStack(QBoxLayout* paramStack) { paramStack_ = paramStack; }
  QAbstractButton* editButton() const { return editButton_; }
  void setEditButton(QAbstractButton* button) { editButton_ = button; }
  QAbstractButton* optionsButton() const { return optionsButton_; }
  void setOptionsButton(QAbstractButton* button) { optionsButton_ = button; }

 public slots:
  // The options button's action: compact rows have no options yet, so it only says so on stdout.
  void setOptions();

 private:
  QBoxLayout* stack_ = nullptr;
  QBoxLayout* paramStack_ = nullptr;
  QAbstractButton* editButton_ = nullptr;
  QAbstractButton* optionsButton_ = nullptr;
};

}  // namespace qv::cleaner_editor
