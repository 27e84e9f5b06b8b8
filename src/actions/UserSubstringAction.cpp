#include "actions/UserSubstringAction.h"

#include <algorithm>
#include <optional>

#include "engine/QV9ParamKey.h"
#include "platform/AttributedString.h"

namespace qv {
namespace {

std::optional<Range> keptRange(int64_t cmd, int64_t length, int64_t count, int64_t start) {
  count = std::max<int64_t>(count, 0);
  switch (cmd) {
    case 0: return Range{0, std::min(count, length)};
    case 1: {
      const int64_t kept = std::min(count, length);
      return Range{length - kept, kept};
    }
    case 2: {
      if (start > length) return Range{0, 0};
      const int64_t from = std::max<int64_t>(start, 0);
      return Range{from, std::min(count, length - from)};
    }
    default: return std::nullopt;
  }
}

}  // namespace

void UserSubstringAction::performAction(AttributedString& text) {
  const std::optional<Range> kept = keptRange(integerParam(QV9ParamKey::cmd), text.length(),
                                              integerParam(QV9ParamKey::count), integerParam(QV9ParamKey::start));
  if (!kept) return;
  const int64_t end = kept->location + kept->length;
  text.deleteCharacters({end, text.length() - end});
  text.deleteCharacters({0, kept->location});
}

}  // namespace qv
