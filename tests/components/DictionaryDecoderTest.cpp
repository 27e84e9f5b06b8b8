/*
 * Checks how a DictionaryDecoder turns a Value tree into typed records, and which error it reports
 * when it cannot. Most tests go through decodeField, which stores one value under "value" and
 * decodes a Field<T> around it, so that the type asked for picks the rule under test. Records with
 * their own decode functions cover what one field cannot: optional reads, unkeyed walks, super
 * decoders and callbacks. Strategies are members set on the decoder before the call. Within a
 * decode, failures travel as thrown DecodingErrors, and the top-level call returns them in a
 * Result.
 */
#include "components/DictionaryDecoder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "components/CodableCollections.h"

namespace qv {

enum class FieldKey { value };
template <>
struct CodingKeyNames<FieldKey> {
  static constexpr std::string_view typeName = "CodingKeys";
  static constexpr std::array<StringView, 1> names{u"value"};
};

enum class PersonKey { userName, age, born };
template <>
struct CodingKeyNames<PersonKey> {
  static constexpr std::string_view typeName = "CodingKeys";
  // Kept in the order of the enumerators: position is the sole link between a name and its key, so
  // a new key needs its name at the same place.
  static constexpr std::array<StringView, 3> names{u"userName", u"age", u"born"};
};

namespace {

using Dictionary = Value::Dictionary;
using Array = Value::Array;

// A record with one field "value" of type T.
template <typename T>
struct Field {
  // The name is the same for every T. The table of defaults in a later test finds its record under
  // "Field" for this reason.
  static constexpr std::string_view typeName = "Field";
  T value;
  static Field decode(Decoder& decoder) { return {decoder.container<FieldKey>().decode<T>(FieldKey::value)}; }
};

// Wrapping the value in a record lets scalars, arrays and null pass through a top-level call that
// is given a dictionary. It also makes "value" the first step of the path in errors.
template <typename T>
Result<T, DecodingError> decodeField(const Value& value, const DictionaryDecoder& decoder = {}) {
  auto field = decoder.decode<Field<T>>(Dictionary{{u"value", value}});
  if (!field) return field.error();
  return field.value().value;
}

// On an unexpected success the text "no error" fails the comparison with the expected message, so
// the test reports a mismatch instead of reaching for an error that is not there.
template <typename T>
std::string failure(const Result<T, DecodingError>& result) {
  return result.ok() ? "no error" : result.error().context.debugDescription;
}

const CodingKey ValueKey = CodingKeyTraits<FieldKey>::key(FieldKey::value);

struct Person {
  static constexpr std::string_view typeName = "Person";
  String userName;
  int64_t age = 0;
  Date born;
  static Person decode(Decoder& decoder) {
    auto container = decoder.container<PersonKey>();
    // Braced initialisers are evaluated left to right, so userName is read before age and born,
    // and the first failure ends the decode. The missing-key tests rely on this: an empty
    // dictionary reports userName, and one holding just user_name reports age.
    return {container.decode<String>(PersonKey::userName), container.decode<int64_t>(PersonKey::age),
            container.decode<Date>(PersonKey::born)};
  }
};

TEST(DictionaryDecoder, ReadsNumbersOnlyWhereTheyFitExactly) {
  // A double is accepted for an integer type when it has no fraction and lies in range: 3.0 gives
  // 3, while 3.5 is refused below.
  EXPECT_EQ(decodeField<int64_t>(Value(3.0)).value(), 3);
  EXPECT_EQ(decodeField<int8_t>(Value(127)).value(), 127);
  EXPECT_EQ(decodeField<unsigned long long>(Value(UINT64_MAX)).value(), UINT64_MAX);
  EXPECT_EQ(decodeField<long long>(Value(-5)).value(), -5);
  // Numbers become Bool by comparison with zero, so 2 and -1 give true and 0.0 gives false.
  EXPECT_TRUE(decodeField<bool>(Value(2)).value());
  EXPECT_TRUE(decodeField<bool>(Value(-1)).value());
  EXPECT_FALSE(decodeField<bool>(Value(0.0)).value());
  EXPECT_TRUE(decodeField<bool>(Value(true)).value());
  EXPECT_EQ(decodeField<double>(Value(1e39)).value(), 1e39);
  EXPECT_TRUE(std::isnan(decodeField<double>(Value(std::nan(""))).value()));
  // Float allows rounding but not overflow. 0.1 becomes the nearest float, while 1e39 lies above
  // the largest float, about 3.4e38, and is refused below.
  EXPECT_EQ(decodeField<float>(Value(0.1)).value(), 0.1f);

  // 127 is the largest int8_t, so 128 is the first value past the edge. A number of the right form
  // but the wrong size is dataCorrupted, not typeMismatch.
  auto int8 = decodeField<int8_t>(Value(128));
  ASSERT_FALSE(int8.ok());
  EXPECT_EQ(int8.error().kind, DecodingError::Kind::dataCorrupted);
  EXPECT_EQ(int8.error().context.debugDescription, "Parsed Dictionary number <128> does not fit in Int8.");
  EXPECT_EQ(int8.error().context.codingPath, CodingPath{ValueKey});

  // The type names follow the C++ type: int64_t is reported as Int and long long as Int64, which
  // relies on the two being distinct types.
  EXPECT_EQ(failure(decodeField<int64_t>(Value(3.5))), "Parsed Dictionary number <3.5> does not fit in Int.");
  EXPECT_EQ(failure(decodeField<uint8_t>(Value(-1))), "Parsed Dictionary number <-1> does not fit in UInt8.");
  // The double is exactly 2^63, one more than the largest signed 64-bit integer, so the upper edge
  // is tested without any rounding of the input.
  EXPECT_EQ(failure(decodeField<long long>(Value(9223372036854775808.0))),
            "Parsed Dictionary number <9223372036854775808> does not fit in Int64.");
  EXPECT_EQ(failure(decodeField<float>(Value(1e39))), "Parsed Dictionary number 1e+39 does not fit in Float.");
  // Double took NaN as it stands above, but Float refuses it with the wording used for overflow.
  // Messages for Float show the number without the angle brackets that the integer types use.
  EXPECT_EQ(failure(decodeField<float>(Value(std::nan("")))), "Parsed Dictionary number nan does not fit in Float.");
}

TEST(DictionaryDecoder, ReportsValuesOfTheWrongFormAsTypeMismatches) {
  // Numbers decode to Bool, but a Bool does not decode to an integer. The message still calls it a
  // number.
  auto fromTrue = decodeField<int64_t>(Value(true));
  ASSERT_FALSE(fromTrue.ok());
  EXPECT_EQ(fromTrue.error().kind, DecodingError::Kind::typeMismatch);
  EXPECT_EQ(fromTrue.error().typeName, "Int");
  EXPECT_EQ(fromTrue.error().context.debugDescription, "Expected to decode Int but found a number instead.");
  EXPECT_EQ(failure(decodeField<bool>(Value(u"true"))), "Expected to decode Bool but found a string/data instead.");
  EXPECT_EQ(failure(decodeField<String>(Value(5))), "Expected to decode String but found a number instead.");
  EXPECT_EQ(failure(decodeField<int8_t>(Value(Array{}))), "Expected to decode Int8 but found an array instead.");
  EXPECT_EQ(failure(decodeField<double>(Value(u"inf"))), "Expected to decode Double but found a string/data instead.");
  // By default Data is read from a Base64 string, so even a Data value held in the dictionary has
  // the wrong form.
  EXPECT_EQ(failure(decodeField<Data>(Value(Data{1}))), "Expected to decode Data but found Data instead.");
  // For records and arrays the message names the container that was expected, not the record or
  // element type.
  EXPECT_EQ(failure(decodeField<Field<int64_t>>(Value(Array{}))),
            "Expected to decode Dictionary<String, Any> but found an array instead.");
  EXPECT_EQ(failure(decodeField<std::vector<int64_t>>(Value(Dictionary{}))),
            "Expected to decode Array<Any> but found a dictionary instead.");
}

TEST(DictionaryDecoder, ReportsNullByTheKindOfTypeAskedFor) {
  EXPECT_EQ(failure(decodeField<int64_t>(Value())), "Expected Int but found null value instead.");
  EXPECT_EQ(failure(decodeField<Date>(Value())), "Expected Date value but found null instead.");
  // A string that does not parse as a UUID gets the same message as a null.
  EXPECT_EQ(failure(decodeField<Uuid>(Value(u"not a uuid"))), "Expected UUID value but found null instead.");
  EXPECT_EQ(failure(decodeField<Field<int64_t>>(Value())), "Cannot get keyed decoding container -- found null value instead.");
  EXPECT_EQ(failure(decodeField<std::vector<int64_t>>(Value())),
            "Cannot get unkeyed decoding container -- found null value instead.");
  // Lower-case digits are accepted, and text() gives them back in upper case.
  EXPECT_EQ(decodeField<Uuid>(Value(u"e621e1f8-c36c-495a-93fc-0c247a3e6e5f")).value().text(),
            u"E621E1F8-C36C-495A-93FC-0C247A3E6E5F");
}

// A decimal number in the dictionary is kept as it is and is a number to every other rule; any
// other number becomes a Decimal through the Double rule.
TEST(DictionaryDecoder, ReadsDecimalNumbers) {
  // The number has 38 significant digits, far more than a double can hold, so equality shows that
  // it was not passed through one.
  const Decimal exact = *Decimal::parse("3.1415926535897932384626433832795028841");
  EXPECT_EQ(decodeField<Decimal>(Value(exact)).value(), exact);
  EXPECT_EQ(decodeField<Decimal>(Value(0.5)).value(), *Decimal::parse("0.5"));
  // The double nearest to 0.1 is not exactly one tenth, yet the decimal 0.1 comes out, not the
  // long binary expansion.
  EXPECT_EQ(decodeField<Decimal>(Value(0.1)).value(), *Decimal::parse("0.1"));
  EXPECT_EQ(decodeField<Decimal>(Value(-7)).value(), *Decimal::parse("-7"));
  EXPECT_EQ(failure(decodeField<Decimal>(Value())), "Expected Decimal value but found null instead.");
  // The text fails inside the Double rule, so the message names Double although a Decimal was
  // asked for.
  EXPECT_EQ(failure(decodeField<Decimal>(Value(u"1.5"))), "Expected to decode Double but found a string/data instead.");
  EXPECT_EQ(failure(decodeField<Decimal>(Value(true))), "Expected to decode Double but found a number instead.");
  auto infinite = decodeField<Decimal>(Value(std::numeric_limits<double>::infinity()));
  ASSERT_FALSE(infinite.ok());
  EXPECT_EQ(infinite.error().kind, DecodingError::Kind::dataCorrupted);
  EXPECT_EQ(failure(infinite), "Parsed Dictionary number <inf> does not fit in Decimal.");

  // 2.0e2 equals 200. The value decides whether a decimal is whole, not the way it was written.
  EXPECT_EQ(decodeField<uint8_t>(Value(*Decimal::parse("2.0e2"))).value(), 200);
  // This is 2^64 - 1. A double would round it up to 2^64, which no longer fits, so the integer has
  // to be taken from the decimal itself.
  EXPECT_EQ(decodeField<unsigned long long>(Value(*Decimal::parse("18446744073709551615"))).value(), UINT64_MAX);
  EXPECT_EQ(failure(decodeField<int64_t>(Value(*Decimal::parse("3.5")))), "Parsed Dictionary number <3.5> does not fit in Int.");
  EXPECT_EQ(failure(decodeField<int8_t>(Value(*Decimal::parse("128")))), "Parsed Dictionary number <128> does not fit in Int8.");
  EXPECT_EQ(decodeField<double>(Value(*Decimal::parse("-2.25"))).value(), -2.25);
  EXPECT_FALSE(decodeField<bool>(Value(*Decimal::parse("0.0"))).value());
  // The whole value is compared with zero; cutting it to an integer first would turn 0.001 into
  // false.
  EXPECT_TRUE(decodeField<bool>(Value(*Decimal::parse("0.001"))).value());
  EXPECT_EQ(failure(decodeField<String>(Value(exact))), "Expected to decode String but found a number instead.");
}

TEST(DictionaryDecoder, ConvertsNonConformingFloatStringsOnlyWhenAsked) {
  DictionaryDecoder decoder;
  decoder.nonConformingFloatDecodingStrategy = NonConformingFloatDecodingStrategy::convertFromString(u"+Inf", u"-Inf", u"NaN");
  EXPECT_EQ(decodeField<double>(Value(u"-Inf"), decoder).value(), -std::numeric_limits<double>::infinity());
  EXPECT_EQ(decodeField<float>(Value(u"+Inf"), decoder).value(), std::numeric_limits<float>::infinity());
  EXPECT_TRUE(std::isnan(decodeField<double>(Value(u"NaN"), decoder).value()));
  // The strategy accepts the strings it was given, +Inf, -Inf and NaN here; another common
  // spelling such as inf is still a value of the wrong form.
  EXPECT_EQ(failure(decodeField<double>(Value(u"inf"), decoder)),
            "Expected to decode Double but found a string/data instead.");
}

TEST(DictionaryDecoder, ReadsDatesByTheDateStrategy) {
  struct Case {
    DateDecodingStrategy strategy;
    Value value;
    // Date counts seconds from the start of 2001 in UTC, and the deferred strategy reads that
    // count unchanged.
    double expectedSecondsSince2001;
  };
  // The 1970 strategies subtract 978307200, the seconds from the start of 1970 to the start of
  // 2001. In the row with offset -00:30, 23:59:59 on 29 February 2000 is 00:29:59 UTC on 1 March,
  // which is 306 days before 2001 plus 29 * 60 + 59 = 1799 seconds.
  const Case cases[] = {
      {DateDecodingStrategy::deferredToDate(), Value(12.5), 12.5},
      {DateDecodingStrategy::secondsSince1970(), Value(1.5), 1.5 - 978307200},
      {DateDecodingStrategy::millisecondsSince1970(), Value(1500), 1.5 - 978307200},
      {DateDecodingStrategy::iso8601(), Value(u"2001-01-01T00:00:00Z"), 0},
      {DateDecodingStrategy::iso8601(), Value(u"2001-01-01T01:00:00+01:00"), 0},
      {DateDecodingStrategy::iso8601(), Value(u"2000-02-29T23:59:59-00:30"), -306 * 86400 + 1799},
      {DateDecodingStrategy::formatted(std::make_shared<DateFormatter>(u"yyyy/MM/dd HH:mm")), Value(u"2001/01/01 00:01"), 60},
      {DateDecodingStrategy::custom([](Decoder& decoder) {
         // Doubling makes the result, 8 from 4, differ from what the deferred strategy would read.
         return Date{decoder.singleValueContainer().decode<double>() * 2};
       }),
       Value(4), 8},
  };
  for (const auto& [strategy, value, expected] : cases) {
    DictionaryDecoder decoder;
    decoder.dateDecodingStrategy = strategy;
    auto date = decodeField<Date>(value, decoder);
    ASSERT_TRUE(date.ok()) << failure(date);
    // The strategy's kind is printed as a number so that a failure shows which row it came from.
    EXPECT_EQ(date.value().secondsSince2001, expected) << static_cast<int>(strategy.kind);
  }

  DictionaryDecoder decoder;
  EXPECT_EQ(failure(decodeField<Date>(Value(u"x"), decoder)), "Expected to decode Double but found a string/data instead.");
  decoder.dateDecodingStrategy = DateDecodingStrategy::iso8601();
  // The ISO 8601 strategy refuses fractional seconds, a missing time zone, a day that does not
  // exist, a space in place of the T, and leading white space.
  for (const char16_t* text : {u"2001-01-01T00:00:00.000Z", u"2001-01-01T00:00:00", u"2001-02-30T00:00:00Z",
                               u"2001-01-01 00:00:00Z", u" 2001-01-01T00:00:00Z"})
    EXPECT_EQ(failure(decodeField<Date>(Value(text), decoder)), "Expected date string to be ISO8601-formatted.");
  // A Date already in the dictionary is not taken as it is: this strategy asks for a string.
  EXPECT_EQ(failure(decodeField<Date>(Value(Date{0}), decoder)), "Expected to decode String but found Date instead.");
  decoder.dateDecodingStrategy = DateDecodingStrategy::formatted(std::make_shared<DateFormatter>(u"yyyy/MM/dd"));
  EXPECT_EQ(failure(decodeField<Date>(Value(u"2001-01-01"), decoder)),
            "Date string does not match format expected by formatter.");
}

// Reads its date, then checks that the decoder stands on its own dictionary again.
struct DateThenName {
  static constexpr std::string_view typeName = "DateThenName";
  static DateThenName decode(Decoder& decoder) {
    auto container = decoder.container<PersonKey>();
    // The result is dropped. What counts is that the custom callback runs here, between opening
    // the container and reading userName from it.
    container.decode<Date>(PersonKey::born);
    EXPECT_EQ(container.decode<String>(PersonKey::userName), u"n");
    // A new container is requested from the decoder itself. Finding both born and userName shows
    // that its current value is the record's dictionary and not the 7 that the callback read.
    EXPECT_EQ(decoder.container<PersonKey>().allKeys().size(), 2u);
    return {};
  }
};

TEST(DictionaryDecoder, CustomCallbacksSeeTheirValueAndLeaveTheStackAsItWas) {
  DictionaryDecoder decoder;
  // The return type is spelled out because a body that just throws would otherwise be deduced as
  // void. The thrown error has to reach the caller's Result with its own message.
  decoder.dateDecodingStrategy = DateDecodingStrategy::custom([](Decoder& decoder) -> Date {
    throw DecodingError::dataCorrupted(decoder.codingPath(), "no dates today");
  });
  EXPECT_EQ(failure(decoder.decode<Person>(Dictionary{{u"userName", Value(u"a")}, {u"age", Value(1)}, {u"born", Value(2)}})),
            "no dates today");

  // After the callback the record reads its next field from its own dictionary again.
  decoder.dateDecodingStrategy = DateDecodingStrategy::custom([](Decoder& decoder) {
    EXPECT_EQ(decoder.singleValueContainer().decode<int64_t>(), 7);
    return Date{};
  });
  EXPECT_TRUE(decoder.decode<DateThenName>(Dictionary{{u"born", Value(7)}, {u"userName", Value(u"n")}}).ok());
}

TEST(DictionaryDecoder, ReadsDataByTheDataStrategy) {
  DictionaryDecoder decoder;
  EXPECT_EQ(decodeField<Data>(Value(u"YWJj"), decoder).value(), (Data{97, 98, 99}));
  EXPECT_EQ(decodeField<Data>(Value(u""), decoder).value(), Data{});
  // YWJj is the Base64 form of the bytes 97, 98, 99. A line break inside the text or a length that
  // is not a multiple of four makes it invalid.
  EXPECT_EQ(failure(decodeField<Data>(Value(u"YW\nJj"), decoder)), "Encountered Data is not valid Base64.");
  EXPECT_EQ(failure(decodeField<Data>(Value(u"YWJ"), decoder)), "Encountered Data is not valid Base64.");
  decoder.dataDecodingStrategy = DataDecodingStrategy::deferredToData();
  // Deferred data is read as an array of numbers under the UInt8 rule, so 256 fails with that
  // rule's message.
  EXPECT_EQ(decodeField<Data>(Value(Array{Value(97), Value(98)}), decoder).value(), (Data{97, 98}));
  EXPECT_EQ(failure(decodeField<Data>(Value(Array{Value(256)}), decoder)),
            "Parsed Dictionary number <256> does not fit in UInt8.");
  // The callback ignores its decoder, so Data{1} comes back although the dictionary holds Data{9}.
  decoder.dataDecodingStrategy = DataDecodingStrategy::custom([](Decoder&) { return Data{1}; });
  EXPECT_EQ(decodeField<Data>(Value(Data{9}), decoder).value(), Data{1});
}

TEST(DictionaryDecoder, ChecksUrlStrings) {
  EXPECT_EQ(decodeField<Url>(Value(u"https://example.org/a?b#c")).value().absoluteString, u"https://example.org/a?b#c");
  // A relative reference is enough, and the escape %20 stays as written instead of becoming a
  // space.
  EXPECT_EQ(decodeField<Url>(Value(u"docs/a%20b.txt")).value().absoluteString, u"docs/a%20b.txt");
  // The refused strings are an empty one, one with a bare space, one whose scheme starts with a
  // digit, one with a percent sign but no hex digits, and one with a non-ASCII host.
  for (const char16_t* text : {u"", u"a b", u"1http://x", u"50%", u"http://ä"})
    EXPECT_EQ(failure(decodeField<Url>(Value(text))), "Invalid URL string.") << toUtf8(text);
}

TEST(DictionaryDecoder, AppliesTheMissingValueStrategyOnlyToAbsentKeys) {
  const Dictionary empty;
  DictionaryDecoder decoder;
  auto missing = decoder.decode<Person>(empty);
  ASSERT_FALSE(missing.ok());
  EXPECT_EQ(missing.error().kind, DecodingError::Kind::keyNotFound);
  EXPECT_EQ(missing.error().context.debugDescription,
            "No value associated with key CodingKeys(stringValue: \"userName\", intValue: nil) (\"userName\").");

  decoder.keyDecodingStrategy = KeyDecodingStrategy::convertFromSnakeCase();
  // The message adds the converted name when conversion changes the key, as from userName to
  // user_name. The key age converts to itself, so the next message has no such ending.
  EXPECT_EQ(failure(decoder.decode<Person>(empty)),
            "No value associated with key CodingKeys(stringValue: \"userName\", intValue: nil) (\"userName\"), "
            "converted to user_name.");
  EXPECT_EQ(failure(decoder.decode<Person>(Dictionary{{u"user_name", Value(u"a")}})),
            "No value associated with key CodingKeys(stringValue: \"age\", intValue: nil) (\"age\").");

  decoder.missingValueDecodingStrategy = MissingValueDecodingStrategy::useStandardDefault();
  Person person = decoder.decode<Person>(empty).value();
  EXPECT_EQ(person.userName, u"");
  EXPECT_EQ(person.age, 0);
  EXPECT_EQ(person.born, Date{0});
  // A record has no standard default, unlike String, Int and Date, so its absent key is still an
  // error.
  EXPECT_EQ(failure(decoder.decode<Field<Field<int64_t>>>(empty)),
            "No value associated with key CodingKeys(stringValue: \"value\", intValue: nil) (\"value\").");
  // The null marker is a value, not an absent key.
  EXPECT_EQ(failure(decodeField<int64_t>(Value(), decoder)), "Expected Int but found null value instead.");

  // Defaults are looked up by type name. Int8 has no entry here, so an absent int8_t stays an
  // error even though Int has a default.
  decoder.missingValueDecodingStrategy = MissingValueDecodingStrategy::useDefault(
      {{"Int", int64_t{5}}, {"Field", Field<int64_t>{9}}});
  EXPECT_EQ(decodeField<Field<int64_t>>(Value(Dictionary{}), decoder).value().value, 5);
  EXPECT_EQ(failure(decodeField<Field<int8_t>>(Value(Dictionary{}), decoder)),
            "No value associated with key CodingKeys(stringValue: \"value\", intValue: nil) (\"value\").");
  // Here the outer key is absent, so the whole inner record comes from the table with its 9. Two
  // expectations earlier the inner record was present but empty, so its int64_t was missing and
  // took the 5.
  EXPECT_EQ(decoder.decode<Field<Field<int64_t>>>(empty).value().value.value, 9);
}

// Reads "value" optionally, and answers what the container saw.
struct Presence {
  static constexpr std::string_view typeName = "Presence";
  std::optional<int64_t> value;
  bool contains = false;
  std::vector<FieldKey> keys;
  static Presence decode(Decoder& decoder) {
    auto container = decoder.container<FieldKey>();
    return {container.decodeIfPresent<int64_t>(FieldKey::value), container.contains(FieldKey::value),
            container.allKeys()};
  }
};

TEST(DictionaryDecoder, ConvertsDictionaryKeysOnceByTheKeyStrategy) {
  DictionaryDecoder decoder;
  Presence plain = decoder.decode<Presence>(Dictionary{{u"value", Value(1)}, {u"zz", Value(2)}}).value();
  EXPECT_EQ(plain.value, 1);
  // zz matches no enumerator of FieldKey, so allKeys leaves it out.
  EXPECT_EQ(plain.keys, std::vector<FieldKey>{FieldKey::value});
  // An absent key and a null both read as no value; contains tells them apart, being true for the
  // null. A present value of the wrong form is still an error, not a missing value.
  EXPECT_FALSE(decoder.decode<Presence>(Dictionary{}).value().value);
  EXPECT_FALSE(decoder.decode<Presence>(Dictionary{{u"value", Value()}}).value().value);
  EXPECT_TRUE(decoder.decode<Presence>(Dictionary{{u"value", Value()}}).value().contains);
  EXPECT_EQ(failure(decoder.decode<Presence>(Dictionary{{u"value", Value(u"1")}})),
            "Expected to decode Int but found a string/data instead.");

  decoder.keyDecodingStrategy = KeyDecodingStrategy::convertFromSnakeCase();
  EXPECT_EQ(decoder.decode<Person>(Dictionary{{u"user_name", Value(u"a")}, {u"age", Value(1)}, {u"born", Value(0)}})
                .value()
                .userName,
            u"a");
  // "Value" and "value_" do not convert to "value"; of "a_b" and "aB" one stays.
  EXPECT_FALSE(decoder.decode<Presence>(Dictionary{{u"Value", Value(1)}}).value().contains);
  // a_b converts to aB and collides with the second entry. Just the size is checked, so which of
  // the two numbers stays is left open.
  auto both = decoder.decode<std::map<String, int64_t>>(Dictionary{{u"a_b", Value(1)}, {u"aB", Value(2)}}).value();
  EXPECT_EQ(both.size(), 1u);

  // The converter ignores the path and answers "value", so the entry stored under "anything" is
  // found under the record's key.
  decoder.keyDecodingStrategy = KeyDecodingStrategy::custom(
      [](const CodingPath& path) { return DictionaryCodingKey::fromString(u"value"); });
  EXPECT_EQ(decoder.decode<Presence>(Dictionary{{u"anything", Value(3)}}).value().value, 3);
}

// Reads an array the way the cases below ask, recording each step.
struct UnkeyedWalk {
  static constexpr std::string_view typeName = "UnkeyedWalk";
  std::vector<std::string> steps;

