/*
 * Reads typed values out of one dictionary and remembers the first error instead of throwing. The
 * typed reads go through require, which finds the key and checks the kind; they turn its null
 * answer into an empty value. A caller can therefore read all its keys in a row and test failed()
 * once, before it uses the results.
 */
#include "library/KeyedCoder.h"

namespace qv {

KeyedDecoder::KeyedDecoder(const Value& encoded, std::string_view typeName)
    : entries_(encoded.dictionary()), typeName_(typeName) {
  if (!entries_) fail(typeName_ + ": expected a dictionary");
}

const Value* KeyedDecoder::require(StringView key, std::string_view kind, bool (Value::*is)() const) {
  // This test also guards the next line: entries_ is null only when the constructor has already
  // failed.
  if (failed()) return nullptr;
  auto found = entries_->find(key);
  if (found == entries_->end()) {
    fail(typeName_ + ": no value for key \"" + toUtf8(key) + "\"");
    return nullptr;
  }
  if (!(found->second.*is)()) {
    fail(typeName_ + ": expected " + std::string(kind) + " for key \"" + toUtf8(key) + "\"");
    return nullptr;
  }
  return &found->second;
}

String KeyedDecoder::decodeString(StringView key) {
  const Value* value = require(key, "a string", &Value::isString);
  return value ? *value->string() : String();
}

int64_t KeyedDecoder::decodeInteger(StringView key) {
  const Value* value = require(key, "an integer", &Value::isInteger);
  // An Unsigned value passes the integer check but is refused here rather than converted to a
  // signed number.
  if (value && value->kind() == Value::Kind::Unsigned) {
    dataCorrupted(key, "integer out of range");
    return 0;
  }
  return value ? value->integerOr() : 0;
}

uint64_t KeyedDecoder::decodeUnsigned(StringView key) {
  const Value* value = require(key, "an unsigned integer", &Value::isInteger);
  if (value && value->kind() == Value::Kind::Integer && value->integerOr() < 0) {
    dataCorrupted(key, "negative value for an unsigned integer");
    return 0;
  }
  return value ? value->unsignedOr() : 0;
}

const Value::Array& KeyedDecoder::decodeArray(StringView key) {
  // Static, so the returned reference stays valid after the call and after the decoder is gone.
  static const Value::Array empty;
  const Value* value = require(key, "an array", &Value::isArray);
  return value ? *value->array() : empty;
}

const Value& KeyedDecoder::decodeRecord(StringView key) {
  static const Value none;
  const Value* value = require(key, "a dictionary", &Value::isDictionary);
  return value ? *value : none;
}

void KeyedDecoder::dataCorrupted(StringView key, std::string_view why) {
  if (!failed()) fail(typeName_ + ": " + std::string(why) + " for key \"" + toUtf8(key) + "\"");
}

void KeyedDecoder::fail(std::string message) { error_ = Error{std::move(message)}; }

}  // namespace qv
