/*
 * Covers the elements of an XML tree: writing them as text, reading typed values, finding
 * children, siblings and descendants, and the link between child and parent. Failed child lookups
 * answer with an error element, so calls can be chained without a null check. Indentation depends
 * on the parents above an element, so the same element can give different text once it belongs to
 * a document.
 */
#include "components/AEXMLElement.h"

#include <gtest/gtest.h>

#include "components/AEXMLDocument.h"

namespace qv {
namespace {

std::shared_ptr<AEXMLElement> element(String name, std::optional<String> value = std::nullopt) {
  return AEXMLElement::make(std::move(name), std::move(value));
}

TEST(AEXMLElement, RendersTheWorkedExample) {
  // The attributes are given as z, b and written as b, z, so the output does not depend on the
  // order in which they were set.
  auto root = AEXMLElement::make(u"a", std::nullopt, {{u"z", u"1<2"}, {u"b", u"x"}});
  root->addChild(u"c", u"t&u");
  root->addChild(u"d");
  const auto document = AEXMLDocument::make(root);
  EXPECT_EQ(root->xmlText(), u"<a b=\"x\" z=\"1&lt;2\">\n\t<c>t&amp;u</c>\n\t<d />\n</a>");
  EXPECT_EQ(document->xmlText(),
            u"<?xml version=\"1.0\" encoding=\"utf-8\" standalone=\"no\"?>\n" + root->xmlText());
}

TEST(AEXMLElement, RendersValuesAndAttributes) {
  // An empty value and an absent one differ: the first writes an opening and a closing tag, the
  // second a single closed tag. An ampersand is escaped even where it already begins an entity, so
  // "&lt;" becomes "&amp;lt;". Capitals sort first among attributes.
  const std::pair<std::shared_ptr<AEXMLElement>, String> cases[] = {
      {element(u"n", u""), u"<n></n>"},
      {element(u"n"), u"<n />"},
      {element(u"n", u"&lt; 'q' \"d\" >"), u"<n>&amp;lt; &apos;q&apos; &quot;d&quot; &gt;</n>"},
      {AEXMLElement::make(u"n", std::nullopt, {{u"b", u"1"}, {u"a", u"2"}, {u"C", u"3"}}),
       u"<n C=\"3\" a=\"2\" b=\"1\" />"},
  };
  for (const auto& [item, text] : cases) EXPECT_EQ(item->xmlText(), text) << toUtf8(text);

  // Once an element has children its own value is not written, so "hidden" appears in none of the
  // texts.
  auto parent = element(u"p", u"hidden");
  parent->addChild(u"c", u"a\tb");
  EXPECT_EQ(parent->xmlText(), u"<p>\n<c>a\tb</c>\n</p>");  // without a document nothing is indented
  // The compact form drops tabs and line breaks from the finished text, those inside values too:
  // "a\tb" comes out as "ab".
  EXPECT_EQ(parent->compactXmlText(), u"<p><c>ab</c></p>");
  const auto document = AEXMLDocument::make(parent);
  // Here each tab becomes four spaces, again inside values as well as in the indentation.
  EXPECT_EQ(parent->spacedXmlText(), u"<p>\n    <c>a    b</c>\n</p>");
}

TEST(AEXMLElement, ReadsTypedValues) {
  struct Case {
    std::optional<String> value;
    std::optional<bool> asBool;
    std::optional<int64_t> asInt;
    std::optional<double> asDouble;
  };
  // The whole text must be a number, so a space at either end gives nothing. 9223372036854775808
  // is one more than the largest 64-bit signed integer, so it reads as a double alone. Hexadecimal
  // and exponent forms also read as doubles only.
  const Case cases[] = {
      {u"true", true, std::nullopt, std::nullopt},
      {u"false", false, std::nullopt, std::nullopt},
      {u"TRUE", std::nullopt, std::nullopt, std::nullopt},
      {std::nullopt, std::nullopt, std::nullopt, std::nullopt},
      {u"42", std::nullopt, 42, 42},
      {u"-7", std::nullopt, -7, -7},
      {u"+3", std::nullopt, 3, 3},
      {u" 42", std::nullopt, std::nullopt, std::nullopt},
      {u"4.2", std::nullopt, std::nullopt, 4.2},
      {u"", std::nullopt, std::nullopt, std::nullopt},
      {u"9223372036854775808", std::nullopt, std::nullopt, 9223372036854775808.0},
      {u"1e3", std::nullopt, std::nullopt, 1000},
      {u"0x10", std::nullopt, std::nullopt, 16},
      {u"2.5 ", std::nullopt, std::nullopt, std::nullopt},
  };
  for (const Case& c : cases) {
    const auto item = element(u"v", c.value);
    const std::string label = c.value ? toUtf8(*c.value) : "(absent)";
    EXPECT_EQ(item->valueBool(), c.asBool) << label;
    EXPECT_EQ(item->valueInt(), c.asInt) << label;
    EXPECT_EQ(item->valueDouble(), c.asDouble) << label;
  }
}

TEST(AEXMLElement, LooksUpChildrenAndSiblings) {
  auto list = element(u"list");
  auto first = list->addChild(u"item", u"1", {{u"k", u"a"}});
  auto second = list->addChild(u"item", u"2", {{u"k", u"b"}, {u"j", u"c"}});
  list->addChild(u"other");

  EXPECT_EQ(list->childNamed(u"item"), first);
  const auto missing = list->childNamed(u"none");
  EXPECT_EQ(missing->error(), AEXMLError::elementNotFound);
  EXPECT_EQ(missing->name(), u"none");
  EXPECT_FALSE(missing->parent());
  // Each failed lookup makes a new error element. It is not added to the list, whose count below
  // stays at three.
  EXPECT_NE(list->childNamed(u"none"), missing);
  EXPECT_EQ(missing->childNamed(u"deeper")->error(), AEXMLError::elementNotFound);
  EXPECT_EQ(list->children().size(), 3u);

  using Elements = AEXMLElement::Elements;
  EXPECT_EQ(second->sameNameSiblings(), (Elements{first, second}));
  EXPECT_EQ(second->firstSameName(), first);
  EXPECT_EQ(first->lastSameName(), second);
  EXPECT_EQ(first->sameNameCount(), 2);
  EXPECT_EQ(list->sameNameCount(), 0);
  // Without a parent there is no sibling list at all, which differs from the empty list that a
  // search without a match returns further down.
  EXPECT_FALSE(list->sameNameSiblings());
  EXPECT_EQ(first->sameNameSiblingsWithValue(u"2"), Elements{second});
  EXPECT_EQ(first->sameNameSiblingsWithAttributeKeys({u"j"}), Elements{second});
  // No keys means no condition, so both siblings match.
  EXPECT_EQ(first->sameNameSiblingsWithAttributeKeys({}), (Elements{first, second}));
  EXPECT_EQ(first->sameNameSiblingsWithAttributes({{u"k", u"a"}}), Elements{first});
  EXPECT_EQ(first->sameNameSiblingsWithAttributes({{u"k", u"c"}}), Elements{});
}

TEST(AEXMLElement, ComparesTextsByCanonicalEquivalence) {
  auto parent = element(u"p");
  // The name, value and key use the single character U+00E9; the lookups below use "e" followed by
  // the combining accent U+0301.
  auto child = parent->addChild(u"caf\u00e9", u"\u00e9", {{u"\u00e9", u"v"}});
  EXPECT_EQ(parent->childNamed(u"cafe\u0301"), child);
  EXPECT_EQ(child->sameNameSiblingsWithValue(u"e\u0301")->size(), 1u);
  EXPECT_TRUE(child->attributes().contains(u"e\u0301"));
}

TEST(AEXMLElement, SearchesDepthFirst) {
  auto a = element(u"a");
  auto b = a->addChild(u"b");
  auto c = b->addChild(u"c");
  auto d = a->addChild(u"d");
  const auto all = [](const AEXMLElement&) { return true; };
  // A child's own children come before its next sibling, so c precedes d. The starting element is
  // not part of the result.
  EXPECT_EQ(a->descendantsMatching(all), (AEXMLElement::Elements{b, c, d}));
  // The name of a differs from "b" too, yet c is found, since the search begins below a.
  EXPECT_EQ(a->firstDescendantMatching([](const AEXMLElement& e) { return e.name() != u"b"; }), c);
  EXPECT_FALSE(a->hasDescendantMatching([](const AEXMLElement& e) { return e.name() == u"x"; }));
}

TEST(AEXMLElement, AnAdoptedChildStandsInBothParents) {
  auto first = element(u"first");
  auto second = element(u"second");
  auto child = first->addChild(u"child");
  // Adding moves the parent link to second but does not take the child out of first.
  second->addChild(child);
  EXPECT_EQ(child->parent(), second);
  EXPECT_EQ(first->children().size(), 1u);
  // Removal follows the parent link, so it affects second alone and first keeps its entry.
  child->removeFromParent();
  EXPECT_TRUE(second->children().empty());
  EXPECT_EQ(first->children().size(), 1u);
}

}  // namespace
}  // namespace qv
