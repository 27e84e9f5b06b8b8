/*
 * Fills and searches the table that turns an identifier into a factory; the constructor's rows go
 * through the same `add` that later callers use.
 */
#include "engine/CommandMap.h"

#include "engine/DefineMacroAction.h"
#include "engine/QV9Identifier.h"
#include "engine/RepeatAction.h"
#include "engine/Services.h"
#include "engine/UserContainerAction.h"

namespace qv {

CommandMap& CommandMap::shared() { return installed(services().commandMap, "command map"); }

CommandMap::CommandMap() {
  add<UserContainerAction>(QV9Identifier::cleanerActions);
  add<UserContainerAction>(QV9Identifier::cleanerSubroutines);
  add<UserContainerAction>(QV9Identifier::runtimeGroup);
  add<DefineMacroAction>(QV9Identifier::runtimeMacro);
  add<RepeatAction>(QV9Identifier::runtimeRepeat);
  add<UserBaseAction>(QV9Identifier::runtimeUserNote);
}

void CommandMap::add(StringView identifier, Factory factory) {
  // A second `add` for an identifier replaces the first, so rows added later can override those of
  // the constructor.
  rows_.insert_or_assign(String(identifier), std::move(factory));
}

const CommandMap::Factory* CommandMap::find(StringView identifier) const {
  const auto found = rows_.find(identifier);
  return found != rows_.end() ? &found->second : nullptr;
}

}  // namespace qv
