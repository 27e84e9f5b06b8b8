/*
 * Renders a key as text and makes the keys that belong to no record's key set, which keep the
 * default typeName.
 */
#include "components/CodingKey.h"

namespace qv {

std::string CodingKey::description() const {
  std::string text = typeName + "(stringValue: \"" + toUtf8(stringValue) + "\", intValue: ";
  text += intValue ? std::to_string(*intValue) : std::string("nil");
  return text + ")";
}

namespace DictionaryCodingKey {

CodingKey fromString(String stringValue) { return {std::move(stringValue), std::nullopt}; }

CodingKey fromInt(int64_t value) { return {fromUtf8(std::to_string(value)), value}; }

CodingKey index(int64_t index) { return {u"Index " + fromUtf8(std::to_string(index)), index}; }

const CodingKey& superKey() {
  // Built on first use and shared afterwards, so callers may hold the reference.
  static const CodingKey key{u"super", std::nullopt};
  return key;
}

}  // namespace DictionaryCodingKey

}  // namespace qv
