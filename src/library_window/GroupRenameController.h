// GroupRenameController is the small transient pop-up in which the user gives a group a new name.
// It shows `startName` each time it appears; when it goes away (Return, or a click elsewhere) a
// name that is not empty and differs from `startName` is handed to the update action. Escape
// closes it without renaming.
//
// Main thread only.
#pragma once

#include <QWidget>

#include <functional>

#include "platform/String.h"

class QLineEdit;

namespace qv::library_window {

class GroupRenameController : public QWidget {
  Q_OBJECT
 public:
  using UpdateAction = std::function<void(const String& name)>;

  explicit GroupRenameController(QWidget* parent = nullptr);

  const String& startName() const { return startName_; }
  void setStartName(String name) { startName_ = std::move(name); }
  void setUpdateAction(UpdateAction action) { updateAction_ = std::move(action); }
  String name() const;
  QLineEdit& nameField() const { return *nameField_; }

  // Shows the pop-up below `anchor` (or where it is, without one).
  void present(const QWidget* anchor);

 protected:
  void showEvent(QShowEvent* event) override;
  void hideEvent(QHideEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  QLineEdit* nameField_;
  String startName_;
  UpdateAction updateAction_;
};

}  // namespace qv::library_window
