// "text.delete": deletes every character of the text. DeleteTextAction does the same; no
// identifier creates it.
#pragma once

#include "engine/UserBaseAction.h"

namespace qv {

class QVDeleteTextAction : public UserBaseAction {
 public:
  using UserBaseAction::UserBaseAction;

  void performAction(AttributedString& text) override;
};

class DeleteTextAction : public QVDeleteTextAction {
 public:
  using QVDeleteTextAction::QVDeleteTextAction;
};

}  // namespace qv
