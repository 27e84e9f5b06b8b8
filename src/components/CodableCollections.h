// Arrays and string-keyed maps of codable values read and write themselves: a std::vector<T>
// through an unkeyed container (type name "Array<T>"), a std::map<String, T> through a keyed
// container with every string as a key ("Dictionary<String, T>"). Data (std::vector<uint8_t>)
// stays a scalar with strategies of its own.
#pragma once

#include <map>
#include <vector>

#include "components/Decoder.h"
#include "components/Encoder.h"

namespace qv {

template <typename T>
struct Coding<std::vector<T>> {
  static std::string typeName() { return "Array<" + codingTypeName<T>() + ">"; }
  static std::vector<T> decode(Decoder& decoder) {
    std::shared_ptr<UnkeyedDecodingContainer> container = decoder.unkeyedContainer();
    std::vector<T> items;
    while (!container->isAtEnd()) items.push_back(container->template decode<T>());
    return items;
  }
  static void encode(const std::vector<T>& items, Encoder& encoder) { encoder.unkeyedContainer()->encodeContentsOf(items); }
};

template <typename T>
struct Coding<std::map<String, T>> {
  static std::string typeName() { return "Dictionary<String, " + codingTypeName<T>() + ">"; }
  static std::map<String, T> decode(Decoder& decoder) {
    auto container = decoder.container<CodingKey>();
    std::map<String, T> entries;
    for (const CodingKey& key : container.allKeys()) entries.emplace(key.stringValue, container.template decode<T>(key));
    return entries;
  }
  static void encode(const std::map<String, T>& entries, Encoder& encoder) {
    auto container = encoder.container<CodingKey>();
    for (const auto& [key, value] : entries) container.encode(value, DictionaryCodingKey::fromString(key));
  }
};

}  // namespace qv
