#include "actions/ExtractHyperlinks.h"

#include <variant>

#include "helpers/KQAttributedStringLinks.h"

namespace qv {

namespace {

// The address of a link value: a Url's absolute string, or the text of a link given as text.
String linkText(const AttributeValue& link) {
  if (const auto* url = std::get_if<Url>(&link)) return url->absoluteString;
  if (const auto* text = std::get_if<String>(&link)) return *text;
  return {};
}

}  // namespace

void ExtractHyperlinks::performAction(AttributedString& text) {
  kq_createHyperlinks(text);
  String list;
  for (const AttributeValue& link : kq_extractedURLs(text)) {
    list += linkText(link);
    list += u'\n';
  }
  if (appending_) {
    text.replaceCharacters(Range{text.length(), 0}, u"\n-------\n" + list);
  } else {
    text.replaceCharacters(Range{0, text.length()}, list);
  }
}

}  // namespace qv
