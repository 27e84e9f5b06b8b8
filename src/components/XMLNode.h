// XMLNode is a small XML node model: an element (a name, attribute nodes in the order they were
// added, and child nodes), a text node or an attribute node (a name and a value). Nodes are values:
// copying one copies its subtree.
#pragma once

#include <vector>

#include "platform/String.h"

namespace qv {

class XMLNode {
 public:
  enum class Kind { Element, Text, Attribute };

  static XMLNode element(String name) { return XMLNode(Kind::Element, std::move(name), {}); }
  static XMLNode text(String text) { return XMLNode(Kind::Text, {}, std::move(text)); }
  static XMLNode attribute(String name, String value) { return XMLNode(Kind::Attribute, std::move(name), std::move(value)); }

  Kind kind() const { return kind_; }
  bool isElement() const { return kind_ == Kind::Element; }
  const String& name() const { return name_; }
  void setName(String name) { name_ = std::move(name); }

  const std::vector<XMLNode>& children() const { return children_; }
  void addChild(XMLNode child) { children_.push_back(std::move(child)); }
  const std::vector<XMLNode>& attributes() const { return attributes_; }
  // Replaces an attribute of the same name.
  void addAttribute(XMLNode attribute);
  const XMLNode* attributeForName(StringView name) const;

  // A text node's text, an attribute's value, an element's descendant texts joined in order.
  String stringValue() const;

 private:
  XMLNode(Kind kind, String name, String value) : kind_(kind), name_(std::move(name)), value_(std::move(value)) {}
  void appendText(String& text) const;

  Kind kind_;
  String name_;
  String value_;
  std::vector<XMLNode> attributes_;
  std::vector<XMLNode> children_;
};

}  // namespace qv
