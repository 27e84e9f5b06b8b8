// The interfaces through which a record reads itself: a Decoder hands out a keyed, an unkeyed or a
// single-value container, and the record reads its fields from it. DictionaryDecoder answers
// them; any other decoder may too.
//
// The typed front ends are templates so that call sites stay short:
//   auto container = decoder.container<PointKey>();
//   int32_t x = container.decode<int32_t>(PointKey::x);
//   std::optional<String> note = container.decodeIfPresent<String>(PointKey::note);
// Scalars (CodingTypes.h) go to the container's scalar read; any other type reads itself through
// Coding<T>::decode with the decoder positioned at its value.
//
// Every read may throw DecodingError; a failed read leaves the container and the decoder's coding
// path as they were, so the caller may try again as another type.
#pragma once

#include <any>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <typeinfo>
#include <vector>

#include "components/CodingError.h"
#include "components/CodingKey.h"
#include "components/CodingTypes.h"

namespace qv {

class Decoder;
class UnkeyedDecodingContainer;

// A record's decoding routine, run with the decoder positioned at the record's value.
using RecordReader = std::function<void(Decoder&)>;

namespace detail {
template <typename T>
T decodedRecord(const std::function<void(const RecordReader&)>& run) {
  std::optional<T> result;
  run([&result](Decoder& decoder) { result.emplace(Coding<T>::decode(decoder)); });
  return std::move(*result);
}
}  // namespace detail

// The string-keyed container behind KeyedDecodingContainer<K>.
class KeyedDecodingContainerBase {
 public:
  virtual ~KeyedDecodingContainerBase() = default;
  virtual const CodingPath& codingPath() const = 0;
  // The dictionary's keys (after key conversion), in its order.
  virtual std::vector<String> keyStrings() const = 0;
  // Whether there is an entry under the key; the null marker counts as one.
  virtual bool contains(const CodingKey& key) const = 0;
  virtual bool decodeNil(const CodingKey& key) = 0;
  virtual Scalar decode(ScalarKind kind, const CodingKey& key) = 0;
  // Runs `read` over the value under the key; or, when the key is absent and the missing-value
  // defaults hold a value of `type` under `typeName`, answers that value without running it.
  virtual const std::any* decodeRecord(const std::string& typeName, const std::type_info& type,
                                       const RecordReader& read, const CodingKey& key) = 0;
  virtual std::shared_ptr<KeyedDecodingContainerBase> nestedContainer(const std::string& keySetName,
                                                                      const CodingKey& key) = 0;
  virtual std::shared_ptr<UnkeyedDecodingContainer> nestedUnkeyedContainer(const CodingKey& key) = 0;
  // A decoder over the value under the super key (or `key`); over a null marker when absent.
  virtual std::shared_ptr<Decoder> superDecoder() = 0;
  virtual std::shared_ptr<Decoder> superDecoder(const CodingKey& key) = 0;
};

template <typename K>
class KeyedDecodingContainer {
  using Keys = CodingKeyTraits<K>;

 public:
  explicit KeyedDecodingContainer(std::shared_ptr<KeyedDecodingContainerBase> base) : base_(std::move(base)) {}

  const CodingPath& codingPath() const { return base_->codingPath(); }
  // The keys of K among the dictionary's keys, in the dictionary's order.
  std::vector<K> allKeys() const {
    std::vector<K> keys;
    for (const String& name : base_->keyStrings())
      if (std::optional<K> key = Keys::fromString(name)) keys.push_back(*key);
    return keys;
  }
  bool contains(const K& key) const { return base_->contains(Keys::key(key)); }
  bool decodeNil(const K& key) { return base_->decodeNil(Keys::key(key)); }

  template <typename T>
  T decode(const K& key) {
    if constexpr (ScalarType<T>) {
      return std::get<T>(base_->decode(scalarKind<T>(), Keys::key(key)));
    } else {
      std::optional<T> result;
      const std::any* fallback = base_->decodeRecord(
          codingTypeName<T>(), typeid(T), [&result](Decoder& decoder) { result.emplace(Coding<T>::decode(decoder)); },
          Keys::key(key));
      if (fallback != nullptr) return std::any_cast<const T&>(*fallback);
      return std::move(*result);
    }
  }

