/*
 * Turns a scalar or a record into a tree of Values by way of a stack of half-built nodes.
 * encodeTopLevel makes one EncoderCore per call; a record asks it for containers, which pass
 * scalars to box and records to storedValue, and then place the node they get back. A container
 * shares its node with the tree, so later writes show up in place, and finished copies the tree
 * into Values at the end. The stack must grow in step with the coding path, because comparing
 * their sizes is how a second write for one value is caught.
 */
#include "components/DictionaryEncoder.h"

#include <cmath>
#include <map>
#include <variant>
#include <vector>

#include "components/ISO8601DateFormatter.h"
#include "components/SnakeCase.h"
#include "platform/Base64.h"

namespace qv {

namespace {

// The 31 years hold 8 leap days, so 31 * 365 + 8 = 11323 days, and 11323 * 86400 = 978307200.
// Added to seconds since 2001 it gives seconds since 1970.
constexpr double SecondsFrom1970To2001 = 978307200.0;

// Values under construction. Dictionaries and arrays are shared so that a nested container is
// stored in its parent at once and filled in place; they become Values when the call ends.
struct EncodedArray;
struct EncodedDictionary;
using Encoded = std::variant<Value, std::shared_ptr<EncodedArray>, std::shared_ptr<EncodedDictionary>>;
struct EncodedArray {
  std::vector<Encoded> items;
};
struct EncodedDictionary {
  // Keyed by the converted key: two coding keys that convert alike share one entry, and the later
  // write replaces the earlier.
  std::map<String, Encoded> entries;
};

// Copies a node and, by recursion, everything below it. The result is a snapshot: a container
// still held afterwards writes to the shared node, not to the Value returned here, so this has to
// run after the last write.
Value finished(const Encoded& encoded) {
  if (const auto* value = std::get_if<Value>(&encoded)) return *value;
  if (const auto* array = std::get_if<std::shared_ptr<EncodedArray>>(&encoded)) {
    Value::Array items;
    items.reserve((*array)->items.size());
    for (const Encoded& item : (*array)->items) items.push_back(finished(item));
    return Value(std::move(items));
  }
  Value::Dictionary entries;
  for (const auto& [key, item] : std::get<std::shared_ptr<EncodedDictionary>>(encoded)->entries)
    entries.emplace(key, finished(item));
  return Value(std::move(entries));
}

// A finished Value, not a shared EncodedDictionary, so keyedContainer() cannot pick it up from the
// stack and add entries to it later.
Encoded emptyDictionary() { return Value(Value::Dictionary{}); }

// The encoder of one call: the Encoder the records see, their single-value container, and the
// converter of values into their stored forms.
class EncoderCore : public Encoder, public SingleValueEncodingContainer, public std::enable_shared_from_this<EncoderCore> {
 public:
  EncoderCore(std::shared_ptr<const DictionaryEncoderOptions> options, CodingPath path)
      : options_(std::move(options)), codingPath_(std::move(path)) {}

  const CodingPath& codingPath() const override { return codingPath_; }
  const UserInfo& userInfo() const override { return options_->userInfo; }
  std::shared_ptr<KeyedEncodingContainerBase> keyedContainer() override;
  std::shared_ptr<UnkeyedEncodingContainer> unkeyedContainer() override;
  // The encoder is its own single-value container, so single values and containers go through the
  // same stack and a mix of both for one value is detected.
  SingleValueEncodingContainer& singleValueContainer() override { return *this; }

  void encodeNil() override {
    requireNewValue();
    storage_.emplace_back(Value());
  }
  void encodeScalar(const Scalar& value) override {
    // Checked before boxing, since a custom date or data callback writes through this same encoder
    // and needs the free place itself. box has taken the callback's value off the stack again by
    // the time the result is pushed.
    requireNewValue();
    storage_.push_back(box(value));
  }
  void encodeRecord(const RecordWriter& write) override {
    requireNewValue();
    storage_.push_back(storedValueOrEmpty(write));
  }

  // The stored form of a scalar. Errors carry the current coding path.
  Encoded box(const Scalar& value);
  // What the record's routine leaves on the stack, or nothing; the stack is as before afterwards,
  // also when the routine throws.
  std::optional<Encoded> storedValue(const std::function<void()>& write);
  std::optional<Encoded> storedValue(const RecordWriter& write) {
    return storedValue([&] { write(*this); });
  }
  // A record that writes nothing still yields a value, an empty dictionary, so its key or array
  // position is kept. encodeTopLevel calls storedValue directly because there the same case is an
  // error.
  Encoded storedValueOrEmpty(const RecordWriter& write) { return storedValue(write).value_or(emptyDictionary()); }

