// The clipboard, link, service, workflow and shell actions' rows of the command map.
#include "actions/ActionFamilies.h"
#include "actions/QVCopyTextToClipAction.h"
#include "actions/QVPerformServiceAction.h"
#include "actions/RunAutomatorAction.h"
#include "actions/ShellScriptAction.h"
#include "actions/UserHyperlinks2TextAction.h"
#include "engine/CommandMap.h"
#include "engine/QV9Identifier.h"

namespace qv {

void registerRuntimeActions(CommandMap& map) {
  map.add<QVCopyTextToClipAction>(QV9Identifier::textCopyToClip);
  map.add<UserHyperlinks2TextAction>(QV9Identifier::textHyperlinks2Text);
  map.add<QVPerformServiceAction>(QV9Identifier::textPerformService);
  map.add<RunAutomatorAction>(QV9Identifier::runtimeWorkflow);
  map.add<ShellScriptAction>(QV9Identifier::runtimeShellScript);
}

}  // namespace qv
