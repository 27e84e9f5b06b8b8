// QVApplyCleanerAction edits the apply-cleaner actions ("applycleaner", "applycleaner.static"):
// a pop-up of the library's cleaners bound to "cleaner_name" (the chosen cleaner's token), added
// to whatever its layout holds. The row title is the catalogue's title format filled with the
// chosen cleaner's name, or with the token itself when the library no longer knows it.
#pragma once

#include "cleaner_editor/QVCleanerAction.h"

namespace qv::cleaner_editor {

class QVApplyCleanerAction : public QVCleanerAction {
  Q_OBJECT
 public:
  using QVCleanerAction::QVCleanerAction;

  std::optional<String> altTitleParameterKey() const override { return String(u"cleaner_name"); }
  // The pop-up of cleaners (nullptr before `loadView`). Its items show the names of
  // `cleanerArray` and carry the tokens; a stored token the library does not have is one more
  // item, so that the choice shows as it is.
  QComboBox* cleanerPopup() const { return cleanerPopup_; }
  // Refills the pop-up from the library (also after `updatedLibrary`).
  void reloadCleaners();

 protected:
  void viewDidLoad(ParameterLayoutForm& form) override;

 private:
  QComboBox* cleanerPopup_ = nullptr;
};

}  // namespace qv::cleaner_editor
