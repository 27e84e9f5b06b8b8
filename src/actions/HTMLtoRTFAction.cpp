/*
 * Feeds the text to the HTML reader as UTF-8 and replaces it all with the result.
 */
#include "actions/HTMLtoRTFAction.h"

#include "platform/HtmlReader.h"

namespace qv {

void HTMLtoRTFAction::performAction(AttributedString& text) {
  std::optional<AttributedString> rendered = platform::HtmlReader::read(toUtf8(text.string()));
  if (rendered) text.replaceCharacters({0, text.length()}, *rendered);
}

}  // namespace qv
