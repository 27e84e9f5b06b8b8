// PropertiesController is the popover that shows and edits a cleaner's name, uuid, author, comment
// and version. The presenter sets `startProperties` and `updateAction` before showing it; there is
// no OK button: when the popover closes (a click elsewhere, Escape, or hide()), the values it holds
// go to `updateAction` unless they all equal `startProperties`. A popover whose start record was
// never set reports whatever its fields hold. It never touches the library itself.
//
// The name is one line: Return in it confirms (the popover closes and reports), and Escape, in any
// field, cancels (the popover closes and reports nothing). In the other fields Return and Tab put a
// line break or a tab into the text instead of ending the editing. The uuid is shown for copying,
// not edited.
//
// Main thread only.
#pragma once

#include <QFrame>

#include <functional>
#include <optional>

#include "library_window/CleanerProperties.h"

class QLineEdit;
class QPlainTextEdit;

namespace qv::library_window {

class PropertiesController : public QFrame {
  Q_OBJECT
 public:
  using UpdateAction = std::function<void(const CleanerProperties&)>;

  explicit PropertiesController(QWidget* parent = nullptr);

  void setStartProperties(std::optional<CleanerProperties> properties) { startProperties_ = std::move(properties); }
  const std::optional<CleanerProperties>& startProperties() const { return startProperties_; }
  void setUpdateAction(UpdateAction action) { updateAction_ = std::move(action); }

  // The values the fields hold.
  CleanerProperties properties() const;
  void setProperties(const CleanerProperties& properties);
  QLineEdit& nameField() const { return *name_; }
  QPlainTextEdit& authorField() const { return *author_; }
  QPlainTextEdit& commentField() const { return *comment_; }
  QPlainTextEdit& versionField() const { return *version_; }

  // Shows the popover just below `anchor`, left-aligned with it.
  void popUp(const QWidget& anchor);

 protected:
  void showEvent(QShowEvent* event) override;
  void hideEvent(QHideEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  std::optional<CleanerProperties> startProperties_;
  UpdateAction updateAction_;
  QLineEdit* name_;
  QLineEdit* uuid_;
  QPlainTextEdit* author_;
  QPlainTextEdit* comment_;
  QPlainTextEdit* version_;
  bool reported_ = true;  // the values of the current showing went to the action (or were unchanged)
};

}  // namespace qv::library_window
