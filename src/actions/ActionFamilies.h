// The registration functions of the action families: each adds its identifiers' rows to the command
// map. `registerActionFamilies` calls every one of them once; the bootstrap calls it.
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

// Adds the rows of every action family.
void registerActionFamilies(CommandMap& map);

}  // namespace qv
