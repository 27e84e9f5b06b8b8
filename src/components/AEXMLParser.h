// AEXMLParser reads one buffer of XML bytes into one document, on libxml2's event (SAX) parser.
//
// What a caller may rely on:
//  - Each element start adds a child (the name as written, or without prefix when namespaces are
//    processed; the attributes with entities resolved) to the element last started and not ended.
//  - Text reaches an element only while it is the element most recently started: a leaf gets all
//    its text, an element with children only the text before its first child; text after a child
//    is dropped. CDATA sections, comments and processing instructions add nothing. With
//    shouldTrimWhitespace, a leaf's value loses white space and line ends at both ends (a value of
//    blanks only becomes empty, not absent); an element with children keeps its text as it is.
//  - Safety: nothing is ever fetched over the network; external entities and external DTDs are
//    loaded (from local files) only with shouldResolveExternalEntities; libxml2's limits on nesting
//    depth, text size and entity expansion stay on. Malformed input fails with the parser's message
//    ("XML error at line L: ..."); the elements built before the failure stay.
// Cost: linear in the input. Not thread-safe for one document; distinct documents may be read on
// distinct threads.
#pragma once

#include <memory>
#include <string_view>

#include "components/AEXMLDocument.h"

namespace qv {

class AEXMLParser {
 public:
  AEXMLParser(std::shared_ptr<AEXMLDocument> document, std::string_view data);
  AEXMLParser(const AEXMLParser&) = delete;
  AEXMLParser& operator=(const AEXMLParser&) = delete;

  Result<void> parse();

 private:
  struct Events;
  friend struct Events;

  void startElement(String name, AEXMLElement::Attributes attributes);
  void characters(std::string_view utf8);
  void endElement();
  void storePendingValue();

  std::shared_ptr<AEXMLDocument> document_;
  std::string_view data_;
  AEXMLOptions::ParserSettings parserSettings_;
  std::shared_ptr<AEXMLElement> currentParent_;
  std::shared_ptr<AEXMLElement> currentElement_;
  String currentValue_;
  bool valuePending_ = false;  // currentValue_ holds text not yet stored in currentElement_
};

}  // namespace qv
