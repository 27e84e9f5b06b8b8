/*
 * Looks up and replaces attributes by exact name with a linear search, and gathers the text of a
 * subtree by depth-first recursion.
 */
#include "components/XMLNode.h"

#include <algorithm>

namespace qv {

void XMLNode::addAttribute(XMLNode attribute) {
  const auto same = std::find_if(attributes_.begin(), attributes_.end(),
                                 [&](const XMLNode& existing) { return existing.name_ == attribute.name_; });
  if (same != attributes_.end()) {
    *same = std::move(attribute);
  } else {
    // A new name goes last, while a replaced attribute keeps its place. Growing the vector
    // invalidates pointers that attributeForName returned earlier.
    attributes_.push_back(std::move(attribute));
  }
}

const XMLNode* XMLNode::attributeForName(StringView name) const {
  for (const XMLNode& attribute : attributes_) {
    if (attribute.name_ == name) return &attribute;
  }
  return nullptr;
}

String XMLNode::stringValue() const {
  if (kind_ != Kind::Element) return value_;
  String text;
  appendText(text);
  return text;
}

void XMLNode::appendText(String& text) const {
  if (kind_ == Kind::Text) {
    text += value_;
    return;
  }
  // Attributes are not visited: "x", a child element holding "y", then "z" give "xyz".
  for (const XMLNode& child : children_) child.appendText(text);
}

}  // namespace qv
