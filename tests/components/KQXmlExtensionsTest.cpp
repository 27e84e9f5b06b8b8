/*
 * Sends Value dictionaries and arrays through xmlElement into XMLNode trees and reads them back
 * with dictionaryWithXML and arrayWithXML, pinning both what survives and what is lost. The type
 * attribute steers the reader: an element without one reads as text, and one with an unknown type
 * is dropped. The later tests build nodes by hand to check the lenient number and flag parsing and
 * the lookup by name.
 */
#include "components/KQXmlExtensions.h"

#include <gtest/gtest.h>

namespace qv {
namespace {

using Dictionary = Value::Dictionary;
using Array = Value::Array;

TEST(KQXmlExtensions, WritesADictionaryAndReadsItBack) {
  const Value record(Dictionary{{u"name", Value(u"x")}, {u"size", Value(3)}});
  const XMLNode element = xmlElement(record);
  EXPECT_EQ(element.name(), u"dictionary");
  ASSERT_EQ(element.children().size(), 2u);
  // Children are taken by position, so this relies on name being written ahead of size.
  const XMLNode& name = element.children()[0];
  EXPECT_EQ(name.name(), u"name");
  EXPECT_TRUE(name.attributes().empty());
  EXPECT_EQ(name.children().at(0).kind(), XMLNode::Kind::Text);
  EXPECT_EQ(name.stringValue(), u"x");
  const XMLNode& size = element.children()[1];
  EXPECT_EQ(size.attributeForName(u"type")->stringValue(), u"num");
  EXPECT_EQ(size.stringValue(), u"3");
  EXPECT_EQ(dictionaryWithXML(element), *record.dictionary());
}

TEST(KQXmlExtensions, LosesWhatTheReaderDoesNotUnderstand) {
  const Value record(Dictionary{
      {u"empty", Value(u"")},
      {u"fraction", Value(2.75)},
      {u"flag", Value(true)},
      {u"list", Value(Array{Value(u"a"), Value(Dictionary{{u"k", Value(u"v")}}), Value(7)})},
      {u"nested", Value(Dictionary{{u"p", Value(u"1")}, {u"q", Value(u"2")}})},
      {u"bytes", Value(Data{1, 2})},
      {u"when", Value(Date{0})},
  });
  // The fraction is cut to 2, the flag returns as the number 1, and the list keeps only its
  // dictionary. The nested dictionary collapses into its joined text, "1" and "2" giving "12",
  // while bytes and dates come back as empty strings.
  const Dictionary expected{
      {u"empty", Value(u"")},
      {u"fraction", Value(2)},
      {u"flag", Value(1)},
      {u"list", Value(Array{Value(Dictionary{{u"k", Value(u"v")}})})},
      {u"nested", Value(u"12")},
      {u"bytes", Value(u"")},
      {u"when", Value(u"")},
  };
  EXPECT_EQ(dictionaryWithXML(xmlElement(record)), expected);
}

TEST(KQXmlExtensions, ReadsOnlyTheDictionariesOfAnArray) {
  const XMLNode texts = xmlElement(Value(Array{Value(u"a"), Value(u"b")}));
  EXPECT_EQ(texts.name(), u"array");
  EXPECT_EQ(texts.attributeForName(u"type")->stringValue(), u"array");
  EXPECT_EQ(texts.children().size(), 2u);
  EXPECT_TRUE(arrayWithXML(texts).empty());

  // Dictionaries are the one kind of element that survives, so this array comes back whole
  // although the two texts above were dropped.
  const Array records{Value(Dictionary{{u"n", Value(u"1")}}), Value(Dictionary{{u"n", Value(u"2")}})};
  EXPECT_EQ(arrayWithXML(xmlElement(Value(records))), records);
}

TEST(KQXmlExtensions, SkipsChildrenOfAnUnknownType) {
  XMLNode element = XMLNode::element(u"dictionary");
  XMLNode date = XMLNode::element(u"when");
  date.addAttribute(XMLNode::attribute(u"type", u"date"));
  element.addChild(date);
  element.addChild(XMLNode::text(u"loose text"));
  element.addChild(elementWithName(u"n", 1));
  element.addChild(elementWithName(u"n", 2));
  // The later of two equal names wins, and it reads as the string "2" because elementWithName
  // marks no number type.
  EXPECT_EQ(dictionaryWithXML(element), (Dictionary{{u"n", Value(u"2")}}));
}

TEST(KQXmlExtensions, ReadsIntegersAndFlagsLeniently) {
  // Leading space is skipped and reading stops at the first character that is not a digit; text
  // with no digits gives 0.
  const std::pair<String, int64_t> integers[] = {{u" 12abc", 12}, {u"abc", 0}, {u"-5", -5}};
  for (const auto& [text, value] : integers) EXPECT_EQ(integerValue(XMLNode::text(text)), value) << toUtf8(text);
  const std::pair<String, bool> flags[] = {{u"yes", true}, {u"TRUE", true}, {u"0", false}, {u"5", true}};
  for (const auto& [text, value] : flags) EXPECT_EQ(boolValue(XMLNode::text(text)), value) << toUtf8(text);
  EXPECT_EQ(attributeWithName(u"count", -3).stringValue(), u"-3");
  EXPECT_EQ(integerValue(elementWithName(u"count", 42)), 42);
}

TEST(KQXmlExtensions, PicksTheLastElementOfAName) {
  XMLNode parent = XMLNode::element(u"p");
  parent.addChild(elementWithName(u"c", 1));
  parent.addChild(elementWithName(u"c", 2));
  EXPECT_EQ(integerValue(oneElementForName(parent, u"c")), 2);
  // A failed lookup returns a fresh empty element of the requested name without attaching it, so
  // the parent still has two children.
  const XMLNode missing = oneElementForName(parent, u"none");
  EXPECT_EQ(missing.name(), u"none");
  EXPECT_TRUE(missing.children().empty());
  EXPECT_EQ(parent.children().size(), 2u);
}

}  // namespace
}  // namespace qv
