// A small XML form of property-list values, written as XMLNode trees and read back from them. The
// form is lossy by design; what a dictionary keeps through xmlElement and dictionaryWithXML:
//  - texts come back equal;
//  - numbers come back as whole numbers (2.75 as 2, true as 1);
//  - arrays come back holding only their dictionary entries;
//  - nested dictionaries come back as the text of their whole subtree; data and dates as "".
//
// Written forms: a text or a number is a text node (numbers in decimal, booleans as 1 and 0); data
// and dates are the empty elements "data" and "date" with type="data" / type="date"; an array is an
// "array" element with type="array" and one child per entry; a dictionary is a "dictionary" element
// with one child per key, in key order: an array entry is the array's element named after the key, a
// number an element named after the key with type="num" holding the number's text, anything else an
// element named after the key holding the value's own form. Keys become names unchecked. A value
// without a form (none, a keyed-archive UID) is written as an empty text.
//
// Reading never fails: missing pieces give empty texts, zero or skipped keys. Children that are not
// elements are passed over.
#pragma once

#include <cstdint>

#include "components/XMLNode.h"
#include "platform/Value.h"

namespace qv {

XMLNode xmlElement(const Value& value);

// Each element child by its name: type "num" gives its integerValue, "array" its arrayWithXML, any
// other type skips the key, no type its stringValue as text. A later child of one name wins.
Value::Dictionary dictionaryWithXML(const XMLNode& element);
// The dictionaryWithXML of every child named "dictionary", in order; other children are ignored.
Value::Array arrayWithXML(const XMLNode& element);

XMLNode attributeWithName(String name, int64_t integerValue);
XMLNode elementWithName(String name, int64_t integerValue);
// The node's text read leniently (leading white space, a sign, digits up to the first other
// character; 0 without digits; clamped to the 64-bit range), and as a yes/true/non-zero flag.
int64_t integerValue(const XMLNode& node);
bool boolValue(const XMLNode& node);

// The last child element of the name, or a new element of that name that belongs to no tree.
XMLNode oneElementForName(const XMLNode& element, StringView name);

}  // namespace qv
