// QVSubstringAction edits the substring action ("text.substring"): which part to keep ("cmd"), how
// many characters ("count") and, for the command that keeps characters from a position, where to
// start ("start"). The start position's row is shown only for that command (`hidePosition`).
#pragma once

#include "cleaner_editor/QVCleanerAction.h"

namespace qv::cleaner_editor {

class QVSubstringAction : public QVCleanerAction {
  Q_OBJECT
  Q_PROPERTY(bool hidePosition READ hidePosition NOTIFY hidePositionChanged)
 public:
  // The command that counts from "start".
  static constexpr int FromPositionCommand = 2;

  using QVCleanerAction::QVCleanerAction;
  ~QVSubstringAction() override;

  // True unless "cmd" is an integer of at least `FromPositionCommand`; kept in step with every
  // change of "cmd" made through the row's parameters.
  bool hidePosition() const { return hidePosition_; }
  void updateStatus();

 signals:
  void hidePositionChanged(bool hidden);

 protected:
  void viewDidLoad(ParameterLayoutForm& form) override;

 private:
  bool hidePosition_ = true;
  std::optional<size_t> commandObserver_;
};

}  // namespace qv::cleaner_editor
