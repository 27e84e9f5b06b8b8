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
  const std::optional<size_t> length = utf8Length(text.string());
  if (!length) return;  // no UTF-8 form (a lone surrogate): the text stays as it was
  // The digits take twice the room of the bytes, four times in UTF-16; the text goes once its bytes
  // are in the digits' buffer, so the text and the digits never exist at once.
  const Attributes attributes = text.attributes(0);
  String hex = hexDigitsOfUtf8(*length, [&](unsigned char* bytes) {
    const AttributedString released = std::move(text);  // its characters go when the bytes are written
    writeUtf8(released.string(), bytes);
  });
  text = AttributedString(std::move(hex), attributes);
}

void HexToStringAction::performAction(AttributedString& text) {
  replaceUnlessFailed(text, hexDecoded(text.string()));
}

}  // namespace qv
