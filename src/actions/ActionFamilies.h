// The registration functions of the action families: each adds its identifiers' rows to the command
// map. `registerActionFamilies` (engine/CommandMap.h) calls every one of them once.
#pragma once

namespace qv {

class CommandMap;

void registerLineActions(CommandMap& map);
void registerCaseActions(CommandMap& map);
void registerFindActions(CommandMap& map);
void registerWrapActions(CommandMap& map);
void registerStyleActions(CommandMap& map);
void registerScriptActions(CommandMap& map);
void registerRuntimeActions(CommandMap& map);

}  // namespace qv
