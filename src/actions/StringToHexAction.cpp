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
  if (text.empty()) return;
  // Through the bytes, with the text let go before the digits are made: the digits take twice the
  // room of the bytes, four times in UTF-16, and the text, its bytes and its digits never exist at
  // once.
  const Attributes attributes = text.attributes(0);
  std::optional<std::string> bytes;
  {
    AttributedString released = std::move(text);  // its characters go at the end of the block
    bytes = utf8Bytes(released.string());
    if (!bytes) {
      text = std::move(released);  // no UTF-8 form (a lone surrogate): the text stays as it was
      return;
    }
  }
  text = AttributedString(hexDigits(*bytes), attributes);
}

void HexToStringAction::performAction(AttributedString& text) {
  replaceUnlessFailed(text, hexDecoded(text.string()));
}

}  // namespace qv
