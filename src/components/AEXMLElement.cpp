/*
 * Implements an XML element tree: lookups among children, siblings and descendants, typed readings
 * of values, and output as indented text. A parent owns its children through shared pointers, and
 * a child refers back through a weak one, so sibling queries and indentation depend on the parent
 * still being alive. Names and values are compared by canonical equivalence, so composed and
 * decomposed spellings match. The three text forms start from xmlText, which walks the tree
 * recursively.
 */
#include "components/AEXMLElement.h"

#include <locale.h>
#include <stdlib.h>

#include <algorithm>
#include <string>

#include "components/WholeNumber.h"
#include "platform/CaseMapping.h"
#include "platform/MarkupEscaping.h"

namespace qv {
namespace {

using platform::NormalizationForm;

// UTF-16 units rotated so that comparing them orders by scalar value (surrogates after U+FFFF).
char16_t scalarOrderKey(char16_t unit) {
  // Moves U+E000 to U+FFFF down to 0xD800 to 0xF7FF and surrogates up to 0xF800 to 0xFFFF. U+FF5E
  // thus gets 0xF75E and sorts before U+1F600, whose first unit 0xD83D gets 0xF83D; plain unit
  // order would reverse them.
  if (unit >= 0xE000) return static_cast<char16_t>(unit - 0x800);
  if (unit >= 0xD800) return static_cast<char16_t>(unit + 0x2000);
  return unit;
}

bool scalarLess(StringView a, StringView b) {
  return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(),
                                      [](char16_t x, char16_t y) { return scalarOrderKey(x) < scalarOrderKey(y); });
}

// The text itself when it is decomposed already (the common case, with no copy), else its
// decomposition, kept in `storage`.
StringView decomposed(StringView text, String& storage) {
  if (platform::isNormalized(text, NormalizationForm::NFD)) return text;
  storage = platform::normalized(text, NormalizationForm::NFD);
  return storage;
}

// Created once and kept for the life of the process. Number parsing uses it so that the decimal
// separator is a point whatever locale the process has set.
locale_t cLocale() {
  static const locale_t locale = newlocale(LC_ALL_MASK, "C", nullptr);
  return locale;
}

}  // namespace

// Makes canonically equal texts equivalent: U+00E9 and "e" followed by U+0301 are neither less
// than the other. This has to agree with canonicallyEqual, or ordered lookups and direct
// comparisons would disagree about the same name.
bool CanonicalOrder::operator()(StringView a, StringView b) const {
  String aStorage, bStorage;
  return scalarLess(decomposed(a, aStorage), decomposed(b, bStorage));
}

bool canonicallyEqual(StringView a, StringView b) {
  if (a == b) return true;
  // The views may point into these strings, so both must live until the comparison is done.
  String aStorage, bStorage;
  return decomposed(a, aStorage) == decomposed(b, bStorage);
}

std::shared_ptr<AEXMLElement> AEXMLElement::make(String name, std::optional<String> value, Attributes attributes) {
  return std::shared_ptr<AEXMLElement>(new AEXMLElement(std::move(name), std::move(value), std::move(attributes)));
}

AEXMLElement::AEXMLElement(String name, std::optional<String> value, Attributes attributes)
    : name_(std::move(name)), value_(std::move(value)), attributes_(std::move(attributes)) {}

String AEXMLElement::valueString() const { return value_.value_or(String()); }

// Accepts the two exact lowercase words only; "True", "1" and an absent value give nothing.
std::optional<bool> AEXMLElement::valueBool() const {
  if (value_ == u"true") return true;
  if (value_ == u"false") return false;
  return std::nullopt;
}

std::optional<int64_t> AEXMLElement::valueInt() const { return wholeDecimalInteger(toUtf8(valueString())); }

std::optional<double> AEXMLElement::valueDouble() const {
  const String text = valueString();
  // strtod skips leading white space by itself, so that is refused here; trailing characters are
  // caught below by the end pointer. "1.5" therefore reads as 1.5, while " 1.5" and "1.5 " give
  // nothing.
  if (text.empty() || std::u16string_view(u" \t\n\v\f\r").find(text.front()) != StringView::npos) return std::nullopt;
  const std::string ascii = toUtf8(text);
  char* end = nullptr;
  const double value = strtod_l(ascii.c_str(), &end, cLocale());
  if (end != ascii.c_str() + ascii.size()) return std::nullopt;  // a NUL inside stops it short as well
  return value;
}

