#include "actions/StringToHexAction.h"

#include "helpers/FoundationExtensions.h"
#include "platform/AttributedString.h"

namespace qv {
namespace {

// Both conversions answer the empty string exactly when they fail (or the text is empty).
void replaceUnlessFailed(AttributedString& text, const String& converted) {
  if (!converted.empty()) text.replaceCharacters(Range{0, text.length()}, converted);
}

}  // namespace

void StringToHexAction::performAction(AttributedString& text) {
  replaceUnlessFailed(text, hexEncoded(text.string()));
}

void HexToStringAction::performAction(AttributedString& text) {
  replaceUnlessFailed(text, hexDecoded(text.string()));
}

}  // namespace qv
