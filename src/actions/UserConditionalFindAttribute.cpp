/*
 * Walks the text from one run of the attribute to the next and reports the selected runs through
 * `addRange`; the text itself is only read.
 */
#include "actions/UserConditionalFindAttribute.h"

#include <algorithm>

#include "actions/QVAttributeTagMap.h"
#include "engine/QV9ParamKey.h"
#include "helpers/KQDictionaryUtilities.h"
#include "platform/AttributedString.h"

namespace qv {

void UserConditionalFindAttribute::calculateConditional(const AttributedString& text, const Parameters& params) {
  const int64_t raw = integerForKey(params, QV9ParamKey::attributeTag);
  const std::optional<QVAttributeTag> tag = attributeTag(raw);
  const std::optional<String> key = QVAttributeTagMap::convertTag(raw);
  if (!tag || !key) return;
  const Range whole{0, text.length()};
  for (int64_t index = 0; index < text.length();) {
    Range run;
    const AttributeValue* value = text.attribute(*key, index, &run, whole);
    // Moves on by at least one unit, so an empty run cannot stall the loop.
    index = run.location + std::max<int64_t>(run.length, 1);
    if (run.length > 0 && QVAttributeTagMap::selects(*tag, value)) addRange(run);
  }
}

}  // namespace qv
