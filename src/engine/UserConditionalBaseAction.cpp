/*
 * Runs one conditional pass: the subclass hook fills foundMatches_, the modifiers cut that list
 * down, and the children rewrite each range that remains. The list is shared by these steps and
 * holds the picked ranges until the next search, so the order of clearing, searching and modifying
 * matters.
 */
#include "engine/UserConditionalBaseAction.h"

#include "engine/QV9ParamKey.h"
#include "engine/QVMatchModifierOptions.h"
#include "helpers/MyUtil.h"
#include "platform/AttributedString.h"

namespace qv {

void UserConditionalBaseAction::performAction(AttributedString& text) {
  if (subActions().empty()) return;
  singleConditionalMatch(text, params());
}

void UserConditionalBaseAction::singleConditionalMatch(AttributedString& text,
                                                       const Parameters& params) {
  foundMatches_.clear();
  calculateConditional(text, params);
  // The modifiers come from the action's own parameters, even when the caller passed others for
  // the search.
  modifySelectionForText(text);
  // From the last range to the first, so a changed length never moves a range still to do.
  for (auto range = foundMatches_.rbegin(); range != foundMatches_.rend(); ++range) {
    if (range->length == 0) continue;
    // The children work on a copy, so if one throws, this range stays as it was while the ranges
    // after it are already replaced.
    AttributedString part = text.attributedSubstring(*range);
    performSubActions(part);
    text.replaceCharacters(*range, part);
  }
}

void UserConditionalBaseAction::calculateConditional(const AttributedString&, const Parameters&) {}

void UserConditionalBaseAction::modifySelectionForText(const AttributedString& text) {
  const Value* stored = rawParam(QV9ParamKey::resultModifierOptions);
  if (stored == nullptr) return;
  const QVMatchModifierOptions options(stored->dictionary() ? *stored->dictionary()
                                                            : Value::Dictionary());
  std::vector<Range> list = options.invertMatch
                                ? MyUtil::invertedRangeArray(foundMatches_, text.length())
                                : foundMatches_;
  // The list stays in text order; direction 1 only makes skip and limit count from its end.
  const bool fromEnd = options.direction == static_cast<int64_t>(QVResultsModifierDirectionType::FromEnd);
  const auto count = [&list] { return static_cast<int64_t>(list.size()); };
  if (options.skipMatches >= 1) {
    // Comparing with the count first keeps the iterator arithmetic below inside the list.
    if (options.skipMatches >= count()) {
      list.clear();
    } else if (fromEnd) {
      list.erase(list.end() - options.skipMatches, list.end());
    } else {
      list.erase(list.begin(), list.begin() + options.skipMatches);
    }
  }
  // Limiting follows skipping. With five matches, skip 1 and limit 2, the second and third stay;
  // counted from the end, the third and fourth. A limit below 1 means no limit.
  if (options.limitMatches >= 1 && options.limitMatches < count()) {
    if (fromEnd) {
      list.erase(list.begin(), list.end() - options.limitMatches);
    } else {
      list.erase(list.begin() + options.limitMatches, list.end());
    }
  }
  foundMatches_ = std::move(list);
}

}  // namespace qv
