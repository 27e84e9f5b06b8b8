/*
 * Links addresses first, then has a regex action find each escape and a callback decode it.
 */
#include "actions/RemoveMimeEncodingAction.h"

#include "engine/RegexAction.h"
#include "helpers/KQAttributedStringLinks.h"

namespace qv {

void RemoveMimeEncodingAction::performAction(AttributedString& text) {
  kq_createHyperlinks(text);
  const std::shared_ptr<RegexAction> decode = RegexAction::actionWithRegex(uR"([%=][0-9A-Fa-f]{2})", u"$0");
  // Without the callback, the template $0 would put each escape back unchanged.
  decode->setupTransformMimeCallback();
  decode->performAction(text);
}

}  // namespace qv
