/*
 * Checks the JSON value type: its equality, its printed form, and its conversion from platform
 * values, decoders and encodable records. Numbers are held as float, so integers and doubles lose
 * precision on the way in, and many expectations rest on that. Conversions answer with a result
 * and fail as a whole when one nested part has no JSON form. The small record type here supplies
 * an encodable input with a string, an array and a flag.
 */
#include "components/JSON.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "components/DictionaryDecoder.h"

namespace qv {

enum class RecordKey { name, sizes, flag };
// The names stand in the order of the enumerators and the array length is fixed, so a new key
// needs its name in the same position and a larger count.
template <>
struct CodingKeyNames<RecordKey> {
  static constexpr std::string_view typeName = "CodingKeys";
  static constexpr std::array<StringView, 3> names{u"name", u"sizes", u"flag"};
};

namespace {

using Dictionary = Value::Dictionary;

// Input for JSON::fromRecord, whose keys become the members of the resulting object.
struct Record {
  static constexpr std::string_view typeName = "Record";
  String name;
  std::vector<double> sizes;
  bool flag = false;
  void encode(Encoder& encoder) const {
    auto container = encoder.container<RecordKey>();
    container.encode(name, RecordKey::name);
    container.encode(sizes, RecordKey::sizes);
    container.encode(flag, RecordKey::flag);
  }
};

TEST(JSON, ComparesByKindAndIEEENumbers) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  // 16777217 is 2^24 + 1, which a float cannot hold. It rounds to 16777216, so the two sides are
  // equal.
  EXPECT_EQ(JSON(int64_t{16777217}), JSON(16777216.0f));
  EXPECT_EQ(*JSON(0.1).number(), 0.1f);
  // Equality follows IEEE rules: NaN differs from itself, and the two zeros are equal. A value
  // holding NaN is thus never equal to its own copy.
  EXPECT_FALSE(JSON(nan) == JSON(nan));
  EXPECT_EQ(JSON(0.0f), JSON(-0.0f));
  EXPECT_FALSE(JSON(true) == JSON(1));
  EXPECT_FALSE(JSON() == JSON(false));
  EXPECT_EQ(JSON(nullptr), JSON());
  EXPECT_EQ(JSON(u"caf\u00e9"), JSON(u"cafe\u0301"));  // canonical equivalence
  EXPECT_FALSE(JSON::array({1, 2}) == JSON::array({2, 1}));
  EXPECT_EQ(JSON::object({{u"a", 1}, {u"b", u"x"}}), JSON::object({{u"b", u"x"}, {u"a", 1.0f}}));
  EXPECT_FALSE(JSON::object({{u"a", 1}}) == JSON::object({{u"a", 1}, {u"b", 1}}));
  // Of two entries with the same key the later one wins, so the object holds a single k with the
  // value 2.
  EXPECT_EQ(JSON::object({{u"k", 1}, {u"k", 2}}), JSON::object({{u"k", 2}}));
}

TEST(JSON, DescribesItselfAsLiteralsAndPrettyPrintedText) {
  // The integer prints as "1.0" because it is stored as a float. Similarly 0.1 prints as the short
  // decimal that identifies the float, not as the digits of the widened double.
  EXPECT_EQ(JSON(1).debugDescription(), "1.0");
  EXPECT_EQ(JSON(0.1).debugDescription(), "0.1");
  EXPECT_EQ(JSON(-0.0f).debugDescription(), "-0.0");
  EXPECT_EQ(JSON(1e20f).debugDescription(), "1e+20");
  EXPECT_EQ(JSON(std::numeric_limits<float>::infinity()).debugDescription(), "inf");
  EXPECT_EQ(JSON().debugDescription(), "null");
  EXPECT_EQ(JSON(false).debugDescription(), "false");
  // The quote, backslash and newline get their usual escapes, while the control character 1 is
  // written as its hexadecimal code in braces.
  EXPECT_EQ(JSON(u"a\"b\\c\n\x01").debugDescription(), "\"a\\\"b\\\\c\\n\\u{1}\"");
  EXPECT_EQ(JSON::object({{u"a", JSON::array({1, u"x"})}, {u"b", 0.1}}).debugDescription(),
            "{\n  \"a\": [\n    1.0,\n    \"x\"\n  ],\n  \"b\": 0.1\n}");
}

TEST(JSON, ConvertsPlatformValuesWithAFormOnly) {
  auto object = JSON::fromPlatformValue(Value(Dictionary{{u"a", Value(Value::Array{Value(1), Value(u"x")})}}));
  ASSERT_TRUE(object.ok());
  EXPECT_EQ(object.value(), JSON::object({{u"a", JSON::array({1, u"x"})}}));
  EXPECT_EQ(JSON::fromPlatformValue(Value(true)).value(), JSON(true));
  EXPECT_EQ(JSON::fromPlatformValue(Value(int64_t{16777217})).value(), JSON(16777216));
  // The largest 64-bit unsigned value has no exact float, so both sides round to 2^64.
  EXPECT_EQ(JSON::fromPlatformValue(Value(UINT64_MAX)).value(), JSON(18446744073709551615.0f));

  // One unsupported part fails the whole conversion, at any depth tried here: the date sits beside
  // valid text, and the empty value two dictionaries down. An empty Value is refused here,
  // although a decoder reads it as null.
  for (const Value& value : {Value(Value::Array{Value(u"text"), Value(Date{0})}), Value(), Value(Data{1}),
                             Value(Dictionary{{u"deep", Value(Dictionary{{u"x", Value()}})}})}) {
    auto result = JSON::fromPlatformValue(value);
    ASSERT_FALSE(result.ok());
    EXPECT_EQ(result.error(), JSONError::decodingError);
  }
}

TEST(JSON, ReadsItselfFromADecoderAndKeepsNumbersApartFromBools) {
  // Each member must keep its kind: true does not become 1, and the text "12" does not become a
  // number. The empty values, one in the dictionary and one in the list, come out as null.
  Dictionary dictionary{{u"count", Value(5)},         {u"ratio", Value(0.5)},
                        {u"on", Value(true)},         {u"label", Value(u"12")},
                        {u"nothing", Value()},        {u"list", Value(Value::Array{Value(1), Value()})}};
  auto decoded = DictionaryDecoder().decode<JSON>(dictionary);
  ASSERT_TRUE(decoded.ok()) << decoded.error().context.debugDescription;
  EXPECT_EQ(decoded.value(), JSON::object({{u"count", 5},
                                           {u"ratio", 0.5},
                                           {u"on", true},
                                           {u"label", u"12"},
                                           {u"nothing", nullptr},
                                           {u"list", JSON::array({1, nullptr})}}));

  auto invalid = DictionaryDecoder().decode<JSON>(Dictionary{{u"when", Value(Date{0})}});
  ASSERT_FALSE(invalid.ok());
  EXPECT_EQ(invalid.error().kind, DecodingError::Kind::dataCorrupted);
  EXPECT_EQ(invalid.error().context.debugDescription, "Invalid JSON value.");
  // The member's failure ends the object attempt; the top level then reports itself.
  EXPECT_TRUE(invalid.error().context.codingPath.empty());
}

// Encoding writes the number 1 as the double 1.0 and null as an empty Value. Decoding that
// dictionary gives back an equal JSON value, so the two directions must change together.
TEST(JSON, WritesItselfThroughAnEncoderAndIsBuiltFromRecords) {
  JSON value = JSON::object({{u"a", JSON::array({1, u"x", true, nullptr})}});
  auto encoded = DictionaryEncoder().encodeToDictionary(value);
  ASSERT_TRUE(encoded.ok());
  EXPECT_EQ(encoded.value(),
            (Dictionary{{u"a", Value(Value::Array{Value(1.0), Value(u"x"), Value(true), Value()})}}));
  EXPECT_EQ(DictionaryDecoder().decode<JSON>(encoded.value()).value(), value);

  auto built = JSON::fromRecord(Record{u"r", {1, 2.5}, true});
  ASSERT_TRUE(built.ok());
  EXPECT_EQ(built.value(), JSON::object({{u"name", u"r"}, {u"sizes", JSON::array({1, 2.5})}, {u"flag", true}}));
  // A record need not be an object: a bare integer becomes a JSON number.
  EXPECT_EQ(JSON::fromRecord(int64_t{3}).value(), JSON(3));
  // NaN can be put into a JSON value directly, but a record that contains one is refused, even
  // inside an array.
  EXPECT_FALSE(JSON::fromRecord(Record{u"r", {std::nan("")}, false}).ok());
}

}  // namespace
}  // namespace qv
