// The errors of the dictionary coder. Both carry the coding path at which they arose and a message
// for a person (`debugDescription`); the texts are the system's own and are kept exactly.
//
// Record routines and strategy callbacks throw these; DictionaryDecoder::decode and
// DictionaryEncoder::encodeToDictionary catch them and answer them as the failure of a Result, so
// nothing is thrown past the coder's entry points.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "components/CodingKey.h"
#include "platform/Value.h"

namespace qv {

struct CodingContext {
  CodingPath codingPath;
  std::string debugDescription;

  friend bool operator==(const CodingContext&, const CodingContext&) = default;
};

struct DecodingError {
  enum class Kind { typeMismatch, valueNotFound, keyNotFound, dataCorrupted };

  Kind kind = Kind::dataCorrupted;
  // The requested type's name for typeMismatch and valueNotFound; empty otherwise.
  std::string typeName;
  // The missing key, for keyNotFound.
  std::optional<CodingKey> key;
  CodingContext context;

  static DecodingError typeMismatch(std::string typeName, CodingPath path, std::string message);
  static DecodingError valueNotFound(std::string typeName, CodingPath path, std::string message);
  static DecodingError keyNotFound(CodingKey key, CodingPath path, std::string message);
  static DecodingError dataCorrupted(CodingPath path, std::string message);

  friend bool operator==(const DecodingError&, const DecodingError&) = default;
};

struct EncodingError {
  enum class Kind { invalidValue };

  Kind kind = Kind::invalidValue;
  // What could not be encoded: a value's description ("Double.infinity") or a record's type name.
  std::string value;
  CodingContext context;

  static EncodingError invalidValue(std::string value, CodingPath path, std::string message);

  friend bool operator==(const EncodingError&, const EncodingError&) = default;
};

// How a found value is named in a type mismatch: "a null value", "a number" (booleans too),
// "a string/data", "an array", "a dictionary", else the value's own type ("Date", "Data").
std::string_view valueDescription(const Value& value);

// typeMismatch for `typeName` at `path`: "Expected to decode <type> but found <value> instead."
DecodingError typeMismatch(const CodingPath& path, std::string_view typeName, const Value& found);

// The type names of the two container forms.
inline constexpr std::string_view DictionaryTypeName = "Dictionary<String, Any>";
inline constexpr std::string_view ArrayTypeName = "Array<Any>";

}  // namespace qv

namespace qv {
// A record or coder broke the contract of the coding interfaces (a second single value at one
// path, a container of another form asked for where a value stands): reports `message` on
// standard error and stops the program. Outside data never leads here.
[[noreturn]] void codingContractViolation(std::string_view message);
}  // namespace qv
