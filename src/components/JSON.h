// JSON is a self-contained JSON value: a string, a number (held as a 32-bit float, integral or
// not), an object (members by name, order not kept), an array, a bool or null. Values are plain
// values: copies share nothing.
//
// What callers may rely on:
//  - Equality: strings compare under Unicode canonical equivalence; numbers by IEEE 754 (NaN
//    equals nothing, +0 equals -0); a bool never equals a number; arrays position by position;
//    objects by their names and then member by member.
//  - Literal constructions never fail; an integer becomes the nearest float (16777217 gives
//    16777216).
//  - fromPlatformValue reads a property-list Value: Bool gives bool, every other number the
//    nearest float, strings, arrays and dictionaries convert member by member; anything else
//    (a date, data, a UID, None) fails with JSONError::decodingError, at any depth.
//  - As a codable value it writes itself through a single-value container; it reads itself from
//    one by trying, in order, an object, an array, a string, a number and a bool, then null;
//    otherwise it fails with dataCorrupted "Invalid JSON value.".
#pragma once

#include <initializer_list>
#include <map>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "components/CodableCollections.h"
#include "components/DictionaryEncoder.h"
#include "platform/Result.h"
#include "platform/String.h"
#include "platform/Value.h"

namespace qv {

enum class JSONError { decodingError };

class JSON {
 public:
  using Object = std::map<String, JSON>;
  using Array = std::vector<JSON>;
  enum class Kind { string, number, object, array, boolean, null };

  static constexpr std::string_view typeName = "JSON";

  JSON() = default;  // null
  JSON(std::nullptr_t) {}
  JSON(bool flag) : storage_(flag) {}
  JSON(float number) : storage_(number) {}
  JSON(double number) : storage_(static_cast<float>(number)) {}  // the nearest float
  template <std::integral T>
    requires(!std::same_as<T, bool> && !std::same_as<T, char16_t>)
  JSON(T number) : storage_(static_cast<float>(number)) {}
  JSON(String text) : storage_(std::move(text)) {}
  JSON(const char16_t* text) : storage_(String(text)) {}
  JSON(char16_t character) : storage_(String(1, character)) {}
  JSON(Array items) : storage_(std::move(items)) {}
  JSON(Object members) : storage_(std::move(members)) {}

  static JSON array(std::initializer_list<JSON> items) { return JSON(Array(items)); }
  // A later pair with the same name replaces the earlier one.
  static JSON object(std::initializer_list<std::pair<String, JSON>> members);

  static Result<JSON, JSONError> fromPlatformValue(const Value& value);
  // The JSON form of what `record` encodes to with a default DictionaryEncoder; fails with the
  // encoder's error.
  template <typename T>
  static Result<JSON, EncodingError> fromRecord(const T& record) {
    Result<Value, EncodingError> encoded = DictionaryEncoder().encodeToValue(record);
    if (!encoded) return encoded.error();
    return fromEncodedValue(encoded.value());
  }

  Kind kind() const { return static_cast<Kind>(storage_.index()); }
  const String* string() const { return std::get_if<String>(&storage_); }
  const float* number() const { return std::get_if<float>(&storage_); }
  const Object* object() const { return std::get_if<Object>(&storage_); }
  const Array* array() const { return std::get_if<Array>(&storage_); }
  const bool* boolean() const { return std::get_if<bool>(&storage_); }
  bool isNull() const { return kind() == Kind::null; }

  // A string as a quoted literal with escapes; a number in the shortest form that reads back,
  // with ".0" when integral ("1.0"); "true", "false", "null"; an object or array as pretty-printed
  // JSON text (a non-finite number inside one is written as null).
  std::string debugDescription() const;

  static JSON decode(Decoder& decoder);
  void encode(Encoder& encoder) const;

  friend bool operator==(const JSON& a, const JSON& b);

 private:
  static JSON fromEncodedValue(const Value& value);

  // The order of the alternatives is the order of Kind.
  std::variant<String, float, Object, Array, bool, std::monostate> storage_{std::monostate()};
};

}  // namespace qv