  const DictionaryEncoderOptions& options() const { return *options_; }
  std::shared_ptr<const DictionaryEncoderOptions> sharedOptions() const { return options_; }
  // For containers, which put a key on the path while one value is encoded. A key left behind
  // would upset the size comparison in canStoreNewValue().
  CodingPath& mutableCodingPath() { return codingPath_; }

 protected:
  // Whether nothing has been written yet for the value at the current path.
  virtual bool canStoreNewValue() const { return storage_.size() == codingPath_.size(); }

  // Holds one entry per value being built, outermost first. At the top both sizes are 0, so a
  // value may be stored; its dictionary makes the stack 1 deep. While an entry of it is written
  // the path is 1 long too, so one more value fits, and after that 2 against 1 refuses another.
  std::vector<Encoded> storage_;

 private:
  void requireNewValue() const {
    if (!canStoreNewValue())
      codingContractViolation("Attempt to encode value through single value container when previously value already encoded.");
  }
  Encoded boxFloatingPoint(double value, bool isFloat);
  Encoded boxDate(Date date);
  Encoded boxData(const Data& bytes);

  std::shared_ptr<const DictionaryEncoderOptions> options_;
  CodingPath codingPath_;
};

// Writes straight into a dictionary node it shares with the tree. Its own path is fixed when it is
// made, while the encoder's path changes with each value being encoded. It keeps the encoder
// alive, which delays the release of a super encoder.
class KeyedContainer final : public KeyedEncodingContainerBase {
 public:
  KeyedContainer(std::shared_ptr<EncoderCore> encoder, std::shared_ptr<EncodedDictionary> dictionary, CodingPath path)
      : encoder_(std::move(encoder)), dictionary_(std::move(dictionary)), codingPath_(std::move(path)) {}

  const CodingPath& codingPath() const override { return codingPath_; }
  void encodeNil(const CodingKey& key) override { dictionary_->entries[convertedKey(key)] = Value(); }
  void encode(const Scalar& value, const CodingKey& key) override {
    PathStep step(encoder_->mutableCodingPath(), key);
    String dictionaryKey = convertedKey(key);
    // The right side is evaluated first, so a value that fails to encode leaves no entry behind.
    dictionary_->entries[dictionaryKey] = encoder_->box(value);
  }
  void encodeRecord(const RecordWriter& write, const CodingKey& key) override {
    PathStep step(encoder_->mutableCodingPath(), key);
    String dictionaryKey = convertedKey(key);
    dictionary_->entries[dictionaryKey] = encoder_->storedValueOrEmpty(write);
  }
  std::shared_ptr<KeyedEncodingContainerBase> nestedContainer(const CodingKey& key) override {
    auto nested = std::make_shared<EncodedDictionary>();
    // Stored before anything is written, so a nested container that stays empty still appears in
    // the result. Asking again for the same key puts a fresh dictionary in its place, and the
    // earlier container then writes to a detached one.
    dictionary_->entries[convertedKey(key)] = nested;
    return std::make_shared<KeyedContainer>(encoder_, nested, followedBy(codingPath_, key));
  }
  std::shared_ptr<UnkeyedEncodingContainer> nestedUnkeyedContainer(const CodingKey& key) override;
  std::shared_ptr<Encoder> superEncoder() override { return superEncoder(DictionaryCodingKey::superKey()); }
  std::shared_ptr<Encoder> superEncoder(const CodingKey& key) override;

 private:
  // Gives the key used in the dictionary; coding paths keep the unconverted key. A custom
  // converter sees this container's path followed by the key, and just the string of the key it
  // returns is used.
  String convertedKey(const CodingKey& key) const {
    const KeyEncodingStrategy& strategy = encoder_->options().keyEncodingStrategy;
    switch (strategy.kind) {
      case KeyEncodingStrategy::Kind::useDefaultKeys: return key.stringValue;
      case KeyEncodingStrategy::Kind::convertToSnakeCase: return snakeCased(key.stringValue);
      case KeyEncodingStrategy::Kind::custom: return strategy.converter(followedBy(codingPath_, key)).stringValue;
    }
    return key.stringValue;
  }

  std::shared_ptr<EncoderCore> encoder_;
  std::shared_ptr<EncodedDictionary> dictionary_;
  CodingPath codingPath_;
};

class UnkeyedContainer final : public UnkeyedEncodingContainer {
 public:
  UnkeyedContainer(std::shared_ptr<EncoderCore> encoder, std::shared_ptr<EncodedArray> array, CodingPath path)
      : encoder_(std::move(encoder)), array_(std::move(array)), codingPath_(std::move(path)) {}

