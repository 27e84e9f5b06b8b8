#include "actions/StringToHexAction.h"

#include "helpers/FoundationExtensions.h"
#include "platform/AttributedString.h"

namespace qv {

void StringToHexAction::performAction(AttributedString& text) {
  if (text.empty()) return;
  // Through the bytes, with the text let go before the digits are made: the digits take twice the
  // room of the bytes, four times in UTF-16, and the text, its bytes and its digits never exist at
  // once.
  const Attributes attributes = text.attributes(0);
  std::optional<std::string> bytes;
  {
    const AttributedString released = std::move(text);  // its characters go at the end of the block
    bytes = utf8Bytes(released.string());
  }
  text = AttributedString(bytes ? hexDigits(*bytes) : String(), attributes);
}

void HexToStringAction::performAction(AttributedString& text) {
  text.replaceCharacters(Range{0, text.length()}, hexDecoded(text.string()));
}

}  // namespace qv
