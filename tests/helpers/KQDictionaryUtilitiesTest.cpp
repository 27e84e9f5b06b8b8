/*
 * Checks typed reading and writing of parameter dictionaries and the loading of property list
 * data. Numeric readers convert between numbers and text, while the string reader accepts nothing
 * but strings; both fall back to the caller's default. The writers are checked against the exact
 * `Value` kind they store, and a loading failure against the system log.
 */
#include "helpers/KQDictionaryUtilities.h"

#include <gtest/gtest.h>

#include "platform/Log.h"
#include "platform/PropertyList.h"

namespace qv {
namespace {

TEST(KQDictionaryUtilities, NumericReadersConvertLenientlyAndDefaultOtherKinds) {
  const Dictionary parameters{
      {u"zero", Value(int64_t{0})}, {u"text", Value(u"12px")}, {u"real", Value(2.75)},
      {u"yes", Value(true)},        {u"list", Value(Value::Array{Value(int64_t{5})})},
      {u"negative", Value(int64_t{-3})}, {u"word", Value(u"yes")},
  };
  EXPECT_EQ(integerForKey(parameters, u"absent", 7), 7);
  EXPECT_EQ(integerForKey(parameters, u"zero", 7), 0);  // present 0 is not the default
  // Text is read up to the first character that is not part of a number.
  EXPECT_EQ(integerForKey(parameters, u"text", 7), 12);
  // A real is cut off, not rounded: 2.75 gives 2.
  EXPECT_EQ(integerForKey(parameters, u"real", 7), 2);
  EXPECT_EQ(integerForKey(parameters, u"list", 7), 7);  // another kind takes the default
  EXPECT_DOUBLE_EQ(doubleForKey(parameters, u"real", 0), 2.75);
  EXPECT_FLOAT_EQ(floatForKey(parameters, u"text"), 12.0f);
  EXPECT_TRUE(boolForKey(parameters, u"yes", false));
  EXPECT_TRUE(boolForKey(parameters, u"word", false));
  // The default is true here, so a list wrongly read as false would show up.
  EXPECT_TRUE(boolForKey(parameters, u"list", true));
  EXPECT_FALSE(boolForKey(parameters, u"absent"));
  // A negative number becomes 0 instead of wrapping round to a huge unsigned value.
  EXPECT_EQ(unsignedIntegerForKey(parameters, u"negative"), 0u);
  EXPECT_EQ(unsignedIntegerForKey(parameters, u"text"), 12u);
}

TEST(KQDictionaryUtilities, StringReadersAnswerOnlyStrings) {
  const Dictionary parameters{{u"name", Value(u"fox")}, {u"number", Value(int64_t{3})}};
  EXPECT_EQ(stringForKey(parameters, u"name", u"x"), u"fox");
  EXPECT_EQ(stringForKey(parameters, u"absent", u"x"), u"x");
  // A number is not turned into text, although the numeric readers do read numbers out of strings.
  EXPECT_EQ(stringForKey(parameters, u"number", u"x"), u"x");
  EXPECT_EQ(stringForKey(parameters, u"absent"), u"");
  EXPECT_TRUE(containsKey(parameters, u"number"));
  EXPECT_FALSE(containsKey(parameters, u"absent"));
  // Keys that are absent are left out of the result, with no empty entry in their place.
  EXPECT_EQ(dictionaryWithKeyArray(parameters, {u"name", u"absent"}), (Dictionary{{u"name", Value(u"fox")}}));
}

TEST(KQDictionaryUtilities, WritersStoreTypedValues) {
  Dictionary parameters;
  setInteger(parameters, -4, u"i");
  // Unsigned values are stored as signed 64-bit integers, the same kind that `setInteger` stores.
  setUnsignedInteger(parameters, 5, u"u");
  setBool(parameters, true, u"b");
  setDouble(parameters, 0.5, u"d");
  setFloat(parameters, 1.5f, u"f");
  // A null string is stored as an empty one, so the key exists afterwards.
  setString(parameters, nullptr, u"s");
  EXPECT_EQ(parameters.at(u"i"), Value(int64_t{-4}));
  EXPECT_EQ(parameters.at(u"u"), Value(int64_t{5}));
  EXPECT_EQ(parameters.at(u"b"), Value(true));
  EXPECT_EQ(parameters.at(u"d"), Value(0.5));
  EXPECT_EQ(parameters.at(u"f"), Value(1.5));
  EXPECT_EQ(parameters.at(u"s"), Value(u""));
}

TEST(KQDictionaryUtilities, ReadsPropertyListData) {
  // No data at all means an empty dictionary, whereas unreadable data below gives no value.
  EXPECT_EQ(kq_dictionaryWithData(nullptr), Value(Dictionary{}));
  std::string xml = platform::writeXmlPropertyList(Value(Dictionary{{u"k", Value(int64_t{1})}}));
  Data bytes(xml.begin(), xml.end());
  EXPECT_EQ(kq_dictionaryWithData(&bytes), Value(Dictionary{{u"k", Value(int64_t{1})}}));

  platform::Log::Capture capture;
  // The bytes open with the binary property list signature but are far too short for the trailer
  // that such a file needs, so the failure comes from parsing.
  Data garbage{'b', 'p', 'l', 'i', 's', 't', '0', '0', 0xFF};
  EXPECT_FALSE(kq_dictionaryWithData(&garbage));
  ASSERT_EQ(capture.systemLines().size(), 1u);
  // Searching backwards from position 0 tests for a prefix, which leaves the rest of the message
  // open.
  EXPECT_EQ(capture.systemLines()[0].rfind("+ dictionaryFromData Error: ", 0), 0u);
}

}  // namespace
}  // namespace qv
