/*
 * Checks the dictionaries that a DictionaryEncoder builds from small records, and the errors it
 * gives. Strategies are members set on the encoder; encodeToDictionary then runs the value's
 * encode, which writes through containers requested from the Encoder, and returns a Result that
 * carries a thrown EncodingError as its error. A top-level value has to end up as a dictionary.
 * The later records probe how containers share, replace and delay what they store.
 */
#include "components/DictionaryEncoder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "components/CodableCollections.h"

namespace qv {

enum class SampleKey { title, ratio, when, bytes, point, items, userID, myURLProperty };

template <>
struct CodingKeyNames<SampleKey> {
  static constexpr std::string_view typeName = "CodingKeys";
  // Names match the enumerators by position. The last two contain runs of capitals, which snake
  // case turns into user_id and my_url_property.
  static constexpr std::array<StringView, 8> names{u"title", u"ratio", u"when", u"bytes",
                                                   u"point", u"items", u"userID", u"myURLProperty"};
};

namespace {

using Dictionary = Value::Dictionary;

// Writes the fields it is given, each under its key; an empty record writes an empty dictionary.
struct Sample {
  static constexpr std::string_view typeName = "Sample";
  std::optional<String> title{};
  std::optional<double> ratio{};
  std::optional<Date> when{};
  std::optional<Data> bytes{};
  std::vector<double> items{};