// Never null: a miss answers a new element with the requested name and elementNotFound. Chained
// lookups can therefore run on past a missing level, but the new element has no parent, so changes
// to it do not reach the tree.
std::shared_ptr<AEXMLElement> AEXMLElement::childNamed(StringView name) const {
  for (const auto& child : children_) {
    if (canonicallyEqual(child->name_, name)) return child;
  }
  std::shared_ptr<AEXMLElement> missing = make(String(name));
  missing->error_ = AEXMLError::elementNotFound;
  return missing;
}

// Nothing means there is no living parent, which differs from an empty list. The result keeps the
// order of the parent's children and includes this element while the parent holds it.
std::optional<AEXMLElement::Elements> AEXMLElement::sameNameSiblings() const {
  const std::shared_ptr<AEXMLElement> parent = parent_.lock();
  if (!parent) return std::nullopt;
  Elements siblings;
  for (const auto& child : parent->children_) {
    if (canonicallyEqual(child->name_, name_)) siblings.push_back(child);
  }
  return siblings;
}

std::shared_ptr<AEXMLElement> AEXMLElement::firstSameName() const {
  const std::optional<Elements> siblings = sameNameSiblings();
  return siblings && !siblings->empty() ? siblings->front() : nullptr;
}

std::shared_ptr<AEXMLElement> AEXMLElement::lastSameName() const {
  const std::optional<Elements> siblings = sameNameSiblings();
  return siblings && !siblings->empty() ? siblings->back() : nullptr;
}

int64_t AEXMLElement::sameNameCount() const {
  const std::optional<Elements> siblings = sameNameSiblings();
  return siblings ? static_cast<int64_t>(siblings->size()) : 0;
}

std::optional<AEXMLElement::Elements> AEXMLElement::sameNameSiblingsWithValue(StringView value) const {
  std::optional<Elements> siblings = sameNameSiblings();
  if (siblings) {
    std::erase_if(*siblings, [&](const auto& sibling) {
      // A sibling without a value never matches, not even when the wanted value is empty.
      return !sibling->value_ || !canonicallyEqual(*sibling->value_, value);
    });
  }
  return siblings;
}

std::optional<AEXMLElement::Elements> AEXMLElement::sameNameSiblingsWithAttributeKeys(
    const std::vector<String>& keys) const {
  std::optional<Elements> siblings = sameNameSiblings();
  if (siblings) {
    std::erase_if(*siblings, [&](const auto& sibling) {
      // With no keys the condition holds for each sibling, so the full list is kept.
      return !std::all_of(keys.begin(), keys.end(), [&](const String& key) { return sibling->attributes_.contains(key); });
    });
  }
  return siblings;
}

std::optional<AEXMLElement::Elements> AEXMLElement::sameNameSiblingsWithAttributes(const Attributes& attributes) const {
  std::vector<String> keys;
  for (const auto& [key, value] : attributes) keys.push_back(key);
  std::optional<Elements> siblings = sameNameSiblingsWithAttributeKeys(keys);
  if (siblings) {
    std::erase_if(*siblings, [&](const auto& sibling) {
      return !std::all_of(attributes.begin(), attributes.end(), [&](const auto& wanted) {
        // The key filter above left only siblings that have each wanted key, so find cannot return
        // the end iterator here. Dropping that step would make this dereference invalid.
        return canonicallyEqual(sibling->attributes_.find(wanted.first)->second, wanted.second);
      });
    });
  }
  return siblings;
}

// Goes depth first and puts a match before the matches inside it: for children a and c, with b
// inside a, the order is a, b, c. The element itself is not tested.
AEXMLElement::Elements AEXMLElement::descendantsMatching(const Predicate& predicate) const {
  Elements matches;
  for (const auto& child : children_) {
    if (predicate(*child)) matches.push_back(child);
    Elements inner = child->descendantsMatching(predicate);
    matches.insert(matches.end(), inner.begin(), inner.end());
  }
  return matches;
}

