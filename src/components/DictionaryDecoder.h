// DictionaryDecoder builds a decodable record from a string-keyed dictionary of plain values (the
// property-list Values: strings, numbers, booleans, dates, data, arrays, dictionaries and the null
// marker, a None Value).
//
//   DictionaryDecoder decoder;
//   decoder.keyDecodingStrategy = KeyDecodingStrategy::convertFromSnakeCase();
//   Result<Point, DecodingError> point = decoder.decode<Point>(dictionary);
//
// The settings are plain fields; each call takes a snapshot of them when it starts. A call runs on
// the caller's thread; one decoder may serve any number of calls. A failure is the DecodingError
// of the first value that could not be read, with its coding path; nothing partly built survives.
//
// How values convert: a Bool reads any number (non-zero is true); integers read numbers (not the
// booleans) whose value fits exactly ("Parsed Dictionary number <128> does not fit in Int8.");
// Float and Double read numbers and, under convertFromString, the three given strings; String
// reads strings; Date, Data, URL and UUID follow their strategies and checks. A Decimal reads a
// decimal number as it stands and any other number through the Double rule ("Parsed Dictionary
// number <inf> does not fit in Decimal." for an infinite or NaN one); a decimal number standing in
// the dictionary is a number to every other rule too. The null marker is
// reported as a missing value ("Expected Int but found null value instead.").
//
// The containers and super decoders handed to a record read the caller's value in place: they are
// valid only while the call that made them runs.
#pragma once

#include <any>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "components/CodingError.h"
#include "components/CodingTypes.h"
#include "components/DateFormatter.h"
#include "components/Decoder.h"
#include "platform/Result.h"
#include "platform/Value.h"

namespace qv {

// Missing-value defaults, keyed by type name ("Int", "Date", a record's name); each value must be
// of exactly the type its name stands for (int64_t under "Int", int8_t under "Int8", ...).
using MissingValueDefaults = std::map<std::string, std::any>;

// Zero of every integer and floating-point type, "" for String, false for Bool, the reference
// date 2001-01-01 00:00:00 UTC for Date, empty Data.
MissingValueDefaults standardDefaults();

// What a keyed container answers for an absent key.
struct MissingValueDecodingStrategy {
  enum class Kind { throwError, useDefault, useStandardDefault };

  // keyNotFound.
  static MissingValueDecodingStrategy throwError() { return {Kind::throwError}; }
  // The default for the requested type when there is one of that type, else keyNotFound.
  static MissingValueDecodingStrategy useDefault(MissingValueDefaults defaults) {
    return {Kind::useDefault, std::move(defaults)};
  }
  static MissingValueDecodingStrategy useStandardDefault() { return {Kind::useStandardDefault}; }

  Kind kind = Kind::throwError;
  MissingValueDefaults defaults{};
};

struct DateDecodingStrategy {
  enum class Kind { deferredToDate, secondsSince1970, millisecondsSince1970, iso8601, formatted, custom };
  // Runs with the decoder standing on the value (read it through singleValueContainer()).
  using Callback = std::function<Date(Decoder&)>;

  // A number of seconds since 2001-01-01 00:00:00 UTC.
  static DateDecodingStrategy deferredToDate() { return {Kind::deferredToDate}; }
  static DateDecodingStrategy secondsSince1970() { return {Kind::secondsSince1970}; }
  static DateDecodingStrategy millisecondsSince1970() { return {Kind::millisecondsSince1970}; }
  // "2001-01-01T01:00:00+01:00" (ISO8601DateFormatter.h); fractional seconds are refused.
  static DateDecodingStrategy iso8601() { return {Kind::iso8601}; }
  static DateDecodingStrategy formatted(std::shared_ptr<const DateFormatter> formatter) {
    return {Kind::formatted, std::move(formatter)};
  }
  // The only strategy that accepts a Date value standing in the dictionary.
  static DateDecodingStrategy custom(Callback callback) { return {Kind::custom, nullptr, std::move(callback)}; }

  Kind kind = Kind::deferredToDate;
  std::shared_ptr<const DateFormatter> formatter{};
  Callback callback{};
};

struct DataDecodingStrategy {
  enum class Kind { deferredToData, base64, custom };
  using Callback = std::function<Data(Decoder&)>;

  // An array of UInt8 numbers.
  static DataDecodingStrategy deferredToData() { return {Kind::deferredToData}; }
  // Strict Base64 (no line breaks, padded).
  static DataDecodingStrategy base64() { return {Kind::base64}; }
  // The only strategy that accepts a Data value standing in the dictionary.
  static DataDecodingStrategy custom(Callback callback) { return {Kind::custom, std::move(callback)}; }

  Kind kind = Kind::base64;
  Callback callback{};
};

struct NonConformingFloatDecodingStrategy {
  enum class Kind { throwError, convertFromString };

  // No string stands for a floating-point value.
  static NonConformingFloatDecodingStrategy throwError() { return {Kind::throwError}; }
  // Exactly these strings stand for +infinity, -infinity and NaN.
  static NonConformingFloatDecodingStrategy convertFromString(String positiveInfinity, String negativeInfinity,
                                                              String nan) {
    return {Kind::convertFromString, std::move(positiveInfinity), std::move(negativeInfinity), std::move(nan)};
  }

  Kind kind = Kind::throwError;
  String positiveInfinity{}, negativeInfinity{}, nan{};
};

// How the dictionary's keys are converted (once, when a keyed container is made) before lookups.
struct KeyDecodingStrategy {
  enum class Kind { useDefaultKeys, convertFromSnakeCase, custom };
  // Given the decoder's path followed by the dictionary key; must not fail.
  using Converter = std::function<CodingKey(const CodingPath&)>;

  static KeyDecodingStrategy useDefaultKeys() { return {Kind::useDefaultKeys}; }
  // "first_name" is looked up as "firstName"; of two keys that convert alike the first stays.
  static KeyDecodingStrategy convertFromSnakeCase() { return {Kind::convertFromSnakeCase}; }
  static KeyDecodingStrategy custom(Converter converter) { return {Kind::custom, std::move(converter)}; }

  Kind kind = Kind::useDefaultKeys;
  Converter converter{};
};

// The settings of a DictionaryDecoder; a call works on a copy (callbacks and formatter shared).
struct DictionaryDecoderOptions {
  MissingValueDecodingStrategy missingValueDecodingStrategy;
  DateDecodingStrategy dateDecodingStrategy;
  DataDecodingStrategy dataDecodingStrategy;
  NonConformingFloatDecodingStrategy nonConformingFloatDecodingStrategy;
  KeyDecodingStrategy keyDecodingStrategy;
  UserInfo userInfo;
};

class DictionaryDecoder : public DictionaryDecoderOptions {
 public:
  template <typename T>
  Result<T, DecodingError> decode(const Value::Dictionary& dictionary) const {
    return decode<T>(Value(dictionary));
  }

  // The same over a Value; any form other than a dictionary is reported as a mismatch by the
  // record that reads it.
  template <typename T>
  Result<T, DecodingError> decode(const Value& value) const {
    std::optional<T> result;
    std::optional<DecodingError> error =
        decodeTopLevel(value, [&result](Decoder& decoder) { result.emplace(decoder.singleValueContainer().decode<T>()); });
    if (error) return std::move(*error);
    return std::move(*result);
  }

 private:
  std::optional<DecodingError> decodeTopLevel(const Value& value, const RecordReader& read) const;
};

}  // namespace qv
