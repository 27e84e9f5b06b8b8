/*
 * Writes property-list values as XML trees and reads such trees back. Writing recurses through
 * xmlElement, with dictionaryEntry choosing the name and type attribute of each key's element.
 * Reading relies on those marks: dictionaryWithXML picks a conversion by the type attribute, and
 * it and arrayWithXML call each other for arrays of dictionaries.
 */
#include "components/KQXmlExtensions.h"

#include <string>

#include "platform/StringNumbers.h"

namespace qv {
namespace {

XMLNode typedElement(String name, StringView type) {
  XMLNode element = XMLNode::element(std::move(name));
  element.addAttribute(XMLNode::attribute(u"type", String(type)));
  return element;
}

XMLNode dictionaryEntry(const String& key, const Value& value) {
  if (value.isArray()) {
    // The array element is renamed, not wrapped, so its entries stay direct children of the key's
    // element, where arrayWithXML looks for them, and its type attribute marks the key as an
    // array.
    XMLNode array = xmlElement(value);
    array.setName(key);
    return array;
  }
  // Booleans share the "num" mark. Data and dates carry their type on the inner element only, so
  // the key's own element has none and reads back as text.
  XMLNode entry = value.isNumber() || value.isBool() ? typedElement(key, u"num") : XMLNode::element(key);
  entry.addChild(xmlElement(value));
  return entry;
}

}  // namespace

XMLNode xmlElement(const Value& value) {
  switch (value.kind()) {
    case Value::Kind::String:
      return XMLNode::text(*value.string());
    case Value::Kind::Integer:
    case Value::Kind::Unsigned:
    case Value::Kind::Real:
    case Value::Kind::Decimal:
    case Value::Kind::Bool:
      return XMLNode::text(value.stringValue());
    case Value::Kind::Data:
      return typedElement(u"data", u"data");
    case Value::Kind::Date:
      return typedElement(u"date", u"date");
    case Value::Kind::Array: {
      XMLNode array = XMLNode::element(u"array");
      // Scalar entries become bare text nodes, with no element of their own to mark where one
      // ends.
      for (const Value& entry : *value.array()) array.addChild(xmlElement(entry));
      array.addAttribute(XMLNode::attribute(u"type", u"array"));
      return array;
    }
    case Value::Kind::Dictionary: {
      XMLNode dictionary = XMLNode::element(u"dictionary");
      for (const auto& [key, entry] : *value.dictionary()) dictionary.addChild(dictionaryEntry(key, entry));
      return dictionary;
    }
    case Value::Kind::None:
    case Value::Kind::Uid:
      break;
  }
  return XMLNode::text({});
}

Value::Dictionary dictionaryWithXML(const XMLNode& element) {
  Value::Dictionary dictionary;
  for (const XMLNode& child : element.children()) {
    if (!child.isElement()) continue;
    const XMLNode* type = child.attributeForName(u"type");
    if (type == nullptr) {
      dictionary.insert_or_assign(child.name(), Value(child.stringValue()));
    } else if (type->stringValue() == u"num") {
      // The text is read up to its first non-digit, so "2.75" gives 2.
      dictionary.insert_or_assign(child.name(), Value(integerValue(child)));
    } else if (type->stringValue() == u"array") {
      dictionary.insert_or_assign(child.name(), Value(arrayWithXML(child)));
    }
  }
  return dictionary;
}

Value::Array arrayWithXML(const XMLNode& element) {
  Value::Array array;
  for (const XMLNode& child : element.children()) {
    // Selection is by name, not by type attribute, so text nodes and nested "array" elements are
    // dropped.
    if (child.isElement() && child.name() == u"dictionary") array.emplace_back(dictionaryWithXML(child));
  }
  return array;
}

XMLNode attributeWithName(String name, int64_t integerValue) {
  return XMLNode::attribute(std::move(name), fromUtf8(std::to_string(integerValue)));
}

XMLNode elementWithName(String name, int64_t integerValue) {
  XMLNode element = XMLNode::element(std::move(name));
  element.addChild(XMLNode::text(fromUtf8(std::to_string(integerValue))));
  return element;
}

// The explicit StringView selects the overload that parses text instead of this one.
int64_t integerValue(const XMLNode& node) { return integerValue(StringView(node.stringValue())); }
bool boolValue(const XMLNode& node) { return boolValue(StringView(node.stringValue())); }

XMLNode oneElementForName(const XMLNode& element, StringView name) {
  // Searching from the back finds the last match first, which agrees with dictionaryWithXML, where
  // a later child replaces an earlier one.
  for (auto child = element.children().rbegin(); child != element.children().rend(); ++child) {
    if (child->isElement() && child->name() == name) return *child;
  }
  return XMLNode::element(String(name));
}

}  // namespace qv
