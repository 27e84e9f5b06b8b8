// DictionaryEncoder writes an encodable record into a string-keyed dictionary of plain values:
// dictionaries, arrays, strings, numbers (booleans stay Bool; a Decimal stays a decimal number
// with all its digits) and the null marker (a None Value).
//
//   DictionaryEncoder encoder;
//   encoder.keyEncodingStrategy = KeyEncodingStrategy::convertToSnakeCase();
//   Result<Value::Dictionary, EncodingError> dictionary = encoder.encodeToDictionary(point);
//
// The settings are plain fields; each call takes a snapshot of them when it starts, so a change
// reaches only later calls. A call runs on the caller's thread; one encoder may serve any number
// of calls, one after another or on several threads (the settings must then not change).
//
// A call fails with the EncodingError of the first value it cannot represent, or when the
// record's value is not a dictionary: "Top-level Point did not encode any values.", "... encoded
// as null Dictionary fragment.", "... as number ...", "... as string ...", "... as array ...".
// Nothing partly built is returned.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "components/CodingError.h"
#include "components/CodingTypes.h"
#include "components/DateFormatter.h"
#include "components/Encoder.h"
#include "platform/Result.h"
#include "platform/Value.h"

namespace qv {

struct DateEncodingStrategy {
  enum class Kind { deferredToDate, secondsSince1970, millisecondsSince1970, iso8601, formatted, custom };
  using Callback = std::function<void(Date, Encoder&)>;

  // Seconds since 2001-01-01 00:00:00 UTC, as the date writes itself.
  static DateEncodingStrategy deferredToDate() { return {Kind::deferredToDate}; }
  static DateEncodingStrategy secondsSince1970() { return {Kind::secondsSince1970}; }
  static DateEncodingStrategy millisecondsSince1970() { return {Kind::millisecondsSince1970}; }
  // "2001-01-01T00:00:00Z" (ISO8601DateFormatter.h).
  static DateEncodingStrategy iso8601() { return {Kind::iso8601}; }
  static DateEncodingStrategy formatted(std::shared_ptr<const DateFormatter> formatter) {
    return {Kind::formatted, std::move(formatter)};
  }
  // What the callback writes through the encoder; an empty dictionary when it writes nothing.
  static DateEncodingStrategy custom(Callback callback) { return {Kind::custom, nullptr, std::move(callback)}; }

  Kind kind = Kind::deferredToDate;
  std::shared_ptr<const DateFormatter> formatter{};
  Callback callback{};
};

struct DataEncodingStrategy {
  enum class Kind { deferredToData, base64, custom };
  using Callback = std::function<void(const Data&, Encoder&)>;

  // An array of one UInt8 number per byte.
  static DataEncodingStrategy deferredToData() { return {Kind::deferredToData}; }
  // Padded Base64 on one line.
  static DataEncodingStrategy base64() { return {Kind::base64}; }
  static DataEncodingStrategy custom(Callback callback) { return {Kind::custom, std::move(callback)}; }

  Kind kind = Kind::base64;
  Callback callback{};
};

// What becomes of an infinite or NaN Float or Double.
struct NonConformingFloatEncodingStrategy {
  enum class Kind { throwError, convertToString };

  // The encoding fails with invalidValue.
  static NonConformingFloatEncodingStrategy throwError() { return {Kind::throwError}; }
  static NonConformingFloatEncodingStrategy convertToString(String positiveInfinity, String negativeInfinity,
                                                            String nan) {
    return {Kind::convertToString, std::move(positiveInfinity), std::move(negativeInfinity), std::move(nan)};
  }

  Kind kind = Kind::throwError;
  String positiveInfinity{}, negativeInfinity{}, nan{};
};

// How the key of a keyed container becomes a dictionary key; coding paths keep the record's key.
struct KeyEncodingStrategy {
  enum class Kind { useDefaultKeys, convertToSnakeCase, custom };
  // Given the container's path followed by the key; must not fail.
  using Converter = std::function<CodingKey(const CodingPath&)>;

  static KeyEncodingStrategy useDefaultKeys() { return {Kind::useDefaultKeys}; }
  static KeyEncodingStrategy convertToSnakeCase() { return {Kind::convertToSnakeCase}; }
  static KeyEncodingStrategy custom(Converter converter) { return {Kind::custom, std::move(converter)}; }

  Kind kind = Kind::useDefaultKeys;
  Converter converter{};
};

// The settings of a DictionaryEncoder; a call works on a copy (callbacks and formatter shared).
struct DictionaryEncoderOptions {
  DateEncodingStrategy dateEncodingStrategy;
  DataEncodingStrategy dataEncodingStrategy;
  NonConformingFloatEncodingStrategy nonConformingFloatEncodingStrategy;
  KeyEncodingStrategy keyEncodingStrategy;
  UserInfo userInfo;
};

class DictionaryEncoder : public DictionaryEncoderOptions {
 public:
  using EncodeResult = Result<Value::Dictionary, EncodingError>;

  template <typename T>
  EncodeResult encodeToDictionary(const T& value) const {
    return dictionaryOf(codingTypeName<T>(), encodeToValue(value));
  }

  // The value that `value` encodes to, whatever its form (a number or an array too); fails only
  // with the errors of the conversion and with "Top-level T did not encode any values.".
  template <typename T>
  Result<Value, EncodingError> encodeToValue(const T& value) const {
    if constexpr (ScalarType<T>) {
      return encodeTopLevel(codingTypeName<T>(), detail::scalarOf(value), {});
    } else {
      return encodeTopLevel(codingTypeName<T>(), std::nullopt, detail::writerOf(value));
    }
  }

 private:
  Result<Value, EncodingError> encodeTopLevel(const std::string& typeName, const std::optional<Scalar>& scalar,
                                              const RecordWriter& write) const;
  static EncodeResult dictionaryOf(const std::string& typeName, Result<Value, EncodingError> encoded);
};

}  // namespace qv
