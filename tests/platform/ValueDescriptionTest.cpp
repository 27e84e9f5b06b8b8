/*
 * Describes a nested dictionary as one line of text, then parses that line with readPropertyList
 * to show that the two agree on quoting and escapes.
 */
#include "platform/ValueDescription.h"

#include <gtest/gtest.h>

#include "platform/PropertyList.h"

namespace qv::platform {
namespace {

TEST(ValueDescription, WritesOneLineOfTheOldTextForm) {
  const Value atom(Value::Dictionary{
      {u"identifier", Value(u"find")},
      {u"params", Value(Value::Dictionary{{u"find", Value(u"a \"b\"\n\\")}, {u"match_case", Value(true)},
                                          {u"type", Value(1)}, {u"size", Value(12.5)}})},
      {u"children", Value(Value::Array{Value(u"x"), Value(Data{0x0a, 0xff})})},
  });
  const String line = describeValue(atom);
  // Keys come out in alphabetical order, not in the order given above. True becomes 1, and simple
  // text such as find stays without quotes.
  EXPECT_EQ(line,
            u"{children = (x, <0aff>); identifier = find; params = {find = \"a \\\"b\\\"\\n\\\\\"; match_case = 1; "
            u"size = 12.5; type = 1; }; }");
  EXPECT_EQ(line.find(u'\n'), String::npos);
  // The text form reads it back (as text: that form has no numbers).
  Result<Value> read = readPropertyList(toUtf8(line));
  ASSERT_TRUE(read.ok()) << read.error().message;
  EXPECT_EQ(read->find(u"params")->find(u"find")->stringOr(), u"a \"b\"\n\\");
  // Empty text must be quoted, or nothing would mark its place.
  EXPECT_EQ(describeValue(Value(u"")), u"\"\"");
}

}  // namespace
}  // namespace qv::platform