  const CodingPath& codingPath() const override { return codingPath_; }
  int64_t count() const override { return static_cast<int64_t>(array_->items.size()); }
  void encodeNil() override { array_->items.emplace_back(Value()); }
  void encodeScalar(const Scalar& value) override {
    // The index is taken before the append, so it is the position the new item will get: with 2
    // items present the path ends in index 2.
    PathStep step(encoder_->mutableCodingPath(), DictionaryCodingKey::index(count()));
    array_->items.push_back(encoder_->box(value));
  }
  void encodeRecord(const RecordWriter& write) override {
    PathStep step(encoder_->mutableCodingPath(), DictionaryCodingKey::index(count()));
    array_->items.push_back(encoder_->storedValueOrEmpty(write));
  }
  std::shared_ptr<KeyedEncodingContainerBase> nestedKeyedContainer() override {
    auto nested = std::make_shared<EncodedDictionary>();
    // Must come before the append, which raises count() and would make the path name the following
    // position.
    CodingPath path = followedBy(codingPath_, DictionaryCodingKey::index(count()));
    array_->items.emplace_back(nested);
    return std::make_shared<KeyedContainer>(encoder_, nested, std::move(path));
  }
  std::shared_ptr<UnkeyedEncodingContainer> nestedUnkeyedContainer() override {
    auto nested = std::make_shared<EncodedArray>();
    CodingPath path = followedBy(codingPath_, DictionaryCodingKey::index(count()));
    array_->items.emplace_back(nested);
    return std::make_shared<UnkeyedContainer>(encoder_, nested, std::move(path));
  }
  std::shared_ptr<Encoder> superEncoder() override;

 private:
  std::shared_ptr<EncoderCore> encoder_;
  std::shared_ptr<EncodedArray> array_;
  CodingPath codingPath_;
};

// The encoder behind a super encoder: collects what the record writes through it and, when it is
// released (with every container made from it), stores the result in the parent container.
class ReferencingEncoder final : public EncoderCore {
 public:
  struct ArraySlot {
    std::shared_ptr<EncodedArray> array;
    // The array's size when the super encoder was made; items appended since then do not change
    // it.
    size_t index;
  };
  struct DictionarySlot {
    std::shared_ptr<EncodedDictionary> dictionary;
    String key;
  };

  // The base is built first, so the parent's options and path are read before the pointer is moved
  // into parent_.
  ReferencingEncoder(std::shared_ptr<EncoderCore> parent, const CodingKey& key, std::variant<ArraySlot, DictionarySlot> slot)
      : EncoderCore(parent->sharedOptions(), followedBy(parent->codingPath(), key)),
        parent_(std::move(parent)),
        slot_(std::move(slot)) {}

  // Delivers the result, so the super encoder and its containers must be released before
  // finished() walks the tree; until then the parent has no trace of it. The slot owns its node,
  // so delivery works even if the parent container is already gone. If nothing was written, an
  // empty dictionary is stored.
  ~ReferencingEncoder() override {
    if (storage_.size() > 1) codingContractViolation("Referencing encoder deallocated with multiple containers on stack.");
    Encoded result = storage_.empty() ? emptyDictionary() : std::move(storage_.back());
    if (auto* slot = std::get_if<ArraySlot>(&slot_)) {
      auto& items = slot->array->items;
      // Inserts instead of appending to keep the position from creation time. Made when the array
      // had 2 items and released after a third was added, the result lands at index 2 and the
      // third item moves to 3.
      items.insert(items.begin() + static_cast<std::ptrdiff_t>(std::min(slot->index, items.size())), std::move(result));
    } else {
      auto& dictionarySlot = std::get<DictionarySlot>(slot_);
      dictionarySlot.dictionary->entries[dictionarySlot.key] = std::move(result);
    }
  }

 protected:
  bool canStoreNewValue() const override {
    // This path starts with the parent's path plus one key while the stack starts empty, so both
    // are added to the stack size. With a parent path of 2 and an own path of 3, 0 + 2 + 1 = 3
    // allows a value; once one is stored, 4 no longer matches.
    return storage_.size() + parent_->codingPath().size() + 1 == codingPath().size();
  }

