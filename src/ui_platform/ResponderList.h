// ResponderList stands as one responder for several: the first of its responders that takes a
// command answers for it. The application's end of the responder chain is such a list.
// REQUIRES: the responders outlive the list.
#pragma once

#include <vector>

#include "ui_platform/ActionRouter.h"

namespace qv::ui {

class ResponderList final : public ActionResponder {
 public:
  explicit ResponderList(std::vector<ActionResponder*> responders = {}) : responders_(std::move(responders)) {}
  // Asked after the ones before it.
  void add(ActionResponder& responder) { responders_.push_back(&responder); }

  bool validateCommand(const QString& command, State& state) override {
    for (ActionResponder* responder : responders_) {
      if (responder->validateCommand(command, state)) return true;
    }
    return false;
  }

  void performCommand(const QString& command) override {
    for (ActionResponder* responder : responders_) {
      State state;
      if (responder->validateCommand(command, state)) {
        responder->performCommand(command);
        return;
      }
    }
  }

 private:
  std::vector<ActionResponder*> responders_;
};

}  // namespace qv::ui
