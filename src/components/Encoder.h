// The interfaces through which a record writes itself: an Encoder hands out a keyed, an unkeyed
// or a single-value container, and the record writes its fields into it. DictionaryEncoder
// answers them; any other encoder may too.
//
// The typed front ends are templates so that call sites stay short:
//   auto container = encoder.container<PointKey>();
//   container.encode(x, PointKey::x);
// Scalars (CodingTypes.h) go to the container's scalar write; any other type writes itself
// through Coding<T>::encode with the encoder positioned at its key.
//
// Every write may throw EncodingError (a non-conforming float, a failing strategy callback, a
// failing record). A container is a small handle: copies write into the same dictionary or array.
#pragma once

#include <functional>
#include <memory>
#include <optional>

#include "components/CodingError.h"
#include "components/CodingKey.h"
#include "components/CodingTypes.h"

namespace qv {

class Encoder;
class UnkeyedEncodingContainer;

// A record's encoding routine, run with the encoder positioned at the record's value.
using RecordWriter = std::function<void(Encoder&)>;

namespace detail {
template <typename T>
Scalar scalarOf(const T& value) {
  return Scalar(std::in_place_type<T>, value);
}
template <typename T>
RecordWriter writerOf(const T& value) {
  return [&value](Encoder& encoder) { Coding<T>::encode(value, encoder); };
}
}  // namespace detail

// The string-keyed container behind KeyedEncodingContainer<K>.
class KeyedEncodingContainerBase {
 public:
  virtual ~KeyedEncodingContainerBase() = default;
  virtual const CodingPath& codingPath() const = 0;
  virtual void encodeNil(const CodingKey& key) = 0;
  virtual void encode(const Scalar& value, const CodingKey& key) = 0;
  virtual void encodeRecord(const RecordWriter& write, const CodingKey& key) = 0;
  virtual std::shared_ptr<KeyedEncodingContainerBase> nestedContainer(const CodingKey& key) = 0;
  virtual std::shared_ptr<UnkeyedEncodingContainer> nestedUnkeyedContainer(const CodingKey& key) = 0;
  // An encoder whose result is stored under the super key (or `key`) when it and every container
  // made from it have been released.
  virtual std::shared_ptr<Encoder> superEncoder() = 0;
  virtual std::shared_ptr<Encoder> superEncoder(const CodingKey& key) = 0;
};

template <typename K>
class KeyedEncodingContainer {
  using Keys = CodingKeyTraits<K>;

 public:
  explicit KeyedEncodingContainer(std::shared_ptr<KeyedEncodingContainerBase> base) : base_(std::move(base)) {}

  const CodingPath& codingPath() const { return base_->codingPath(); }
  void encodeNil(K key) { base_->encodeNil(Keys::key(key)); }
  template <typename T>
  void encode(const T& value, K key) {
    if constexpr (ScalarType<T>) {
      base_->encode(detail::scalarOf(value), Keys::key(key));
    } else {
      base_->encodeRecord(detail::writerOf(value), Keys::key(key));
    }
  }
  // An absent value writes nothing: the key stays absent.
  template <typename T>
  void encodeIfPresent(const std::optional<T>& value, K key) {
    if (value) encode(*value, key);
  }
  template <typename NK>
  KeyedEncodingContainer<NK> nestedContainer(K key) {
    return KeyedEncodingContainer<NK>(base_->nestedContainer(Keys::key(key)));
  }
  std::shared_ptr<UnkeyedEncodingContainer> nestedUnkeyedContainer(K key) {
    return base_->nestedUnkeyedContainer(Keys::key(key));
  }
  std::shared_ptr<Encoder> superEncoder() { return base_->superEncoder(); }
  std::shared_ptr<Encoder> superEncoder(K key) { return base_->superEncoder(Keys::key(key)); }

 private:
  std::shared_ptr<KeyedEncodingContainerBase> base_;
};

class UnkeyedEncodingContainer {
 public:
  virtual ~UnkeyedEncodingContainer() = default;
  virtual const CodingPath& codingPath() const = 0;
  // The number of elements now in the array.
  virtual int64_t count() const = 0;
  virtual void encodeNil() = 0;
  virtual void encodeScalar(const Scalar& value) = 0;
  virtual void encodeRecord(const RecordWriter& write) = 0;
  virtual std::shared_ptr<KeyedEncodingContainerBase> nestedKeyedContainer() = 0;
  virtual std::shared_ptr<UnkeyedEncodingContainer> nestedUnkeyedContainer() = 0;
  // An encoder whose result is inserted at today's end of the array (its count now) when it and
  // every container made from it have been released.
  virtual std::shared_ptr<Encoder> superEncoder() = 0;

  template <typename T>
  void encode(const T& value) {
    if constexpr (ScalarType<T>) {
      encodeScalar(detail::scalarOf(value));
    } else {
      encodeRecord(detail::writerOf(value));
    }
  }
  // Each element in order; a failure stops there, and the elements before it stay.
  template <typename Sequence>
  void encodeContentsOf(const Sequence& values) {
    for (const auto& value : values) encode(value);
  }
  template <typename K>
  KeyedEncodingContainer<K> nestedContainer() {
    return KeyedEncodingContainer<K>(nestedKeyedContainer());
  }
};

// One value per coding path: a second write is a programming error and stops the program.
class SingleValueEncodingContainer {
 public:
  virtual ~SingleValueEncodingContainer() = default;
  virtual const CodingPath& codingPath() const = 0;
  virtual void encodeNil() = 0;
  virtual void encodeScalar(const Scalar& value) = 0;
  virtual void encodeRecord(const RecordWriter& write) = 0;

  template <typename T>
  void encode(const T& value) {
    if constexpr (ScalarType<T>) {
      encodeScalar(detail::scalarOf(value));
    } else {
      encodeRecord(detail::writerOf(value));
    }
  }
};

class Encoder {
 public:
  virtual ~Encoder() = default;
  virtual const CodingPath& codingPath() const = 0;
  virtual const UserInfo& userInfo() const = 0;
  // Asking again at the same path gives a container over the same dictionary (or array).
  virtual std::shared_ptr<KeyedEncodingContainerBase> keyedContainer() = 0;
  virtual std::shared_ptr<UnkeyedEncodingContainer> unkeyedContainer() = 0;
  virtual SingleValueEncodingContainer& singleValueContainer() = 0;

  template <typename K>
  KeyedEncodingContainer<K> container() {
    return KeyedEncodingContainer<K>(keyedContainer());
  }
};

}  // namespace qv
