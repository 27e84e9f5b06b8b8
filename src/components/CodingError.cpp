/*
 * Builds the coder's error values and words its type mismatches. The factories fill the error
 * structs by position, so their braces must follow the member order of the declarations. The free
 * typeMismatch gets its wording from valueDescription, then calls the DecodingError factory of the
 * same name; codingContractViolation instead ends the process.
 */
#include "components/CodingError.h"

#include <cstdio>
#include <cstdlib>

namespace qv {

DecodingError DecodingError::typeMismatch(std::string typeName, CodingPath path, std::string message) {
  return {Kind::typeMismatch, std::move(typeName), std::nullopt, {std::move(path), std::move(message)}};
}

DecodingError DecodingError::valueNotFound(std::string typeName, CodingPath path, std::string message) {
  return {Kind::valueNotFound, std::move(typeName), std::nullopt, {std::move(path), std::move(message)}};
}

// The path is stored as passed, without the missing key appended.
DecodingError DecodingError::keyNotFound(CodingKey key, CodingPath path, std::string message) {
  return {Kind::keyNotFound, {}, std::move(key), {std::move(path), std::move(message)}};
}

DecodingError DecodingError::dataCorrupted(CodingPath path, std::string message) {
  return {Kind::dataCorrupted, {}, std::nullopt, {std::move(path), std::move(message)}};
}

EncodingError EncodingError::invalidValue(std::string value, CodingPath path, std::string message) {
  return {Kind::invalidValue, std::move(value), {std::move(path), std::move(message)}};
}

std::string_view valueDescription(const Value& value) {
  switch (value.kind()) {
    case Value::Kind::None: return "a null value";
    case Value::Kind::Integer:
    case Value::Kind::Unsigned:
    case Value::Kind::Real:
    case Value::Kind::Decimal:
    case Value::Kind::Bool: return "a number";
    case Value::Kind::String: return "a string/data";
    case Value::Kind::Array: return "an array";
    case Value::Kind::Dictionary: return "a dictionary";
    case Value::Kind::Date: return "Date";
    case Value::Kind::Data: return "Data";
    case Value::Kind::Uid: return "UID";
  }
  // Catches a kind without a case above; with no default label, compilers can warn about an
  // omitted enumerator.
  return "a value";
}

DecodingError typeMismatch(const CodingPath& path, std::string_view typeName, const Value& found) {
  // A boolean found for "String" gives "Expected to decode String but found a number instead."
  std::string message = "Expected to decode " + std::string(typeName) + " but found " +
                        std::string(valueDescription(found)) + " instead.";
  return DecodingError::typeMismatch(std::string(typeName), path, std::move(message));
}

}  // namespace qv

namespace qv {
void codingContractViolation(std::string_view message) {
  // A string_view need not be null-terminated, so the precision bounds the read.
  std::fprintf(stderr, "%.*s\n", static_cast<int>(message.size()), message.data());
  // No unwinding happens here, so no catch block can turn this into a Result.
  std::abort();
}
}  // namespace qv