 private:
  std::shared_ptr<EncoderCore> parent_;
  std::variant<ArraySlot, DictionarySlot> slot_;
};

std::shared_ptr<UnkeyedEncodingContainer> KeyedContainer::nestedUnkeyedContainer(const CodingKey& key) {
  auto nested = std::make_shared<EncodedArray>();
  dictionary_->entries[convertedKey(key)] = nested;
  return std::make_shared<UnkeyedContainer>(encoder_, nested, followedBy(codingPath_, key));
}

std::shared_ptr<Encoder> KeyedContainer::superEncoder(const CodingKey& key) {
  return std::make_shared<ReferencingEncoder>(encoder_, key,
                                              ReferencingEncoder::DictionarySlot{dictionary_, convertedKey(key)});
}

std::shared_ptr<Encoder> UnkeyedContainer::superEncoder() {
  // No place is reserved, so count() does not include the super value until its encoder is
  // released.
  size_t index = array_->items.size();
  return std::make_shared<ReferencingEncoder>(encoder_, DictionaryCodingKey::index(static_cast<int64_t>(index)),
                                              ReferencingEncoder::ArraySlot{array_, index});
}

std::shared_ptr<KeyedEncodingContainerBase> EncoderCore::keyedContainer() {
  std::shared_ptr<EncodedDictionary> dictionary;
  // A first request pushes a new dictionary. A repeated request for the same value finds that
  // dictionary on top and shares it, so both containers fill one result; an array or plain value
  // on top breaks the contract.
  if (canStoreNewValue()) {
    dictionary = std::make_shared<EncodedDictionary>();
    storage_.emplace_back(dictionary);
  } else if (auto* top = std::get_if<std::shared_ptr<EncodedDictionary>>(&storage_.back())) {
    dictionary = *top;
  } else {
    codingContractViolation("Attempt to push new keyed encoding container when already previously encoded at this path.");
  }
  // shared_from_this() requires the encoder to be owned by a shared_ptr, hence make_shared
  // wherever one is created.
  return std::make_shared<KeyedContainer>(shared_from_this(), dictionary, codingPath_);
}

std::shared_ptr<UnkeyedEncodingContainer> EncoderCore::unkeyedContainer() {
  std::shared_ptr<EncodedArray> array;
  if (canStoreNewValue()) {
    array = std::make_shared<EncodedArray>();
    storage_.emplace_back(array);
  } else if (auto* top = std::get_if<std::shared_ptr<EncodedArray>>(&storage_.back())) {
    array = *top;
  } else {
    codingContractViolation("Attempt to push new unkeyed encoding container when already previously encoded at this path.");
  }
  return std::make_shared<UnkeyedContainer>(shared_from_this(), array, codingPath_);
}

Encoded EncoderCore::box(const Scalar& value) {
  return std::visit(
      [&](const auto& item) -> Encoded {
        using T = std::decay_t<decltype(item)>;
        // Both types are handled as double; the flag serves just to name the right type in the
        // error text.
        if constexpr (std::is_same_v<T, double> || std::is_same_v<T, float>) {
          return boxFloatingPoint(item, std::is_same_v<T, float>);
        } else if constexpr (std::is_same_v<T, Date>) {
          return boxDate(item);
        } else if constexpr (std::is_same_v<T, Data>) {
          return boxData(item);
        } else if constexpr (std::is_same_v<T, Url>) {
          return Value(item.absoluteString);
        } else if constexpr (std::is_same_v<T, Uuid>) {
          return Value(item.text());
        } else {
          return Value(item);
        }
      },
      value);
}

Encoded EncoderCore::boxFloatingPoint(double value, bool isFloat) {
  if (std::isfinite(value)) return Value(value);
  const NonConformingFloatEncodingStrategy& strategy = options_->nonConformingFloatEncodingStrategy;
  if (strategy.kind == NonConformingFloatEncodingStrategy::Kind::convertToString) {
    // NaN has to be tested first: it is not greater than 0, so the next line would give it the
    // string for negative infinity.
    if (std::isnan(value)) return Value(strategy.nan);
    return Value(value > 0 ? strategy.positiveInfinity : strategy.negativeInfinity);
  }
  // The minus sign is for negative infinity alone: a float gives "-Float.infinity", while NaN
  // gives "Float.nan" whatever its sign.
  std::string description = std::isnan(value) || value > 0 ? "" : "-";
  description.append(isFloat ? "Float" : "Double").append(std::isnan(value) ? ".nan" : ".infinity");
  std::string message = "Unable to encode ";
  message.append(description)
      .append(" directly in Dictionary. Use DictionaryEncoder.NonConformingFloatEncodingStrategy.convertToString "
              "to specify how the value should be encoded.");
  throw EncodingError::invalidValue(description, codingPath_, message);
}

Encoded EncoderCore::boxDate(Date date) {
  const DateEncodingStrategy& strategy = options_->dateEncodingStrategy;
  switch (strategy.kind) {
    // Goes through the floating-point rule, so an infinite or NaN date follows
    // nonConformingFloatEncodingStrategy.
    case DateEncodingStrategy::Kind::deferredToDate: return boxFloatingPoint(date.secondsSince2001, false);
    case DateEncodingStrategy::Kind::secondsSince1970: return Value(date.secondsSince2001 + SecondsFrom1970To2001);
    case DateEncodingStrategy::Kind::millisecondsSince1970:
      // The date 2001-01-01 00:00:00 UTC, stored as 0, becomes 978307200000.
      return Value(1000.0 * (date.secondsSince2001 + SecondsFrom1970To2001));
    case DateEncodingStrategy::Kind::iso8601: return Value(fromUtf8(iso8601String(date)));
    case DateEncodingStrategy::Kind::formatted: return Value(strategy.formatter->string(date));
    case DateEncodingStrategy::Kind::custom:
      // The callback writes to this encoder as a record would, and storedValue takes its value off
      // the stack again. A callback that writes nothing gives an empty dictionary.
      return storedValue([&] { strategy.callback(date, *this); }).value_or(emptyDictionary());
  }
  return Value();
}

Encoded EncoderCore::boxData(const Data& bytes) {
  const DataEncodingStrategy& strategy = options_->dataEncodingStrategy;
  switch (strategy.kind) {
    case DataEncodingStrategy::Kind::deferredToData: {
      auto array = std::make_shared<EncodedArray>();
      // One number per byte, in order: the bytes 1 and 255 become an array of the numbers 1 and
      // 255, and empty data an empty array.
      for (uint8_t byte : bytes) array->items.emplace_back(Value(byte));
      return array;
    }
    case DataEncodingStrategy::Kind::base64: return Value(fromUtf8(platform::base64Encoded(bytes)));
    case DataEncodingStrategy::Kind::custom:
      return storedValue([&] { strategy.callback(bytes, *this); }).value_or(emptyDictionary());
  }
  return Value();
}

std::optional<Encoded> EncoderCore::storedValue(const std::function<void()>& write) {
  // Whatever lies above this depth after the call was written by the routine. Nested calls remove
  // their own entries, and canStoreNewValue() lets one value through per level, so a single pop
  // restores the stack.
  size_t depth = storage_.size();
  try {
    write();
  } catch (...) {
    // Drops the half-built value, so a caller that catches the error can go on using the encoder.
    if (storage_.size() > depth) storage_.pop_back();
    throw;
  }
  if (storage_.size() <= depth) return std::nullopt;
  Encoded result = std::move(storage_.back());
  storage_.pop_back();
  return result;
}

}  // namespace

Result<Value, EncodingError> DictionaryEncoder::encodeTopLevel(const std::string& typeName,
                                                               const std::optional<Scalar>& scalar,
                                                               const RecordWriter& write) const {
  // Copies the settings, so changing the encoder's fields during the call has no effect on it.
  auto encoder = std::make_shared<EncoderCore>(std::make_shared<const DictionaryEncoderOptions>(*this), CodingPath{});
  try {
    // A scalar goes straight to box, so the date, data and float strategies apply at the top level
    // too.
    std::optional<Encoded> encoded = scalar ? std::optional(encoder->box(*scalar)) : encoder->storedValue(write);
    if (!encoded) return EncodingError::invalidValue(typeName, {}, "Top-level " + typeName + " did not encode any values.");
    return finished(*encoded);
  } catch (EncodingError& error) {
    // Turns an EncodingError into the returned result; other exceptions pass through to the
    // caller.
    return std::move(error);
  }
}

DictionaryEncoder::EncodeResult DictionaryEncoder::dictionaryOf(const std::string& typeName,
                                                                 Result<Value, EncodingError> encoded) {
  if (!encoded) return encoded.error();
  Value& value = encoded.value();
  // The result was passed by value, so its dictionary can be moved out instead of copied.
  if (Value::Dictionary* dictionary = value.dictionary()) return std::move(*dictionary);
  // The last case takes in every remaining form, booleans included. A top-level Int gives
  // "Top-level Int encoded as number Dictionary fragment."
  std::string form = value.isNone() ? "null" : value.isString() ? "string" : value.isArray() ? "array" : "number";
  return EncodingError::invalidValue(typeName, {}, "Top-level " + typeName + " encoded as " + form + " Dictionary fragment.");
}

}  // namespace qv
