// Coding keys and coding paths of the dictionary coder (DictionaryEncoder, DictionaryDecoder).
//
// A CodingKey names one step from a dictionary to a value inside it: a record's field, an array
// element (an index key, "Index 3") or the super key ("super"). A coding path is the list of keys
// from the top-level dictionary down to the value being read or written.
//
// A record names its fields with a key set: an enumeration together with a CodingKeyNames
// specialisation that gives each case its string value, in the order of the cases:
//
//   enum class PointKey { x, y };
//   template <> struct qv::CodingKeyNames<PointKey> {
//     static constexpr std::string_view typeName = "CodingKeys";
//     static constexpr std::array<qv::StringView, 2> names{u"x", u"y"};
//   };
//
// CodingKey itself is the key set that accepts every string (used for string-keyed maps).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/String.h"

namespace qv {

struct CodingKey {
  String stringValue;
  std::optional<int64_t> intValue;
  // The key set's name, shown in the description.
  std::string typeName = "DictionaryCodingKey";

  // "CodingKeys(stringValue: \"userName\", intValue: nil)".
  std::string description() const;

  friend bool operator==(const CodingKey&, const CodingKey&) = default;
};

using CodingPath = std::vector<CodingKey>;

// Appends a key to a coding path for the length of a scope.
class PathStep {
 public:
  PathStep(CodingPath& path, const CodingKey& key) : path_(path) { path_.push_back(key); }
  ~PathStep() { path_.pop_back(); }
  PathStep(const PathStep&) = delete;
  PathStep& operator=(const PathStep&) = delete;

 private:
  CodingPath& path_;
};

// `path` with `key` appended.
inline CodingPath followedBy(CodingPath path, const CodingKey& key) {
  path.push_back(key);
  return path;
}

// The coder's own keys (key set "DictionaryCodingKey"); none of these fail.
namespace DictionaryCodingKey {
CodingKey fromString(String stringValue);
// The decimal digits of `value` ("-3"), with `value` as the integer value.
CodingKey fromInt(int64_t value);
// "Index " and the decimal digits of `index`, with `index` as the integer value.
CodingKey index(int64_t index);
// "super", no integer value: the key of a super encoder or decoder asked for without a key.
const CodingKey& superKey();
}  // namespace DictionaryCodingKey

template <typename K>
struct CodingKeyNames;  // specialised by each record's key set (see above)

// How the typed containers turn a key set's keys into CodingKeys and back.
template <typename K>
struct CodingKeyTraits;

template <typename K>
  requires std::is_enum_v<K>
struct CodingKeyTraits<K> {
  static std::string typeName() { return std::string(CodingKeyNames<K>::typeName); }
  static CodingKey key(K key) {
    return {String(CodingKeyNames<K>::names[static_cast<size_t>(key)]), std::nullopt, typeName()};
  }
  // The case whose name is `stringValue`, or nothing for a name the key set does not know.
  static std::optional<K> fromString(StringView stringValue) {
    const auto& names = CodingKeyNames<K>::names;
    for (size_t i = 0; i < names.size(); ++i)
      if (names[i] == stringValue) return static_cast<K>(i);
    return std::nullopt;
  }
};

template <>
struct CodingKeyTraits<CodingKey> {
  static std::string typeName() { return "DictionaryCodingKey"; }
  static CodingKey key(const CodingKey& key) { return key; }
  static std::optional<CodingKey> fromString(StringView stringValue) {
    return DictionaryCodingKey::fromString(String(stringValue));
  }
};

}  // namespace qv
