/*
 * Logs the uuid and passes it with the text to the running cleaner's `performMacro`; without a
 * cleaner callback the text stays as it is.
 */
#include "actions/UserApplyMacroAction.h"

#include "engine/CustomCleanerAction.h"
#include "engine/QV9ParamKey.h"
#include "platform/Log.h"

namespace qv {

void UserApplyMacroAction::performAction(AttributedString& text) {
  const Value* uuid = rawParam(QV9ParamKey::uuid);
  if (uuid == nullptr || !uuid->isString()) return;
  platform::Log::out(u"apply macro action, uuid = " + *uuid->string());
  if (CustomCleanerAction* runner = cleanerCallback()) runner->performMacro(*uuid->string(), text);
}

}  // namespace qv
