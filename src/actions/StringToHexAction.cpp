#include "actions/StringToHexAction.h"

#include "helpers/FoundationExtensions.h"
#include "platform/AttributedString.h"

namespace qv {

void StringToHexAction::performAction(AttributedString& text) {
  if (text.empty()) return;
  // A new text rather than a replacement: the digits would not fit the old buffer, and growing it
  // would hold the old characters, the digits and the grown buffer at once.
  text = AttributedString(hexEncoded(text.string()), text.attributes(0));
}

void HexToStringAction::performAction(AttributedString& text) {
  text.replaceCharacters(Range{0, text.length()}, hexDecoded(text.string()));
}

}  // namespace qv
