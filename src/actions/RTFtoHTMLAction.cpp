/*
 * Writes the styled text out as HTML first, then swaps that markup in for the whole range.
 */
#include "actions/RTFtoHTMLAction.h"

#include "platform/HtmlWriter.h"

namespace qv {

void RTFtoHTMLAction::performAction(AttributedString& text) {
  text.replaceCharacters({0, text.length()}, AttributedString(fromUtf8(platform::HtmlWriter::write(text))));
}

}  // namespace qv
