/*
 * Turns the matches of a find into ranges for the children: the handler first collects its matches
 * in the text, then gives the ranges of the wanted capture group.
 */
#include "actions/UserConditionalFindText.h"

#include "engine/FindReplaceHandler.h"
#include "engine/QV9ParamKey.h"
#include "helpers/KQDictionaryUtilities.h"
#include "platform/AttributedString.h"

namespace qv {

void UserConditionalFindText::calculateConditional(const AttributedString& text, const Parameters& params) {
  std::unique_ptr<FindReplaceHandler> handler = findReplaceHandlerForDictionary(params);
  if (handler == nullptr || !handler->calcAllMatchesInString(text.string())) return;
  for (Range range : handler->matchArrayForCapture(integerForKey(params, QV9ParamKey::captureGroup))) addRange(range);
}

}  // namespace qv
