/*
 * Moves JSON trees between property-list values, codable containers and text, and compares them.
 * Platform and encoded values come in through one recursive walk that fails as a whole at the
 * first entry without a JSON form; a flag decides whether None counts as null. For text, a lone
 * string or number is formatted by hand, while arrays and objects are rebuilt as nlohmann::json
 * trees and dumped, so a control character can be escaped differently alone than inside a
 * container.
 */
#include "components/JSON.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include <nlohmann/json.hpp>

#include "platform/CaseMapping.h"

namespace qv {

namespace {

// The shortest text that reads back to `number`.
std::string shortestText(float number) {
  // The shortest form of a float is well under 32 characters (-1.1754944e-38 takes 14), so the
  // error code goes unread. to_chars writes no terminator, hence the string ends at the returned
  // pointer.
  char buffer[32];
  return std::string(buffer, std::to_chars(buffer, buffer + sizeof buffer, number).ptr);
}

std::string quoted(const String& text) {
  std::string utf8 = toUtf8(text);
  std::string result = "\"";
  // Bytes are read as unsigned so that those of a multi-byte character, 0x80 and up, pass through
  // unchanged; as signed chars they would be negative and fall under the < 0x20 test.
  for (unsigned char c : utf8) {
    switch (c) {
      case '"': result += "\\\""; break;
      case '\\': result += "\\\\"; break;
      case '\n': result += "\\n"; break;
      case '\r': result += "\\r"; break;
      case '\t': result += "\\t"; break;
      case '\0': result += "\\0"; break;
      default:
        if (c < 0x20 || c == 0x7F) {
          char escape[16];
          std::snprintf(escape, sizeof escape, "\\u{%x}", c);
          result += escape;
        } else {
          result.push_back(static_cast<char>(c));
        }
    }
  }
  return result + "\"";
}

nlohmann::json toNlohmann(const JSON& value) {
  switch (value.kind()) {
    case JSON::Kind::string: return toUtf8(*value.string());
    case JSON::Kind::number:
      // Through the float's shortest text, so that 0.1 prints as 0.1 and not as its double.
      if (!std::isfinite(*value.number())) return nullptr;
      // The result is a double even for a whole number, so 1 inside an array prints as 1.0, just
      // as it does alone.
      return std::strtod(shortestText(*value.number()).c_str(), nullptr);
    case JSON::Kind::boolean: return *value.boolean();
    case JSON::Kind::null: return nullptr;
    case JSON::Kind::array: {
      // Made explicitly as an array, because a default nlohmann::json is null and an empty array
      // would then print as null. The object case needs the same.
      nlohmann::json items = nlohmann::json::array();
      for (const JSON& item : *value.array()) items.push_back(toNlohmann(item));
      return items;
    }
    case JSON::Kind::object: {
      nlohmann::json members = nlohmann::json::object();
      for (const auto& [name, member] : *value.object()) members[toUtf8(name)] = toNlohmann(member);
      return members;
    }
  }
  return nullptr;
}

// The value of `value` as JSON, or nothing; None becomes null only when `nullAllowed`.
std::optional<JSON> converted(const Value& value, bool nullAllowed) {
  switch (value.kind()) {
    case Value::Kind::Bool: return JSON(value.boolOr());
    case Value::Kind::Integer: return JSON(value.integerOr());
    case Value::Kind::Unsigned: return JSON(value.unsignedOr());
    case Value::Kind::Real: return JSON(static_cast<float>(value.realOr()));
    case Value::Kind::Decimal: return JSON(static_cast<float>(value.decimal()->doubleValue()));
    case Value::Kind::String: return JSON(*value.string());
    case Value::Kind::Array: {
      JSON::Array items;
      items.reserve(value.array()->size());
      for (const Value& item : *value.array()) {
        std::optional<JSON> convertedItem = converted(item, nullAllowed);
        // One failing entry discards everything gathered so far; skipping it would shift the
        // positions of the entries after it.
        if (!convertedItem) return std::nullopt;
        items.push_back(std::move(*convertedItem));
      }
      return JSON(std::move(items));
    }
    case Value::Kind::Dictionary: {
      JSON::Object members;
      for (const auto& [name, member] : *value.dictionary()) {
        std::optional<JSON> convertedMember = converted(member, nullAllowed);
        if (!convertedMember) return std::nullopt;
        members.emplace(name, std::move(*convertedMember));
      }
      return JSON(std::move(members));
    }
    case Value::Kind::None:
      if (nullAllowed) return JSON();
      return std::nullopt;
    case Value::Kind::Date:
    case Value::Kind::Data:
    case Value::Kind::Uid: return std::nullopt;
  }
  return std::nullopt;
}

}  // namespace

JSON JSON::object(std::initializer_list<std::pair<String, JSON>> members) {
  Object result;
  // The pairs of an initializer_list are const, so they are copied, not moved. Given a: 1 and then
  // a: 2, the result holds 2, where emplace would have kept 1.
  for (const auto& [name, member] : members) result.insert_or_assign(name, member);
  return JSON(std::move(result));
}

Result<JSON, JSONError> JSON::fromPlatformValue(const Value& value) {
  std::optional<JSON> result = converted(value, false);
  if (!result) return JSONError::decodingError;
  return std::move(*result);
}

// An encoder writes only null, numbers, strings, arrays and dictionaries, all of which convert.
JSON JSON::fromEncodedValue(const Value& value) { return converted(value, true).value_or(JSON()); }

std::string JSON::debugDescription() const {
  switch (kind()) {
    case Kind::string: return quoted(*string());
    case Kind::number: {
      std::string text = shortestText(*number());
      // The set finds a decimal point, an exponent, or the letters of nan and inf. So 1 becomes
      // 1.0, while 0.5, 1e+20 and inf stay as they are.
      if (text.find_first_of(".eani") == std::string::npos) text += ".0";
      return text;
    }
    case Kind::boolean: return *boolean() ? "true" : "false";
    case Kind::null: return "null";
    case Kind::object:
    case Kind::array: return toNlohmann(*this).dump(2);
  }
  return "null";
}

// A number is tried before a bool: a dictionary decoder reads any number as a bool, which would
// turn every number into true or false; its Float rule refuses booleans, so both keep their kind.
JSON JSON::decode(Decoder& decoder) {
  SingleValueDecodingContainer& container = decoder.singleValueContainer();
  // Turns a failed read into an empty result so that the next kind can be tried. Only
  // DecodingError is caught; any other exception leaves decode at once.
  auto attempt = [](auto&& read) -> std::optional<JSON> {
    try {
      return JSON(read());
    } catch (const DecodingError&) {
      return std::nullopt;
    }
  };
  if (auto value = attempt([&] { return container.decode<Object>(); })) return std::move(*value);
  if (auto value = attempt([&] { return container.decode<Array>(); })) return std::move(*value);
  if (auto value = attempt([&] { return container.decode<String>(); })) return std::move(*value);
  if (auto value = attempt([&] { return container.decode<float>(); })) return std::move(*value);
  if (auto value = attempt([&] { return container.decode<bool>(); })) return std::move(*value);
  // decodeNil answers with a bool, so it needs no attempt around it.
  if (container.decodeNil()) return JSON();
  throw DecodingError::dataCorrupted(decoder.codingPath(), "Invalid JSON value.");
}

void JSON::encode(Encoder& encoder) const {
  SingleValueEncodingContainer& container = encoder.singleValueContainer();
  std::visit(
      [&](const auto& item) {
        using T = std::decay_t<decltype(item)>;
        if constexpr (std::is_same_v<T, std::monostate>) {
          container.encodeNil();
        } else {
          container.encode(item);
        }
      },
      storage_);
}

bool operator==(const JSON& a, const JSON& b) {
  if (a.kind() != b.kind()) return false;
  switch (a.kind()) {
    case JSON::Kind::string:
      // Identical text skips the costlier normalization. U+00E9 and the pair U+0065 U+0301 differ
      // in code units but share one NFC form, so they compare equal.
      return *a.string() == *b.string() ||
             platform::normalized(*a.string(), platform::NormalizationForm::NFC) ==
                 platform::normalized(*b.string(), platform::NormalizationForm::NFC);
    case JSON::Kind::number: return *a.number() == *b.number();
    case JSON::Kind::boolean: return *a.boolean() == *b.boolean();
    case JSON::Kind::null: return true;
    case JSON::Kind::array: return *a.array() == *b.array();
    // std::map compares names with String's own ==, while the member values come back to this
    // operator and so get the normalizing comparison.
    case JSON::Kind::object: return *a.object() == *b.object();
  }
  return false;
}

}  // namespace qv
