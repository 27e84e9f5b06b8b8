/*
 * Reads the cleaner's name on each run and hands a non-empty one to `cleanWith`.
 */
#include "actions/UserApplyCleaner.h"

#include "engine/CleanEntry.h"
#include "engine/QV9ParamKey.h"

namespace qv {

void UserApplyCleaner::performAction(AttributedString& text) {
  const String name = stringParam(QV9ParamKey::cleanerName);
  if (!name.empty()) cleanWith(text, name);
}

}  // namespace qv
