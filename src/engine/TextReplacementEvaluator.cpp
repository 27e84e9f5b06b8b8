/*
 * Expands a replacement template through a delegate holding a copy of the list; a group index
 * outside the list, negative ones included, gives empty text.
 */
#include "engine/TextReplacementEvaluator.h"

namespace qv {

StringView TextReplacementHelper::capturedValue(int64_t n) const {
  if (n < 0 || n >= static_cast<int64_t>(captureList.size())) return {};
  return captureList[static_cast<size_t>(n)];
}

String TextReplacementEvaluator::resultFrom(StringView templateString, const std::vector<String>& list) {
  TextReplacementHelper helper;
  helper.captureList = list;
  return ReplacementStringProcessor(String(templateString), &helper).replacementWithSubstitutions();
}

}  // namespace qv
