/*
 * Enters the JavaScript action in the command map under its one runtime identifier.
 */
#include "actions/ActionFamilies.h"
#include "actions/JavascriptAction.h"
#include "engine/CommandMap.h"
#include "engine/QV9Identifier.h"

namespace qv {

void registerScriptActions(CommandMap& map) { map.add<JavascriptAction>(QV9Identifier::runtimeJavascript); }

}  // namespace qv
