/*
 * Fills the caller's command map, tying identifiers to action classes: the rows for running
 * cleaners, macros and process lists directly, the others through one function per family.
 */
#include "actions/ActionFamilies.h"

#include "actions/ProcessListAction.h"
#include "actions/UserApplyCleaner.h"
#include "actions/UserApplyMacroAction.h"
#include "engine/CommandMap.h"
#include "engine/QV9Identifier.h"

namespace qv {

void registerActionFamilies(CommandMap& map) {
  // Cleaner-running actions.
  map.add<UserApplyCleaner>(QV9Identifier::applyCleaner);
  // Both identifiers map to one class, so a change to UserApplyCleaner reaches both.
  map.add<UserApplyCleaner>(QV9Identifier::applyCleanerStatic);
  map.add<UserApplyMacroAction>(QV9Identifier::runtimeApplyMacro);
  map.add<ProcessListAction>(QV9Identifier::runtimeProcessList);
  registerLineActions(map);
  registerCaseActions(map);
  registerFindActions(map);
  registerWrapActions(map);
  registerStyleActions(map);
  registerScriptActions(map);
  registerRuntimeActions(map);
}

}  // namespace qv
