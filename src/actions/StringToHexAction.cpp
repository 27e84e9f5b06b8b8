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
  // The digits take twice the room of the bytes, four times in UTF-16. Their buffer is reserved up
  // front (its pages are touched only when filled), holds the bytes while the text still exists and
  // then, with the text let go, their digits: the text and the digits never exist at once.
  const Attributes attributes = text.attributes(0);
  String hex;
  hex.reserve(2 * *length);
  {
    AttributedString released = std::move(text);  // its characters go at the end of the block
    hex.resize((*length + 1) / 2);
    writeUtf8(released.string(), reinterpret_cast<unsigned char*>(hex.data()));
  }
  hex.resize(2 * *length);  // within the reserved room: the bytes stay where they are
  spreadIntoHexDigits(hex);
  text = AttributedString(std::move(hex), attributes);
}

void HexToStringAction::performAction(AttributedString& text) {
  replaceUnlessFailed(text, hexDecoded(text.string()));
}

}  // namespace qv
