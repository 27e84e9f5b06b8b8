// AddNewCleanerController is the sheet that asks for the name and the comment of a new cleaner. The
// presenter sets `startName` and `successAction` before showing it; confirming hands the two texts
// to the action and closes the sheet, Cancel closes it without calling anything. The sheet never
// touches the library and accepts any text, an empty name included.
//
// Main thread only.
#pragma once

#include <QDialog>

#include <functional>

#include "platform/String.h"

class QLineEdit;
class QPlainTextEdit;

namespace qv::library_window {

class AddNewCleanerController : public QDialog {
  Q_OBJECT
 public:
  using SuccessAction = std::function<void(const String& name, const String& comment)>;

  // A window-modal sheet over `parent` (when given).
  explicit AddNewCleanerController(QWidget* parent = nullptr);

  void setStartName(const String& name) { startName_ = name; }
  void setSuccessAction(SuccessAction action) { successAction_ = std::move(action); }
  QLineEdit& nameField() const { return *nameField_; }
  QPlainTextEdit& commentField() const { return *commentField_; }

 public slots:
  // The confirming button.
  void addNewCleaner();

 protected:
  // Each showing starts from `startName` and an empty comment.
  void showEvent(QShowEvent* event) override;

 private:
  SuccessAction successAction_;
  String startName_;
  QLineEdit* nameField_;
  QPlainTextEdit* commentField_;
};

}  // namespace qv::library_window