  static UnkeyedWalk decode(Decoder& decoder) {
    UnkeyedWalk walk;
    auto container = decoder.container<FieldKey>().nestedUnkeyedContainer(FieldKey::value);
    auto note = [&](const std::string& step) { walk.steps.push_back(step); };
    // Runs one read and turns its error into text, the path with a slash after each key and then
    // the message. Catching inside decode lets the walk go on with the same container after a
    // failure.
    auto failureOf = [&](auto&& read) {
      try {
        read();
        return std::string("no error");
      } catch (const DecodingError& error) {
        EXPECT_EQ(decoder.codingPath(), CodingPath{}) << "the path is restored";
        std::string path;
        for (const CodingKey& key : error.context.codingPath) path += toUtf8(key.stringValue) + "/";
        return path + " " + error.context.debugDescription;
      }
    };
    // Reading the null as an integer fails without moving on, so the index is still 0 and
    // decodeNil sees the same element. decodeNil returns true and steps past it, which is why the
    // next decode gives 5.
    note(failureOf([&] { container->decode<int64_t>(); }));
    note("at " + std::to_string(container->currentIndex()));
    note(container->decodeNil() ? "nil" : "not nil");
    note(std::to_string(container->decode<int64_t>()));
    note(container->isAtEnd() ? "end" : "more");
    // At the end decodeNil throws, whereas decodeIfPresent just reports that there is nothing.
    note(failureOf([&] { container->decodeNil(); }));
    note(container->decodeIfPresent<int64_t>() ? "value" : "nothing");
    note(failureOf([&] { container->nestedUnkeyedContainer(); }));
    note(failureOf([&] { container->superDecoder(); }));
    return walk;
  }
};

// Element errors name the decoder's path when the element is read, which no longer holds "value",
// the key under which the container was made; the container's own errors keep it.
TEST(DictionaryDecoder, WalksAnUnkeyedContainerOnlyForwardAndRestoresThePathOnFailure) {
  auto walk = DictionaryDecoder().decode<UnkeyedWalk>(Dictionary{{u"value", Value(Array{Value(), Value(5)})}});
  ASSERT_TRUE(walk.ok()) << failure(walk);
  // The container holds two elements, so "Index 2" is the position just past the last one.
  EXPECT_EQ(walk.value().steps,
            (std::vector<std::string>{"Index 0/ Expected Int but found null instead.", "at 0", "nil", "5", "end",
                                      "Index 2/ Unkeyed container is at end.", "nothing",
                                      "value/ Cannot get nested keyed container -- unkeyed container is at end.",
                                      "value/ Cannot get superDecoder() -- unkeyed container is at end."}));
}

TEST(DictionaryDecoder, NamesTheElementInErrorsOfNestedRecordsAndCollections) {
  auto nested = DictionaryDecoder().decode<Field<std::vector<Field<int64_t>>>>(
      Dictionary{{u"value", Value(Array{Value(Dictionary{{u"value", Value(1)}}), Value()})}});
  ASSERT_FALSE(nested.ok());
  EXPECT_EQ(nested.error().context.debugDescription, "Cannot get keyed decoding container -- found null value instead.");
  // The inner record's own "value" is not in the path, because the null element fails before any
  // key inside it is read.
  EXPECT_EQ(nested.error().context.codingPath, (CodingPath{ValueKey, DictionaryCodingKey::index(1)}));
  EXPECT_EQ(nested.error().typeName, "KeyedDecodingContainer<CodingKeys>");

  auto mixed = decodeField<std::vector<int64_t>>(Value(Array{Value(1), Value(u"x")}));
  ASSERT_FALSE(mixed.ok());
  EXPECT_EQ(mixed.error().context.codingPath, (CodingPath{ValueKey, DictionaryCodingKey::index(1)}));
  EXPECT_EQ(mixed.error().context.debugDescription, "Expected to decode Int but found a string/data instead.");
}

// Reads the super decoder of an absent key and of "value".
struct Supers {
  static constexpr std::string_view typeName = "Supers";
  bool absentIsNil = false;
  int64_t value = 0;
  static Supers decode(Decoder& decoder) {
    auto container = decoder.container<FieldKey>();
    // The dictionary has no entry for this request, yet the call does not throw. The decoder it
    // returns reads as nil, so a missing super value shows up on reading and not here.
    std::shared_ptr<Decoder> absent = container.superDecoder();
    std::shared_ptr<Decoder> present = container.superDecoder(FieldKey::value);
    EXPECT_EQ(present->codingPath(), CodingPath{ValueKey});
    return {absent->singleValueContainer().decodeNil(), present->singleValueContainer().decode<int64_t>()};
  }
};

TEST(DictionaryDecoder, GivesSuperDecodersOverTheValueUnderTheKeyOrNull) {
  Supers supers = DictionaryDecoder().decode<Supers>(Dictionary{{u"value", Value(4)}}).value();
  EXPECT_TRUE(supers.absentIsNil);
  EXPECT_EQ(supers.value, 4);
}

}  // namespace
}  // namespace qv
