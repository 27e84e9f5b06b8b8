// PerformAction applies one token through the engine: no line-ending work and no statistics, but
// the engine's cache, stacks and recursion guard apply. Built-in cleaners and token lists use it.
#pragma once

#include <memory>
#include <vector>

#include "engine/BaseAction.h"
#include "engine/MultiAction.h"
#include "platform/String.h"

namespace qv {

class PerformAction : public BaseAction {
 public:
  explicit PerformAction(String namedAction) : namedAction_(std::move(namedAction)) {}

  const String& namedAction() const { return namedAction_; }
  void performAction(AttributedString& text) override;

  // A MultiAction that applies each token of `tokens` in turn.
  static std::shared_ptr<MultiAction> multiActionWithNameList(const std::vector<String>& tokens);

 private:
  String namedAction_;
};

}  // namespace qv
