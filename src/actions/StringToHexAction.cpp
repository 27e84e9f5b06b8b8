#include "actions/StringToHexAction.h"

#include "helpers/FoundationExtensions.h"
#include "platform/AttributedString.h"

namespace qv {

void StringToHexAction::performAction(AttributedString& text) {
  text.replaceCharacters(Range{0, text.length()}, hexEncoded(text.string()));
}

void HexToStringAction::performAction(AttributedString& text) {
  text.replaceCharacters(Range{0, text.length()}, hexDecoded(text.string()));
}

}  // namespace qv
