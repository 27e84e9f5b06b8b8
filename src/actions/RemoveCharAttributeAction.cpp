/*
 * Translates the tag into an attribute key, lets the attribute condition find the matching runs,
 * then removes the key from each.
 */
#include "actions/RemoveCharAttributeAction.h"

#include "actions/QVAttributeTagMap.h"
#include "actions/UserConditionalFindAttribute.h"
#include "engine/QV9ParamKey.h"
#include "platform/AttributedString.h"

namespace qv {
namespace {

// The attribute condition's search alone, without running children.
class AttributeRuns : public UserConditionalFindAttribute {
 public:
  using UserConditionalFindAttribute::UserConditionalFindAttribute;
  const std::vector<Range>& search(const AttributedString& text) {
    // Must run before foundMatches, which hands out what this search gathered.
    calculateConditional(text, params());
    return foundMatches();
  }
};

}  // namespace

void RemoveCharAttributeAction::performAction(AttributedString& text) {
  const std::optional<String> key = QVAttributeTagMap::convertTag(integerParam(QV9ParamKey::attributeTag));
  if (!key) return;
  AttributeRuns condition(params());
  // Removing an attribute moves no characters, so the ranges still to come stay valid.
  for (const Range& range : condition.search(text)) text.removeAttribute(*key, range);
}

}  // namespace qv
