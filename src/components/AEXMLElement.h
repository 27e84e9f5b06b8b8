// AEXMLElement is one element of an in-memory XML tree: a name, an optional text value (absent and
// empty differ), attributes, the children it owns in order, and a link to the parent it was last
// added to (which does not keep the parent alive). Elements are shared by reference; make one with
// make(). Texts are compared by canonical equivalence everywhere (a precomposed letter equals its
// decomposed form), and attribute keys are ordered by their decomposed Unicode scalar values.
//
// Lookups never fail: childNamed answers a stand-alone element carrying `error` elementNotFound when
// no child has the name, and lookups on it find nothing again. Sibling queries answer nothing for
// an element without parent; typed readings answer nothing for a value of another shape.
//
// xmlText renders the subtree: tab indentation from the ancestor count (minus one), attributes sorted
// by key, values escaped ("&" first, then < > ' "), " />" for an element with neither value nor
// children, and a leaf's value (possibly empty) between its tags; an element with children does not
// render its own value. compactXmlText drops every line feed and tab, spacedXmlText turns tabs into
// four spaces, inside values too.
//
// Not thread-safe. A tree must not contain itself (adding an ancestor as a child is a caller fault).
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "platform/String.h"

namespace qv {

enum class AEXMLError : uint8_t {
  elementNotFound = 0,     // a child lookup found no child of the name
  rootElementMissing = 1,  // a document without child was asked for its root
  parsingFailed = 2,       // reading failed without a parser error, or the text could not be encoded
};

// Orders texts by the Unicode scalar values of their canonical decompositions, so that canonically
// equivalent texts are one key.
struct CanonicalOrder {
  bool operator()(StringView a, StringView b) const;
  using is_transparent = void;
};

bool canonicallyEqual(StringView a, StringView b);

class AEXMLElement : public std::enable_shared_from_this<AEXMLElement> {
 public:
  using Attributes = std::map<String, String, CanonicalOrder>;
  using Elements = std::vector<std::shared_ptr<AEXMLElement>>;
  using Predicate = std::function<bool(const AEXMLElement&)>;

  static std::shared_ptr<AEXMLElement> make(String name, std::optional<String> value = std::nullopt,
                                            Attributes attributes = {});
  virtual ~AEXMLElement() = default;
  AEXMLElement(const AEXMLElement&) = delete;
  AEXMLElement& operator=(const AEXMLElement&) = delete;

  // Empty when the element was never added to a parent or the parent is gone.
  std::shared_ptr<AEXMLElement> parent() const { return parent_.lock(); }
  const Elements& children() const { return children_; }
  const String& name() const { return name_; }
  void setName(String name) { name_ = std::move(name); }
  const std::optional<String>& value() const { return value_; }
  void setValue(std::optional<String> value) { value_ = std::move(value); }
  const Attributes& attributes() const { return attributes_; }
  Attributes& attributes() { return attributes_; }
  void setAttributes(Attributes attributes) { attributes_ = std::move(attributes); }
  std::optional<AEXMLError> error() const { return error_; }
  void setError(std::optional<AEXMLError> error) { error_ = error; }

  // The value, or the empty text when it is absent.
  String valueString() const;
  // Exactly "true" or "false".
  std::optional<bool> valueBool() const;
  // The whole text as a base-10 integer with an optional sign, within the 64-bit range.
  std::optional<int64_t> valueInt() const;
  // The whole text as strtod reads it in the C locale (hexadecimal, exponents, inf and nan included);
  // nothing for an empty text or one that starts with white space.
  std::optional<double> valueDouble() const;

  // The first child of the name, or a new stand-alone element with error elementNotFound.
  std::shared_ptr<AEXMLElement> childNamed(StringView name) const;
  // The parent's children of this element's name, in order, this element included.
  std::optional<Elements> sameNameSiblings() const;
  std::shared_ptr<AEXMLElement> firstSameName() const;  // null when there is none
  std::shared_ptr<AEXMLElement> lastSameName() const;   // null when there is none
  int64_t sameNameCount() const;
  std::optional<Elements> sameNameSiblingsWithValue(StringView value) const;
  // Those siblings whose attributes hold every key (an empty list keeps all).
  std::optional<Elements> sameNameSiblingsWithAttributeKeys(const std::vector<String>& keys) const;
  // Those siblings whose attributes hold every given key with exactly the given value.
  std::optional<Elements> sameNameSiblingsWithAttributes(const Attributes& attributes) const;

  // Descendants (not this element) in depth-first pre-order.
  Elements descendantsMatching(const Predicate& predicate) const;
  std::shared_ptr<AEXMLElement> firstDescendantMatching(const Predicate& predicate) const;
  bool hasDescendantMatching(const Predicate& predicate) const { return firstDescendantMatching(predicate) != nullptr; }

  // Appends `child` and links it to this parent. A child of another element stays in that one's
  // children too; its parent link then names this element.
  std::shared_ptr<AEXMLElement> addChild(std::shared_ptr<AEXMLElement> child);
  std::shared_ptr<AEXMLElement> addChild(String name, std::optional<String> value = std::nullopt,
                                         Attributes attributes = {});
  Elements addChildren(Elements children);
  // Takes this element (by identity) out of its parent's children; its own parent link stays.
  void removeFromParent();

  virtual String xmlText() const;
  String compactXmlText() const;
  String spacedXmlText() const;
  int64_t ancestorCount() const;
  static String tabIndent(int64_t depth);

 protected:
  AEXMLElement(String name, std::optional<String> value, Attributes attributes);
  // Renders this element and its subtree.
  void appendXmlText(String& text) const;
  void removeAllChildren() { children_.clear(); }

 private:
  std::weak_ptr<AEXMLElement> parent_;
  Elements children_;
  String name_;
  std::optional<String> value_;
  Attributes attributes_;
  std::optional<AEXMLError> error_;
};

}  // namespace qv
