/*
 * Reads typed values from a Dictionary with a fallback, and stores them. The number and boolean
 * readers share numeric() for the lookup and leave the conversion to the Value; the overloads
 * without a default pass zero, false or an empty string. The setters go through store(), so they
 * treat existing keys alike.
 */
#include "helpers/KQDictionaryUtilities.h"

#include <string_view>

#include "platform/Log.h"
#include "platform/PropertyList.h"

namespace qv {
namespace {

// A value the lenient number readers convert; anything else takes the default.
const Value* numeric(const Dictionary& dictionary, StringView key) {
  auto found = dictionary.find(key);
  if (found == dictionary.end()) return nullptr;
  const Value& value = found->second;
  // The pointer leads into `dictionary`, so callers convert it at once. A string passes whatever
  // its text is; the default covers just a missing key or an unsuitable kind.
  return value.isNumber() || value.isBool() || value.isString() ? &value : nullptr;
}

void store(Dictionary& dictionary, StringView key, Value value) {
  // Replaces the value of an existing key, where a plain insert would keep the old one.
  dictionary.insert_or_assign(String(key), std::move(value));
}

}  // namespace

int64_t integerForKey(const Dictionary& dictionary, StringView key, int64_t defaultValue) {
  const Value* value = numeric(dictionary, key);
  return value ? value->integerValue() : defaultValue;
}

float floatForKey(const Dictionary& dictionary, StringView key, float defaultValue) {
  const Value* value = numeric(dictionary, key);
  return value ? static_cast<float>(value->doubleValue()) : defaultValue;
}

double doubleForKey(const Dictionary& dictionary, StringView key, double defaultValue) {
  const Value* value = numeric(dictionary, key);
  return value ? value->doubleValue() : defaultValue;
}

bool boolForKey(const Dictionary& dictionary, StringView key, bool defaultValue) {
  const Value* value = numeric(dictionary, key);
  return value ? value->boolValue() : defaultValue;
}

String stringForKey(const Dictionary& dictionary, StringView key, const String& defaultValue) {
  auto found = dictionary.find(key);
  return found == dictionary.end() ? defaultValue : found->second.stringOr(defaultValue);
}

uint64_t unsignedIntegerForKey(const Dictionary& dictionary, StringView key) {
  const Value* value = numeric(dictionary, key);
  if (!value) return 0;
  // Read directly because values above the int64_t maximum do not fit the signed route below.
  // There, a negative number such as -5 becomes 0 instead of wrapping to a huge value.
  if (value->kind() == Value::Kind::Unsigned) return value->unsignedOr();
  int64_t number = value->integerValue();
  return number < 0 ? 0 : static_cast<uint64_t>(number);
}

int64_t integerForKey(const Dictionary& dictionary, StringView key) { return integerForKey(dictionary, key, 0); }
float floatForKey(const Dictionary& dictionary, StringView key) { return floatForKey(dictionary, key, 0.0f); }
double doubleForKey(const Dictionary& dictionary, StringView key) { return doubleForKey(dictionary, key, 0.0); }
bool boolForKey(const Dictionary& dictionary, StringView key) { return boolForKey(dictionary, key, false); }
String stringForKey(const Dictionary& dictionary, StringView key) { return stringForKey(dictionary, key, String()); }

bool containsKey(const Dictionary& dictionary, StringView key) { return dictionary.find(key) != dictionary.end(); }

Dictionary dictionaryWithKeyArray(const Dictionary& dictionary, const std::vector<String>& keys) {
  Dictionary picked;
  for (const String& key : keys) {
    auto found = dictionary.find(key);
    // Keys without an entry are left out, and a key listed twice is inserted once.
    if (found != dictionary.end()) picked.insert(*found);
  }
  return picked;
}

std::optional<Value> kq_dictionaryWithData(const Data* data) {
  // Absent data counts as an empty dictionary, while data that cannot be read gives nothing and a
  // log line, so callers can tell the two apart.
  if (!data) return Value(Dictionary{});
  auto read = platform::readPropertyList(
      std::string_view(reinterpret_cast<const char*>(data->data()), data->size()));
  if (!read) {
    platform::Log::system("+ dictionaryFromData Error: " + read.error().message);
    return std::nullopt;
  }
  return std::move(read).value();
}

void setUnsignedInteger(Dictionary& dictionary, uint64_t value, StringView key) { store(dictionary, key, Value(value)); }
void setInteger(Dictionary& dictionary, int64_t value, StringView key) { store(dictionary, key, Value(value)); }
// Widening to double is exact, so the cast in floatForKey gives the same float back.
void setFloat(Dictionary& dictionary, float value, StringView key) { store(dictionary, key, Value(static_cast<double>(value))); }
void setDouble(Dictionary& dictionary, double value, StringView key) { store(dictionary, key, Value(value)); }
void setBool(Dictionary& dictionary, bool value, StringView key) { store(dictionary, key, Value(value)); }

void setString(Dictionary& dictionary, const String* value, StringView key) {
  // A null pointer still stores an entry, so containsKey answers true for the key afterwards.
  store(dictionary, key, Value(value ? *value : String()));
}

}  // namespace qv
