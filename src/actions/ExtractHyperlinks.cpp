/*
 * Collects the whole list before editing the text, so the links are read while their runs are
 * still in place.
 */
#include "actions/ExtractHyperlinks.h"

#include <variant>

#include "helpers/KQAttributedStringLinks.h"

namespace qv {

void ExtractHyperlinks::performAction(AttributedString& text) {
  kq_createHyperlinks(text);
  String list;
  for (const AttributeValue& link : kq_extractedURLs(text)) {
    list += kq_linkAddress(link).value_or(String());
    list += u'\n';
  }
  if (appending_) {
    text.replaceCharacters(Range{text.length(), 0}, u"\n-------\n" + list);
  } else {
    // Without links the list is empty, and this empties the text.
    text.replaceCharacters(Range{0, text.length()}, list);
  }
}

}  // namespace qv
