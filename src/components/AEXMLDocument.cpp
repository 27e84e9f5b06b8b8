/*
 * Wraps an element tree in a document that adds the XML declaration and the reading of bytes. Both
 * read forms end in load, which empties the document and lets the parser fill it. Documents are
 * created through make, because child links and load need an object that a shared pointer already
 * owns.
 */
#include "components/AEXMLDocument.h"

#include <charconv>
#include <string>

#include "components/AEXMLParser.h"
#include "platform/TextConverter.h"

namespace qv {

// std::to_chars writes the shortest form, so a version of 1.0 comes out as "1" and gains ".0",
// while 1.1 already has its point and stays.
String AEXMLOptions::DocumentHeader::headerText() const {
  char digits[32];
  const auto [end, error] = std::to_chars(digits, digits + sizeof digits, version);
  std::string number(digits, error == std::errc() ? end : digits);
  if (number.find_first_not_of("-0123456789") == std::string::npos) number += ".0";
  return u"<?xml version=\"" + fromUtf8(number) + u"\" encoding=\"" + encoding + u"\" standalone=\"" + standalone +
         u"\"?>";
}

AEXMLDocument::AEXMLDocument(AEXMLOptions options)
    : AEXMLElement(u"AEXMLDocument", std::nullopt, {}), options_(std::move(options)) {}

std::shared_ptr<AEXMLDocument> AEXMLDocument::make(std::shared_ptr<AEXMLElement> root, AEXMLOptions options) {
  std::shared_ptr<AEXMLDocument> document(new AEXMLDocument(std::move(options)));
  if (root) document->addChild(std::move(root));
  return document;
}

Result<std::shared_ptr<AEXMLDocument>> AEXMLDocument::read(std::string_view bytes, AEXMLOptions options) {
  std::shared_ptr<AEXMLDocument> document = make(nullptr, std::move(options));
  // On failure the caller gets only the error; a partly built tree remains reachable only when
  // load is called directly on a document one holds.
  if (Result<void> loaded = document->load(bytes); !loaded) return loaded.error();
  return document;
}

Result<std::shared_ptr<AEXMLDocument>> AEXMLDocument::read(StringView text, const platform::TextEncoding& encoding,
                                                           AEXMLOptions options) {
  const Result<std::string> bytes = platform::TextConverter::encode(text, encoding);
  if (!bytes) return Error{"XML parsing failed: " + bytes.error().message};
  return read(*bytes, std::move(options));
}

// Never null. Without a child, each call builds a new "Error" element that is not attached to the
// document.
std::shared_ptr<AEXMLElement> AEXMLDocument::root() const {
  if (!children().empty()) return children().front();
  std::shared_ptr<AEXMLElement> missing = AEXMLElement::make(u"Error");
  missing->setError(AEXMLError::rootElementMissing);
  return missing;
}

// The old children go before parsing starts, so a failed load does not bring them back.
Result<void> AEXMLDocument::load(std::string_view bytes) {
  removeAllChildren();
  return AEXMLParser(std::static_pointer_cast<AEXMLDocument>(shared_from_this()), bytes).parse();
}

String AEXMLDocument::xmlText() const { return options_.documentHeader.headerText() + u"\n" + root()->xmlText(); }

}  // namespace qv
