/*
 * Works out the range to keep from the unchanged text, then deletes what lies around it, so the
 * kept characters are not rewritten.
 */
#include "actions/UserSubstringAction.h"

#include <algorithm>
#include <optional>

#include "engine/QV9ParamKey.h"
#include "platform/AttributedString.h"
#include "platform/TextBreaks.h"

namespace qv {
namespace {

std::optional<Range> keptRange(int64_t cmd, StringView text, int64_t count, int64_t start) {
  const int64_t length = static_cast<int64_t>(text.size());
  switch (cmd) {
    case 0: return Range{0, platform::positionAfterGraphemeClusters(text, 0, count)};
    case 1: {
      const int64_t from = platform::positionBeforeGraphemeClusters(text, length, count);
      return Range{from, length - from};
    }
    case 2: {
      // A start past the end reaches the end, where nothing is left to keep.
      const int64_t from = platform::positionAfterGraphemeClusters(text, 0, std::max<int64_t>(start, 0));
      // Both positions count from the start of the text, so their difference is the length:
      // "abcdef" with start 2 and count 3 gives 5 - 2 = 3.
      return Range{from, platform::positionAfterGraphemeClusters(text, from, count) - from};
    }
    default: return std::nullopt;
  }
}

}  // namespace

void UserSubstringAction::performAction(AttributedString& text) {
  const std::optional<Range> kept = keptRange(integerParam(QV9ParamKey::cmd), text.string(),
                                              integerParam(QV9ParamKey::count), integerParam(QV9ParamKey::start));
  if (!kept) return;
  const int64_t end = kept->location + kept->length;
  // The tail goes first, because deleting the head would shift `end`. With 2 to 5 kept in
  // "abcdef", "f" goes, then "ab", leaving "cde".
  text.deleteCharacters({end, text.length() - end});
  text.deleteCharacters({0, kept->location});
}

}  // namespace qv
