#include "engine/RepeatAction.h"

#include <string>

#include "engine/QV9ParamKey.h"
#include "platform/Log.h"

namespace qv {

namespace {

// The repeats running now, and the lines the outermost one has left for all of them.
int openRepeats = 0;
int64_t linesLeft = 0;

struct OpenRepeat {
  OpenRepeat() {
    if (openRepeats++ == 0) linesLeft = RepeatAction::ShownLines;
  }
  ~OpenRepeat() { --openRepeats; }
  OpenRepeat(const OpenRepeat&) = delete;
  OpenRepeat& operator=(const OpenRepeat&) = delete;
};

}  // namespace

void RepeatAction::performAction(AttributedString& text) {
  const int64_t count = integerParam(QV9ParamKey::count, 1);
  const OpenRepeat open;
  for (int64_t remaining = count; remaining >= 1; --remaining) {
    if (linesLeft > 0) {
      platform::Log::out("loopCounter = " + std::to_string(remaining));
      if (--linesLeft == 0) platform::Log::out("loopCounter: further lines not shown");
    }
    performSubActions(text);
  }
}

}  // namespace qv