// Visits in the same order as descendantsMatching but stops at the first match, so the predicate
// is not called for later elements.
std::shared_ptr<AEXMLElement> AEXMLElement::firstDescendantMatching(const Predicate& predicate) const {
  for (const auto& child : children_) {
    if (predicate(*child)) return child;
    if (std::shared_ptr<AEXMLElement> inner = child->firstDescendantMatching(predicate)) return inner;
  }
  return nullptr;
}

// The child must not be null, and this element must already be owned by a shared pointer, or the
// parent link stays empty. The list of an earlier parent is not touched, so a child being moved
// has to call removeFromParent before this sets the new link.
std::shared_ptr<AEXMLElement> AEXMLElement::addChild(std::shared_ptr<AEXMLElement> child) {
  child->parent_ = weak_from_this();
  children_.push_back(child);
  return child;
}

std::shared_ptr<AEXMLElement> AEXMLElement::addChild(String name, std::optional<String> value, Attributes attributes) {
  return addChild(make(std::move(name), std::move(value), std::move(attributes)));
}

AEXMLElement::Elements AEXMLElement::addChildren(Elements children) {
  for (const auto& child : children) addChild(child);
  return children;
}

// Searches by address, so a sibling with the same name and content is left alone. The parent's
// entry may be the last owner of this element; a caller that goes on using it must hold its own
// shared pointer.
void AEXMLElement::removeFromParent() {
  const std::shared_ptr<AEXMLElement> parent = parent_.lock();
  if (!parent) return;
  auto& siblings = parent->children_;
  const auto found = std::find_if(siblings.begin(), siblings.end(), [&](const auto& child) { return child.get() == this; });
  if (found != siblings.end()) siblings.erase(found);
}

int64_t AEXMLElement::ancestorCount() const {
  int64_t count = 0;
  for (std::shared_ptr<AEXMLElement> at = parent_.lock(); at; at = at->parent_.lock()) ++count;
  return count;
}

// The test also catches negative depths, which would turn into a huge size in the cast; an element
// without a parent passes -1.
String AEXMLElement::tabIndent(int64_t depth) { return depth < 1 ? String() : String(static_cast<size_t>(depth), u'\t'); }

void AEXMLElement::appendXmlText(String& text) const {
  // One level is taken off for the document: its root has one ancestor and gets no tab, and the
  // root's children have two and get one. The depth comes from the parent links, so a subtree
  // printed alone keeps its indentation from the full tree.
  const String indent = tabIndent(ancestorCount() - 1);
  text += indent;
  text += u'<';
  text += name_;
  for (const auto& [key, value] : attributes_) {
    text += u' ';
    text += key;
    text += u"=\"";
    text += platform::escapedMarkup(value, platform::Apostrophe::escaped);
    text += u'"';
  }
  // Children take precedence: when there are some, the element's own value is not written.
  if (children_.empty()) {
    // An absent value gives "<a />", whereas an empty one gives "<a></a>".
    if (!value_) {
      text += u" />";
      return;
    }
    text += u'>';
    text += platform::escapedMarkup(*value_, platform::Apostrophe::escaped);
  } else {
    text += u">\n";
    for (const auto& child : children_) {
      child->appendXmlText(text);
      text += u'\n';
    }
    text += indent;
  }
  text += u"</";
  text += name_;
  text += u'>';
}

String AEXMLElement::xmlText() const {
  String text;
  appendXmlText(text);
  return text;
}

// For a document xmlText is the overriding form, so the declaration is included and the line feed
// after it goes too. The removal works on the finished text, wherever in it a line feed or tab
// stands.
String AEXMLElement::compactXmlText() const {
  String text = xmlText();
  std::erase_if(text, [](char16_t unit) { return unit == u'\n' || unit == u'\t'; });
  return text;
}

String AEXMLElement::spacedXmlText() const {
  const String text = xmlText();
  String spaced;
  // Only a lower bound, since each tab grows to four spaces.
  spaced.reserve(text.size());
  for (char16_t unit : text) {
    if (unit == u'\t') {
      spaced += u"    ";
    } else {
      spaced += unit;
    }
  }
  return spaced;
}

}  // namespace qv
