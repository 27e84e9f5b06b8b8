// Links in attributed strings: finding the addresses written in a text and making them links,
// listing and removing the links a text carries. A link is the attribute "NSLink", whose value is a
// Url (an address) or a String (a link given as text).
//
// Link detection is our own stand-in for the platform's data detector: it recognises addresses
// that start with a scheme ("http://", "https://", "ftp://", "file://", "mailto:"), addresses that
// start with "www." (linked as "http://" + the address) and mail addresses (linked as "mailto:" +
// the address). Characters that end a sentence (".", ",", ";", ":", "!", "?", quotes, and a closing
// bracket without its opening one) are not part of an address at its end. The address is linked as
// written: escapes such as "%20" stay in the link.
//
// Cost: each operation is one pass over the text (detection is one regular-expression search).
#pragma once

#include <optional>
#include <vector>

#include "platform/AttributedString.h"

namespace qv {

// The link values of every attribute run that carries one, in text order: a link over several runs
// (with different other attributes) is listed once per run. Empty for a text without links.
std::vector<AttributeValue> kq_extractedURLs(const AttributedString& text);
// The address a link value stands for: a Url's absolute string, or the text of a link given as
// text; nothing for any other value.
std::optional<String> kq_linkAddress(const AttributeValue& link);
// The range of every run of the link attribute that carries a link, in text order; neighbouring
// characters with the same link make one range.
std::vector<Range> kq_rangesOfURLs(const AttributedString& text);

// An address the detector finds: where it stands and the address it links to.
struct DetectedLink {
  Range range;
  String address;
};
// The addresses the detector finds in `text`, in text order, not overlapping.
std::vector<DetectedLink> kq_detectedLinks(StringView text);

// Sets the link attribute, with the detected address as a Url, over every address the detector
// finds. The characters and the other attributes do not change.
void kq_createHyperlinks(AttributedString& text);
// Removes the link attribute from the whole text.
void kq_removeHyperlinks(AttributedString& text);

}  // namespace qv
