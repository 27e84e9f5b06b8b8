// AddGroupViewController is the sheet that asks for the name of a new group and the template it
// starts from. The presenter sets `startName`, `templateNameList` and `successAction` before showing
// it. The template popup offers the localised "New (Blank)", a separator, then the templates in list
// order; confirming hands the name and the chosen template (none for "New (Blank)") to the action
// and closes the sheet. Cancel closes it without calling anything. The library is never touched.
//
// Main thread only.
#pragma once

#include <QDialog>

#include <functional>
#include <optional>
#include <vector>

#include "platform/String.h"

class QComboBox;
class QLineEdit;

namespace qv::library_window {

class AddGroupViewController : public QDialog {
  Q_OBJECT
 public:
  using SuccessAction = std::function<void(const String& name, const std::optional<String>& templateName)>;

  // A window-modal sheet over `parent` (when given).
  explicit AddGroupViewController(QWidget* parent = nullptr);

  void setStartName(const String& name) { startName_ = name; }
  void setTemplateNameList(std::vector<String> names) { templateNameList_ = std::move(names); }
  void setSuccessAction(SuccessAction action) { successAction_ = std::move(action); }
  QLineEdit& nameField() const { return *nameField_; }
  QComboBox& templatePopup() const { return *templatePopup_; }

 public slots:
  // The confirming button.
  void addGroup();

 protected:
  // Each showing refills the name field and the popup, with "New (Blank)" selected.
  void showEvent(QShowEvent* event) override;

 private:
  String startName_ = u"Error";
  std::vector<String> templateNameList_;
  SuccessAction successAction_;
  QLineEdit* nameField_;
  QComboBox* templatePopup_;
};

}  // namespace qv::library_window