  // Nothing when the key is absent or holds the null marker (whatever the missing-value
  // strategy); otherwise decode<T>.
  template <typename T>
  std::optional<T> decodeIfPresent(const K& key) {
    if (!contains(key) || decodeNil(key)) return std::nullopt;
    return decode<T>(key);
  }

  template <typename NK>
  KeyedDecodingContainer<NK> nestedContainer(const K& key) {
    return KeyedDecodingContainer<NK>(base_->nestedContainer(CodingKeyTraits<NK>::typeName(), Keys::key(key)));
  }
  std::shared_ptr<UnkeyedDecodingContainer> nestedUnkeyedContainer(const K& key) {
    return base_->nestedUnkeyedContainer(Keys::key(key));
  }
  std::shared_ptr<Decoder> superDecoder() { return base_->superDecoder(); }
  std::shared_ptr<Decoder> superDecoder(const K& key) { return base_->superDecoder(Keys::key(key)); }

 private:
  std::shared_ptr<KeyedDecodingContainerBase> base_;
};

// Reads the elements of one array front to back; only a successful read moves on.
class UnkeyedDecodingContainer {
 public:
  virtual ~UnkeyedDecodingContainer() = default;
  virtual const CodingPath& codingPath() const = 0;
  virtual std::optional<int64_t> count() const = 0;
  virtual bool isAtEnd() const = 0;
  virtual int64_t currentIndex() const = 0;
  // True (and moves on) when the next element is the null marker; throws at the end.
  virtual bool decodeNil() = 0;
  virtual Scalar decodeScalar(ScalarKind kind) = 0;
  virtual void decodeRecord(const std::string& typeName, const RecordReader& read) = 0;
  virtual std::shared_ptr<KeyedDecodingContainerBase> nestedKeyedContainer(const std::string& keySetName) = 0;
  virtual std::shared_ptr<UnkeyedDecodingContainer> nestedUnkeyedContainer() = 0;
  virtual std::shared_ptr<Decoder> superDecoder() = 0;

  template <typename T>
  T decode() {
    if constexpr (ScalarType<T>) {
      return std::get<T>(decodeScalar(scalarKind<T>()));
    } else {
      return detail::decodedRecord<T>([&](const RecordReader& read) { decodeRecord(codingTypeName<T>(), read); });
    }
  }
  // Nothing at the end or for a null element (which is consumed); otherwise decode<T>.
  template <typename T>
  std::optional<T> decodeIfPresent() {
    if (isAtEnd() || decodeNil()) return std::nullopt;
    return decode<T>();
  }
  template <typename K>
  KeyedDecodingContainer<K> nestedContainer() {
    return KeyedDecodingContainer<K>(nestedKeyedContainer(CodingKeyTraits<K>::typeName()));
  }
};

// Reads the one value on which the decoder stands.
class SingleValueDecodingContainer {
 public:
  virtual ~SingleValueDecodingContainer() = default;
  virtual const CodingPath& codingPath() const = 0;
  virtual bool decodeNil() = 0;
  virtual Scalar decodeScalar(ScalarKind kind) = 0;
  virtual void decodeRecord(const std::string& typeName, const RecordReader& read) = 0;

  template <typename T>
  T decode() {
    if constexpr (ScalarType<T>) {
      return std::get<T>(decodeScalar(scalarKind<T>()));
    } else {
      return detail::decodedRecord<T>([&](const RecordReader& read) { decodeRecord(codingTypeName<T>(), read); });
    }
  }
};

class Decoder {
 public:
  virtual ~Decoder() = default;
  virtual const CodingPath& codingPath() const = 0;
  virtual const UserInfo& userInfo() const = 0;
  // Containers over the decoder's value; asking twice gives two independent containers.
  virtual std::shared_ptr<KeyedDecodingContainerBase> keyedContainer(const std::string& keySetName) = 0;
  virtual std::shared_ptr<UnkeyedDecodingContainer> unkeyedContainer() = 0;
  virtual SingleValueDecodingContainer& singleValueContainer() = 0;

  template <typename K>
  KeyedDecodingContainer<K> container() {
    return KeyedDecodingContainer<K>(keyedContainer(CodingKeyTraits<K>::typeName()));
  }
};

}  // namespace qv
