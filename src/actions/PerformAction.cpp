/*
 * Runs stored tokens through the engine, which is fetched from the services at each run, not when
 * the action is built.
 */
#include "actions/PerformAction.h"

#include "engine/QuorvaneEngine.h"
#include "engine/Services.h"

namespace qv {

void PerformAction::performAction(AttributedString& text) {
  installed(services().engine, "engine").applyToken(namedAction_, text);
}

std::shared_ptr<MultiAction> PerformAction::multiActionWithNameList(const std::vector<String>& tokens) {
  ActionList actions;
  actions.reserve(tokens.size());
  // Order and duplicates are kept; an empty list gives a MultiAction without children.
  for (const String& token : tokens) actions.push_back(std::make_shared<PerformAction>(token));
  return std::make_shared<MultiAction>(std::move(actions));
}

}  // namespace qv