  void encode(Encoder& encoder) const {
    // The container is requested even when there is nothing to write. That request makes an empty
    // Sample encode as an empty dictionary, whereas Point, which requests nothing, is an error at
    // the top level.
    auto container = encoder.container<SampleKey>();
    container.encodeIfPresent(title, SampleKey::title);
    container.encodeIfPresent(ratio, SampleKey::ratio);
    container.encodeIfPresent(when, SampleKey::when);
    container.encodeIfPresent(bytes, SampleKey::bytes);
    if (!items.empty()) container.encode(items, SampleKey::items);
  }
};

struct Point {
  static constexpr std::string_view typeName = "Point";
  void encode(Encoder&) const {}
};

// Records a failure and returns an empty dictionary, so the caller's lookup still has something to
// search and the test goes on.
Dictionary encoded(const DictionaryEncoder& encoder, const Sample& sample) {
  auto result = encoder.encodeToDictionary(sample);
  EXPECT_TRUE(result.ok()) << (result.ok() ? "" : result.error().context.debugDescription);
  return result.ok() ? result.value() : Dictionary{};
}

// Returns a reference into the dictionary, or to a shared null Value when the key is absent, so a
// missing key and a stored null look alike. The dictionary has to outlive the reference; a
// temporary from encoded() lasts until the end of the full expression, which is enough inside
// EXPECT_EQ.
const Value& field(const Dictionary& dictionary, StringView key) {
  static const Value missing;
  auto found = dictionary.find(key);
  return found == dictionary.end() ? missing : found->second;
}

TEST(DictionaryCodingKey, NamesIntegersIndexesAndTheSuperKey) {
  EXPECT_EQ(DictionaryCodingKey::fromInt(-3).stringValue, u"-3");
  EXPECT_EQ(DictionaryCodingKey::fromInt(-3).intValue, -3);
  // Index keys carry the text "Index n" beside the integer, while fromInt uses the bare number as
  // text.
  EXPECT_EQ(DictionaryCodingKey::index(0).stringValue, u"Index 0");
  EXPECT_EQ(DictionaryCodingKey::index(0).intValue, 0);
  EXPECT_EQ(DictionaryCodingKey::index(2).description(),
            "DictionaryCodingKey(stringValue: \"Index 2\", intValue: 2)");
  EXPECT_EQ(DictionaryCodingKey::superKey(), DictionaryCodingKey::superKey());
  EXPECT_EQ(DictionaryCodingKey::superKey().description(),
            "DictionaryCodingKey(stringValue: \"super\", intValue: nil)");
}

TEST(DictionaryEncoder, RefusesInfinityUnderThrowWithThePathOfTheField) {
  DictionaryEncoder encoder;
  // No float strategy has been set, so the default applies, which refuses infinity.
  auto result = encoder.encodeToDictionary(Sample{.ratio = std::numeric_limits<double>::infinity()});
  ASSERT_FALSE(result.ok());
  EXPECT_EQ(result.error().kind, EncodingError::Kind::invalidValue);
  EXPECT_EQ(result.error().context.debugDescription,
            "Unable to encode Double.infinity directly in Dictionary. Use "
            "DictionaryEncoder.NonConformingFloatEncodingStrategy.convertToString to specify how the value "
            "should be encoded.");
  EXPECT_EQ(result.error().context.codingPath, CodingPath{CodingKeyTraits<SampleKey>::key(SampleKey::ratio)});

  // Inside an array the path ends with the element's index key.
  result = encoder.encodeToDictionary(Sample{.items = {1, -std::numeric_limits<double>::infinity()}});
  ASSERT_FALSE(result.ok());
  // The reported value keeps its sign. The finite 1 at index 0 was accepted, so the path ends with
  // index 1.
  EXPECT_EQ(result.error().value, "-Double.infinity");
  EXPECT_EQ(result.error().context.codingPath,
            (CodingPath{CodingKeyTraits<SampleKey>::key(SampleKey::items), DictionaryCodingKey::index(1)}));
}

TEST(DictionaryEncoder, WritesNonConformingFloatsAsTheGivenStrings) {
  DictionaryEncoder encoder;
  encoder.nonConformingFloatEncodingStrategy = NonConformingFloatEncodingStrategy::convertToString(u"+Inf", u"-Inf", u"NaN");
  // The sign of a NaN is ignored, so -NaN is written as the plain NaN string. Negative zero is
  // finite and stays a number.
  Dictionary result = encoded(encoder, {.items = {-std::numeric_limits<double>::infinity(), -std::nan(""), -0.0}});
  EXPECT_EQ(field(result, u"items"), Value(Value::Array{Value(u"-Inf"), Value(u"NaN"), Value(-0.0)}));
}

TEST(DictionaryEncoder, RejectsTopLevelValuesThatAreNotDictionaries) {
  DictionaryEncoder encoder;
  struct Case {
    DictionaryEncoder::EncodeResult result;
    std::string message;
  };
  // Messages name the form of the result, not of the type: Date counts as a number here because
  // the default date strategy writes its seconds.
  Case cases[] = {
      {encoder.encodeToDictionary(Point{}), "Top-level Point did not encode any values."},
      {encoder.encodeToDictionary(int64_t{3}), "Top-level Int encoded as number Dictionary fragment."},
      {encoder.encodeToDictionary(true), "Top-level Bool encoded as number Dictionary fragment."},
      {encoder.encodeToDictionary(String(u"x")), "Top-level String encoded as string Dictionary fragment."},
      {encoder.encodeToDictionary(Date{}), "Top-level Date encoded as number Dictionary fragment."},
      {encoder.encodeToDictionary(Decimal()), "Top-level Decimal encoded as number Dictionary fragment."},
      {encoder.encodeToDictionary(std::vector<int32_t>{1}),
       "Top-level Array<Int32> encoded as array Dictionary fragment."},
  };
  for (const auto& [result, message] : cases) {
    ASSERT_FALSE(result.ok()) << message;
    EXPECT_EQ(result.error().context.debugDescription, message);
    // The complaint is about the top-level value itself, with no key entered, so the path is
    // empty.
    EXPECT_TRUE(result.error().context.codingPath.empty());
  }
  EXPECT_EQ(encoder.encodeToDictionary(Sample{}).value(), Dictionary{});
}

struct Price {
  static constexpr std::string_view typeName = "Price";
  Decimal amount;
  void encode(Encoder& encoder) const { encoder.container<SampleKey>().encode(amount, SampleKey::ratio); }
};

TEST(DictionaryEncoder, WritesDecimalsWithAllTheirDigits) {
  // The amount has 29 significant digits, more than the 17 or so a double can carry, so equality
  // shows that no rounding took place.
  const Decimal amount = *Decimal::parse("12345678901234567890.123456789");
  const Dictionary written = DictionaryEncoder().encodeToDictionary(Price{amount}).value();
  EXPECT_EQ(field(written, u"ratio"), Value(amount));
  // As a generic element it writes itself through a single-value container, to the same form.
  EXPECT_EQ(field(DictionaryEncoder().encodeToDictionary(std::map<String, Decimal>{{u"a", amount}}).value(), u"a"),
            Value(amount));
}

TEST(DictionaryEncoder, WritesDatesByTheDateStrategy) {
  // Date counts from 2001, so an instant 1.5 seconds after the start of 1970 is 1.5 minus the
  // 978307200 seconds between the two.
  const Date oneAndAHalfSecondsAfter1970{1.5 - 978307200};
  struct Case {
    DateEncodingStrategy strategy;
    Date date;
    Value expected;
  };
  // In the ISO 8601 rows, half a second before 2001 is rounded down to 23:59:59, not towards zero.
  // Dates beyond the four-digit years are held at the last second of 9999, and NaN becomes the
  // start of year 0 instead of failing. The formatted row drops 30 of its 90 seconds, because the
  // pattern stops at minutes.
  const Case cases[] = {
      {DateEncodingStrategy::deferredToDate(), Date{12.5}, Value(12.5)},
      {DateEncodingStrategy::secondsSince1970(), oneAndAHalfSecondsAfter1970, Value(1.5)},
      {DateEncodingStrategy::millisecondsSince1970(), oneAndAHalfSecondsAfter1970, Value(1500.0)},
      {DateEncodingStrategy::secondsSince1970(), Date{-978307200 - 2.0}, Value(-2.0)},
      {DateEncodingStrategy::iso8601(), Date{0}, Value(u"2001-01-01T00:00:00Z")},
      {DateEncodingStrategy::iso8601(), Date{-0.5}, Value(u"2000-12-31T23:59:59Z")},
      {DateEncodingStrategy::iso8601(), Date{1e300}, Value(u"9999-12-31T23:59:59Z")},
      {DateEncodingStrategy::iso8601(), Date{std::nan("")}, Value(u"0000-01-01T00:00:00Z")},
      {DateEncodingStrategy::formatted(std::make_shared<DateFormatter>(u"yyyy/MM/dd HH:mm")), Date{90},
       Value(u"2001/01/01 00:01")},
  };
  for (const auto& [strategy, date, expected] : cases) {
    DictionaryEncoder encoder;
    encoder.dateEncodingStrategy = strategy;
    EXPECT_EQ(field(encoded(encoder, {.when = date}), u"when"), expected) << static_cast<int>(strategy.kind);
  }
}

TEST(DictionaryEncoder, CustomDateCallbacksWriteThroughTheEncoderAndLeaveNoTraceWhenTheyFail) {
  DictionaryEncoder encoder;
  // The inner encoder stands at the date's place, so the single value written here becomes the
  // value of the field.
  encoder.dateEncodingStrategy = DateEncodingStrategy::custom([](Date date, Encoder& inner) {
    inner.singleValueContainer().encode(String(u"day ") + fromUtf8(std::to_string(int(date.secondsSince2001))));
  });
  EXPECT_EQ(field(encoded(encoder, {.when = Date{7}}), u"when"), Value(u"day 7"));

  // A callback that writes nothing leaves an empty dictionary in place of the date. This holds at
  // the top level too, where a record that writes nothing, such as Point, is an error.
  encoder.dateEncodingStrategy = DateEncodingStrategy::custom([](Date, Encoder&) {});
  EXPECT_EQ(field(encoded(encoder, {.when = Date{7}}), u"when"), Value(Dictionary{}));
  EXPECT_EQ(encoder.encodeToDictionary(Date{7}).value(), Dictionary{});

  // A title is written into a new container before the throw. The path in the error must still end
  // at the date's key: the title key is gone again by the time codingPath() is read.
  encoder.dateEncodingStrategy = DateEncodingStrategy::custom([](Date, Encoder& inner) {
    inner.container<SampleKey>().encode(String(u"half"), SampleKey::title);
    throw EncodingError::invalidValue("Date", inner.codingPath(), "no dates today");
  });
  auto result = encoder.encodeToDictionary(Sample{.when = Date{7}});
  ASSERT_FALSE(result.ok());
  EXPECT_EQ(result.error().context.debugDescription, "no dates today");
  EXPECT_EQ(result.error().context.codingPath, CodingPath{CodingKeyTraits<SampleKey>::key(SampleKey::when)});
}

TEST(DictionaryEncoder, WritesBytesByTheDataStrategy) {
  DictionaryEncoder encoder;
  EXPECT_EQ(field(encoded(encoder, {.bytes = Data{97, 98, 99}}), u"bytes"), Value(u"YWJj"));
  EXPECT_EQ(field(encoded(encoder, {.bytes = Data{}}), u"bytes"), Value(u""));
  encoder.dataEncodingStrategy = DataEncodingStrategy::deferredToData();
  EXPECT_EQ(field(encoded(encoder, {.bytes = Data{97, 98, 99}}), u"bytes"),
            Value(Value::Array{Value(97), Value(98), Value(99)}));
  // Empty data gives an empty array, not the empty dictionary left by a date callback that writes
  // nothing.
  EXPECT_EQ(field(encoded(encoder, {.bytes = Data{}}), u"bytes"), Value(Value::Array{}));
}

// Writes "first" and "second"; a custom converter that maps every key to one name keeps the last.
struct TwoFields {
  static constexpr std::string_view typeName = "TwoFields";
  void encode(Encoder& encoder) const {
    auto container = encoder.container<SampleKey>();
    container.encode(int32_t{1}, SampleKey::userID);
    container.encode(int32_t{2}, SampleKey::myURLProperty);
  }
};

TEST(DictionaryEncoder, ConvertsKeysByTheKeyStrategy) {
  DictionaryEncoder encoder;
  EXPECT_EQ(encoder.encodeToDictionary(TwoFields{}).value(),
            (Dictionary{{u"userID", Value(1)}, {u"myURLProperty", Value(2)}}));
  encoder.keyEncodingStrategy = KeyEncodingStrategy::convertToSnakeCase();
  // A run of capitals counts as one word, and its last capital goes to the next word when
  // lower-case letters follow: myURLProperty splits into my, URL and Property.
  EXPECT_EQ(encoder.encodeToDictionary(TwoFields{}).value(),
            (Dictionary{{u"user_id", Value(1)}, {u"my_url_property", Value(2)}}));
  encoder.keyEncodingStrategy =
      KeyEncodingStrategy::custom([](const CodingPath&) { return DictionaryCodingKey::fromString(u"same"); });
  // Both keys become "same", so the 2 written second replaces the 1.
  EXPECT_EQ(encoder.encodeToDictionary(TwoFields{}).value(), (Dictionary{{u"same", Value(2)}}));
}

struct NotANumber {
  static constexpr std::string_view typeName = "NotANumber";
  void encode(Encoder& encoder) const {
    encoder.container<SampleKey>().encode(std::numeric_limits<float>::quiet_NaN(), SampleKey::myURLProperty);
  }
};

TEST(DictionaryEncoder, KeepsTheRecordsKeyInErrorPathsUnderSnakeCase) {
  DictionaryEncoder encoder;
  encoder.keyEncodingStrategy = KeyEncodingStrategy::convertToSnakeCase();
  auto result = encoder.encodeToDictionary(NotANumber{});
  ASSERT_FALSE(result.ok());
  EXPECT_EQ(result.error().value, "Float.nan");
  // Conversion applies to the keys stored in the dictionary. Error paths go on naming the record's
  // own key, not my_url_property.
  EXPECT_EQ(result.error().context.codingPath[0].stringValue, u"myURLProperty");
}

// Encodes 1, then a super encoder, then 2 and 3; the super encoder writes 9 when it is given one.
struct WithSuper {
  static constexpr std::string_view typeName = "WithSuper";
  bool writesThroughSuper = true;
  void encode(Encoder& encoder) const {
    auto container = encoder.container<SampleKey>();
    auto list = container.nestedUnkeyedContainer(SampleKey::items);
    list->encode(int64_t{1});
    {
      // The list holds one element at this point, so the super encoder gets index 1. Its result
      // goes to that place when the pointer is released at the end of the block, ahead of the 2
      // and 3 appended in the meantime.
      std::shared_ptr<Encoder> super = list->superEncoder();
      EXPECT_EQ(super->codingPath().back(), DictionaryCodingKey::index(1));
      if (writesThroughSuper) super->singleValueContainer().encode(int64_t{9});
      list->encode(int64_t{2});
      list->encode(int64_t{3});
      EXPECT_EQ(list->count(), 3);  // nothing of the super encoder's until it is released
    }
    // Nothing is written through this encoder, yet its release stores an empty dictionary under
    // "super". As the last local declared, it is destroyed before list and container.
    auto unused = container.superEncoder();
  }
};

TEST(DictionaryEncoder, SuperEncodersStoreTheirResultWhereTheyWereMadeWhenReleased) {
  Dictionary result = DictionaryEncoder().encodeToDictionary(WithSuper{}).value();
  EXPECT_EQ(field(result, u"items"), Value(Value::Array{Value(1), Value(9), Value(2), Value(3)}));
  EXPECT_EQ(field(result, u"super"), Value(Dictionary{}));

  // Writing nothing does not close the gap: the place reserved at index 1 is filled with an empty
  // dictionary.
  result = DictionaryEncoder().encodeToDictionary(WithSuper{.writesThroughSuper = false}).value();
  EXPECT_EQ(field(result, u"items"), Value(Value::Array{Value(1), Value(Dictionary{}), Value(2), Value(3)}));
}

// Asks twice for its keyed container; replaces a number by a nested container.
struct Reopening {
  static constexpr std::string_view typeName = "Reopening";
  void encode(Encoder& encoder) const {
    // This container is a temporary that is gone after the statement. The title still reaches the
    // result, because the next request at the same path continues the same dictionary.
    encoder.container<SampleKey>().encode(String(u"a"), SampleKey::title);
    auto again = encoder.container<SampleKey>();
    again.encode(int8_t{5}, SampleKey::point);
    // The 5 stored just before is discarded, and point then holds a dictionary whose title is
    // null.
    again.nestedContainer<SampleKey>(SampleKey::point).encodeNil(SampleKey::title);
    // A key does not fix the type stored under it: a Url goes under when and is written as its
    // string.
    again.encode(Url{u"https://example.org/a"}, SampleKey::when);
  }
};

TEST(DictionaryEncoder, SharesOneDictionaryBetweenRequestsAtOnePath) {
  EXPECT_EQ(DictionaryEncoder().encodeToDictionary(Reopening{}).value(),
            (Dictionary{{u"title", Value(u"a")},
                        {u"point", Value(Dictionary{{u"title", Value()}})},
                        {u"when", Value(u"https://example.org/a")}}));
}

struct TwoSingleValues {
  static constexpr std::string_view typeName = "TwoSingleValues";
  void encode(Encoder& encoder) const {
    encoder.singleValueContainer().encode(true);
    // A second single value at the same place breaks the encoder's contract, and it stops the
    // process instead of returning an EncodingError.
    encoder.singleValueContainer().encode(false);
  }
};

TEST(DictionaryEncoderDeathTest, StopsAtASecondSingleValue) {
  // EXPECT_DEATH runs the statement in a child process and matches the text against what that
  // process prints to stderr. The cast to void discards the Result.
  EXPECT_DEATH((void)DictionaryEncoder().encodeToDictionary(TwoSingleValues{}), "previously value already encoded");
}

}  // namespace
}  // namespace qv
