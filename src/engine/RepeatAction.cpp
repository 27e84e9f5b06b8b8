#include "engine/RepeatAction.h"

#include <string>

#include "engine/QV9ParamKey.h"
#include "platform/Log.h"

namespace qv {

void RepeatAction::performAction(AttributedString& text) {
  const int64_t count = integerParam(QV9ParamKey::count, 1);
  for (int64_t remaining = count; remaining >= 1; --remaining) {
    platform::Log::out("loopCounter = " + std::to_string(remaining));
    performSubActions(text);
  }
}

}  // namespace qv
