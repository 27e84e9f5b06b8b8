/*
 * Decodes records from a tree of Values. decodeTopLevel copies the options, puts the value on the
 * stack of a DecoderCore and runs the record's reader, which asks the core for containers. The
 * containers find a value by key or index and hand it back to the core, either to convert a scalar
 * or to push it and run a nested reader. Containers share the core and its coding path, and a
 * PathStep extends that path for one read. Values are held by pointer or reference until
 * converted, so the decoded tree must outlive the containers.
 */
#include "components/DictionaryDecoder.h"

#include <charconv>
#include <cmath>
#include <limits>

#include "components/ISO8601DateFormatter.h"
#include "components/SnakeCase.h"
#include "platform/Base64.h"

namespace qv {

namespace {

constexpr double SecondsFrom1970To2001 = 978307200.0;
constexpr double LargestFloat = 3.4028234663852886e38;

const Value& nullMarker() {
  // A static object, because superDecoder passes it to a DecoderCore that keeps its address; a
  // temporary would be gone by the first read.
  static const Value none;
  return none;
}

std::string keyedContainerTypeName(const std::string& keySetName) {
  return "KeyedDecodingContainer<" + keySetName + ">";
}

constexpr std::string_view UnkeyedContainerTypeName = "UnkeyedDecodingContainer";

// Integers in decimal, reals in the shortest form that reads back exactly.
std::string numberDescription(const Value& number) {
  if (number.kind() == Value::Kind::Decimal) return number.decimal()->text();
  if (number.kind() == Value::Kind::Unsigned) return std::to_string(number.unsignedOr());
  if (number.kind() == Value::Kind::Integer) return std::to_string(number.integerOr());
  char buffer[32];
  return std::string(buffer, std::to_chars(buffer, buffer + sizeof buffer, number.realOr()).ptr);
}

double doubleOf(const Value& number) {
  switch (number.kind()) {
    case Value::Kind::Integer: return static_cast<double>(number.integerOr());
    case Value::Kind::Unsigned: return static_cast<double>(number.unsignedOr());
    case Value::Kind::Decimal: return number.decimal()->doubleValue();
    default: return number.realOr();
  }
}

// The number's value as T when it is exactly that value, else nothing.
template <typename T>
std::optional<T> exactly(const Value& number) {
  using Limits = std::numeric_limits<T>;
  if (const Decimal* decimal = number.decimal()) {  // through the integer it is, if it is one
    // The signed reading is tried first and the unsigned one picks up integers above its range.
    // Both start over with an integer Value, so the range checks below apply to decimals too.
    if (std::optional<int64_t> whole = decimal->int64Value()) return exactly<T>(Value(*whole));
    if (std::optional<uint64_t> whole = decimal->uint64Value()) return exactly<T>(Value(*whole));
    return std::nullopt;
  }
  if (number.kind() == Value::Kind::Integer) {
    int64_t value = number.integerOr();
    if constexpr (Limits::is_signed) {
      if (value < static_cast<int64_t>(Limits::min()) || value > static_cast<int64_t>(Limits::max())) return std::nullopt;
    } else {
      // The sign is tested before the cast, since -1 cast to uint64_t would become the largest
      // value of that type. For UInt8, 255 passes and 256 gives nothing.
      if (value < 0 || static_cast<uint64_t>(value) > static_cast<uint64_t>(Limits::max())) return std::nullopt;
    }
    return static_cast<T>(value);
  }
  if (number.kind() == Value::Kind::Unsigned) {
    uint64_t value = number.unsignedOr();
    if (value > static_cast<uint64_t>(Limits::max())) return std::nullopt;
    return static_cast<T>(value);
  }
  // A real fits when it is integral and within [-2^digits, 2^digits) (signed) or [0, 2^digits).
  double value = number.realOr();
  // The bound is the power of two above the maximum, because the maximum itself may not be a
  // double: for int64_t, 2^63 - 1 would round to 2^63 and let that value through to an overflowing
  // cast. Int8 has 7 digits, so its range is -128.0 up to but not including 128.0.
  double limit = std::ldexp(1.0, Limits::digits);
  double lowest = Limits::is_signed ? -limit : 0.0;
  // The range test is negated as a whole so that NaN, for which both comparisons are false, gives
  // nothing. Infinities fail the range, and 2.5 fails because trunc makes it 2.
  if (!(value >= lowest && value < limit) || std::trunc(value) != value) return std::nullopt;
  return static_cast<T>(value);
}

template <size_t I = 0>
std::optional<Scalar> scalarFromAny(const std::any& value, size_t index) {
  if constexpr (I == std::variant_size_v<Scalar>) {
    return std::nullopt;
  } else {
    if (index != I) return scalarFromAny<I + 1>(value, index);
    using T = std::variant_alternative_t<I, Scalar>;
    if (const T* item = std::any_cast<T>(&value)) return Scalar(std::in_place_index<I>, *item);
    return std::nullopt;
  }
}

// Whether `text` is an absolute or relative URL reference: printable ASCII of the URL character
// set, "%" only before two hexadecimal digits, and a well-formed scheme before a first ":" that
// comes before any "/", "?" or "#".
bool isUrlReference(StringView text) {
  static constexpr std::string_view Allowed =
      "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-._~:/?#[]@!$&'()*+,;=%";
  if (text.empty()) return false;
  auto isHex = [](char16_t c) { return (c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'f') || (c >= u'A' && c <= u'F'); };
  for (size_t i = 0; i < text.size(); ++i) {
    // The range test comes before the narrowing to char, which would otherwise turn U+0141 into
    // the allowed letter A.
    if (text[i] > 0x7E || Allowed.find(static_cast<char>(text[i])) == std::string_view::npos) return false;
    if (text[i] == u'%' && (i + 2 >= text.size() || !isHex(text[i + 1]) || !isHex(text[i + 2]))) return false;
  }
  size_t colon = text.find(u':');
  // A colon after one of these characters belongs to a path, query or fragment, so a/b:c is a
  // relative reference and needs no scheme check. In 1a:b the colon comes first, and the text is
  // refused below for its leading digit.
  if (colon == StringView::npos || text.substr(0, colon).find_first_of(u"/?#") != StringView::npos) return true;
  auto isLetter = [](char16_t c) { return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z'); };
  if (colon == 0 || !isLetter(text[0])) return false;
  for (size_t i = 1; i < colon; ++i)
    if (!isLetter(text[i]) && !(text[i] >= u'0' && text[i] <= u'9') && text[i] != u'+' && text[i] != u'-' &&
        text[i] != u'.')
      return false;
  return true;
}

// The decoder of one call (or one super decoder): the Decoder records see, their single-value
// container, and the conversion of values. Its stack holds the values being decoded; every push
// is undone on every way out.
class DecoderCore final : public Decoder,
                          public SingleValueDecodingContainer,
                          public std::enable_shared_from_this<DecoderCore> {
 public:
  // Must be created through make_shared, because keyedContainer and unkeyedContainer call
  // shared_from_this. The stack starts with this one value and later pushes are paired with pops,
  // so top always has an element.
  DecoderCore(const Value& value, CodingPath path, std::shared_ptr<const DictionaryDecoderOptions> options)
      : storage_{&value}, codingPath_(std::move(path)), options_(std::move(options)) {}

  const CodingPath& codingPath() const override { return codingPath_; }
  const UserInfo& userInfo() const override { return options_->userInfo; }
  std::shared_ptr<KeyedDecodingContainerBase> keyedContainer(const std::string& keySetName) override;
  std::shared_ptr<UnkeyedDecodingContainer> unkeyedContainer() override;
  SingleValueDecodingContainer& singleValueContainer() override { return *this; }

  bool decodeNil() override { return top().isNone(); }
  Scalar decodeScalar(ScalarKind kind) override {
    // Nothing comes back from unbox for a string that is no UUID, so that case is reported as a
    // missing value too, like the null marker.
    std::optional<Scalar> value = top().isNone() ? std::nullopt : unbox(top(), kind);
    if (!value) throw nullValue(std::string(typeName(kind)));
    return std::move(*value);
  }
  void decodeRecord(const std::string& typeName, const RecordReader& read) override {
    if (top().isNone()) throw nullValue(typeName);
    unboxRecord(top(), read);
  }

  // The member rule of `kind` for `value`; nothing for the null marker (and for a string that is
  // no UUID when a UUID is asked for).
  std::optional<Scalar> unbox(const Value& value, ScalarKind kind);
  // Runs `read` with `value` on top of the stack.
  void unboxRecord(const Value& value, const RecordReader& read) {
    // The caller may pass top() itself: that is a reference to the Value, not to a slot of the
    // vector, so growth of storage_ leaves it valid. The guard is made after the push and pops
    // when the reader throws as well, which lets a caller retry the value as another type.
    storage_.push_back(&value);
    struct Drop {
      std::vector<const Value*>& storage;
      ~Drop() { storage.pop_back(); }
    } drop{storage_};
    read(*this);
  }

  CodingPath& mutableCodingPath() { return codingPath_; }
  const DictionaryDecoderOptions& options() const { return *options_; }
  std::shared_ptr<const DictionaryDecoderOptions> sharedOptions() const { return options_; }

 private:
  const Value& top() const { return *storage_.back(); }
  DecodingError nullValue(const std::string& typeName) const {
    return DecodingError::valueNotFound(typeName, codingPath_, "Expected " + typeName + " but found null value instead.");
  }
  std::optional<double> unboxDouble(const Value& value, bool isFloat);
  std::optional<String> unboxString(const Value& value);
  std::optional<Date> unboxDate(const Value& value);
  std::optional<Data> unboxData(const Value& value);
  template <typename T>
  std::optional<Scalar> unboxInteger(const Value& value, ScalarKind kind);

  std::vector<const Value*> storage_;
  CodingPath codingPath_;
  std::shared_ptr<const DictionaryDecoderOptions> options_;
};

class KeyedContainer final : public KeyedDecodingContainerBase {
 public:
  // Entries are stored under their converted keys with pointers into the dictionary. emplace keeps
  // an existing entry, so when two dictionary keys convert to the same string, the one met first
  // wins. Later lookups use a key's string value only; its integer value plays no part.
  KeyedContainer(std::shared_ptr<DecoderCore> decoder, const Value::Dictionary& dictionary)
      : decoder_(std::move(decoder)), codingPath_(decoder_->codingPath()) {
    const KeyDecodingStrategy& strategy = decoder_->options().keyDecodingStrategy;
    for (const auto& [key, value] : dictionary) {
      switch (strategy.kind) {
        case KeyDecodingStrategy::Kind::useDefaultKeys: entries_.emplace(key, &value); break;
        case KeyDecodingStrategy::Kind::convertFromSnakeCase: entries_.emplace(keyFromSnakeCase(key), &value); break;
        case KeyDecodingStrategy::Kind::custom:
          entries_.emplace(
              strategy.converter(followedBy(decoder_->codingPath(), DictionaryCodingKey::fromString(key))).stringValue,
              &value);
          break;
      }
    }
  }

  const CodingPath& codingPath() const override { return codingPath_; }
  std::vector<String> keyStrings() const override {
    std::vector<String> keys;
    keys.reserve(entries_.size());
    for (const auto& entry : entries_) keys.push_back(entry.first);
    return keys;
  }
  bool contains(const CodingKey& key) const override { return entries_.contains(key.stringValue); }

  // Throws keyNotFound for an absent key, which is why decodeIfPresent asks contains first.
  bool decodeNil(const CodingKey& key) override { return entry(key).isNone(); }

  Scalar decode(ScalarKind kind, const CodingKey& key) override {
    const Value* value = find(key);
    if (value == nullptr) {
      // A default whose stored type does not match the kind is passed over, and the read fails as
      // if there were none. The key is not yet on the path here, so the error carries the path
      // without it.
      if (const std::any* fallback = missingValueDefault(std::string(typeName(kind))))
        if (std::optional<Scalar> scalar = scalarFromAny(*fallback, static_cast<size_t>(kind))) return std::move(*scalar);
      throw keyNotFound(key);
    }
    PathStep step(decoder_->mutableCodingPath(), key);
    std::string name(typeName(kind));
    if (isBasic(kind) && value->isNone())
      throw DecodingError::valueNotFound(name, decoder_->codingPath(), "Expected " + name + " but found null value instead.");
    std::optional<Scalar> scalar = decoder_->unbox(*value, kind);
    if (!scalar)
      throw DecodingError::valueNotFound(name, decoder_->codingPath(), "Expected " + name + " value but found null instead.");
    return std::move(*scalar);
  }

  const std::any* decodeRecord(const std::string& typeName, const std::type_info& type, const RecordReader& read,
                               const CodingKey& key) override {
    const Value* value = find(key);
    if (value == nullptr) {
      const std::any* fallback = missingValueDefault(typeName);
      // The pointer leads into the options, which decoder_ keeps alive, and a non-null answer
      // tells the typed front end that the reader has not run. The type is compared here so that
      // the front end's any_cast cannot throw bad_any_cast.
      if (fallback != nullptr && fallback->type() == type) return fallback;
      throw keyNotFound(key);
    }
    PathStep step(decoder_->mutableCodingPath(), key);
    // A null marker is not refused here: the reader runs over it, and asking for a keyed or
    // unkeyed container then throws valueNotFound, while a type that reads a single value can test
    // decodeNil.
    decoder_->unboxRecord(*value, read);
    return nullptr;
  }

  std::shared_ptr<KeyedDecodingContainerBase> nestedContainer(const std::string& keySetName,
                                                              const CodingKey& key) override {
    // The step comes first so that the new container copies a path that includes the key. The
    // errors below use codingPath_, this container's own path, which does not include it.
    PathStep step(decoder_->mutableCodingPath(), key);
    const Value* value = find(key);
    if (value == nullptr)
      throw DecodingError::keyNotFound(
          key, codingPath_, "Cannot get " + keyedContainerTypeName(keySetName) + " -- no value found for key " + errorDescription(key));
    if (!value->isDictionary()) throw typeMismatch(codingPath_, DictionaryTypeName, *value);
    return std::make_shared<KeyedContainer>(decoder_, *value->dictionary());
  }

  std::shared_ptr<UnkeyedDecodingContainer> nestedUnkeyedContainer(const CodingKey& key) override;

  std::shared_ptr<Decoder> superDecoder() override { return superDecoder(DictionaryCodingKey::superKey()); }
  // An absent key is no error: the new decoder then stands on the null marker. It gets its own
  // stack and a copy of the path that includes the key, so it stays usable after this step is
  // undone, and it shares the options.
  std::shared_ptr<Decoder> superDecoder(const CodingKey& key) override {
    PathStep step(decoder_->mutableCodingPath(), key);
    const Value* value = find(key);
    return std::make_shared<DecoderCore>(value != nullptr ? *value : nullMarker(), decoder_->codingPath(),
                                         decoder_->sharedOptions());
  }

 private:
  const Value* find(const CodingKey& key) const {
    auto found = entries_.find(key.stringValue);
    return found == entries_.end() ? nullptr : found->second;
  }
  const Value& entry(const CodingKey& key) const {
    const Value* value = find(key);
    if (value == nullptr) throw keyNotFound(key);
    return *value;
  }
  const std::any* missingValueDefault(const std::string& typeName) const {
    const MissingValueDecodingStrategy& strategy = decoder_->options().missingValueDecodingStrategy;
    // decodeTopLevel has already turned the standard defaults into useDefault, so no other kind
    // offers values here. They are looked up by type name, which lets a table hold defaults for
    // records as well as scalars.
    if (strategy.kind != MissingValueDecodingStrategy::Kind::useDefault) return nullptr;
    auto found = strategy.defaults.find(typeName);
    return found == strategy.defaults.end() ? nullptr : &found->second;
  }
  // The key as messages show it: its description and its string value, and under snake-case
  // conversion also the dictionary key that was looked for.
  std::string errorDescription(const CodingKey& key) const {
    std::string text = key.description() + " (\"" + toUtf8(key.stringValue);
    if (decoder_->options().keyDecodingStrategy.kind == KeyDecodingStrategy::Kind::convertFromSnakeCase) {
      String converted = snakeCased(key.stringValue);
      if (converted != key.stringValue) return text + "\"), converted to " + toUtf8(converted);
    }
    return text + "\")";
  }
  DecodingError keyNotFound(const CodingKey& key) const {
    return DecodingError::keyNotFound(key, decoder_->codingPath(),
                                      "No value associated with key " + errorDescription(key) + ".");
  }

  std::shared_ptr<DecoderCore> decoder_;
  // A copy taken when the container is made, since the decoder's own path grows and shrinks with
  // the reads.
  CodingPath codingPath_;
  std::map<String, const Value*, std::less<>> entries_;
};

class UnkeyedContainer final : public UnkeyedDecodingContainer {
 public:
  UnkeyedContainer(std::shared_ptr<DecoderCore> decoder, const Value::Array& array)
      : decoder_(std::move(decoder)), array_(array), codingPath_(decoder_->codingPath()) {}

  const CodingPath& codingPath() const override { return codingPath_; }
  std::optional<int64_t> count() const override { return static_cast<int64_t>(array_.size()); }
  bool isAtEnd() const override { return currentIndex_ >= array_.size(); }
  int64_t currentIndex() const override { return static_cast<int64_t>(currentIndex_); }

  bool decodeNil() override {
    requireElement("Optional<Any>");
    // Only a null element is consumed; another value stays for the next read, so decodeIfPresent
    // can go on to decode the same element.
    if (!array_[currentIndex_].isNone()) return false;
    ++currentIndex_;
    return true;
  }

  Scalar decodeScalar(ScalarKind kind) override {
    std::string name(typeName(kind));
    // Runs before the PathStep, because requireElement adds the index key itself; after it the key
    // would appear twice in the error's path.
    requireElement(name);
    PathStep step(decoder_->mutableCodingPath(), indexKey());
    std::optional<Scalar> value = decoder_->unbox(array_[currentIndex_], kind);
    if (!value)
      throw DecodingError::valueNotFound(name, decoder_->codingPath(), "Expected " + name + " but found null instead.");
    // Reached only when the conversion succeeded. A throw leaves the index where it was, so the
    // element can be tried again as another kind.
    ++currentIndex_;
    return std::move(*value);
  }

  void decodeRecord(const std::string& typeName, const RecordReader& read) override {
    requireElement(typeName);
    PathStep step(decoder_->mutableCodingPath(), indexKey());
    decoder_->unboxRecord(array_[currentIndex_], read);
    ++currentIndex_;
  }

  std::shared_ptr<KeyedDecodingContainerBase> nestedKeyedContainer(const std::string& keySetName) override {
    PathStep step(decoder_->mutableCodingPath(), indexKey());
    const Value& element = nestedElement(keyedContainerTypeName(keySetName), DictionaryTypeName, Value::Kind::Dictionary);
    ++currentIndex_;
    return std::make_shared<KeyedContainer>(decoder_, *element.dictionary());
  }

  std::shared_ptr<UnkeyedDecodingContainer> nestedUnkeyedContainer() override {
    PathStep step(decoder_->mutableCodingPath(), indexKey());
    const Value& element = nestedElement(std::string(UnkeyedContainerTypeName), ArrayTypeName, Value::Kind::Array);
    ++currentIndex_;
    return std::make_shared<UnkeyedContainer>(decoder_, *element.array());
  }

  std::shared_ptr<Decoder> superDecoder() override {
    PathStep step(decoder_->mutableCodingPath(), indexKey());
    if (isAtEnd())
      throw DecodingError::valueNotFound("Decoder", codingPath_, "Cannot get superDecoder() -- unkeyed container is at end.");
    const Value& element = array_[currentIndex_++];
    return std::make_shared<DecoderCore>(element, decoder_->codingPath(), decoder_->sharedOptions());
  }

 private:
  CodingKey indexKey() const { return DictionaryCodingKey::index(currentIndex()); }
  // At the end: valueNotFound at the element's path (the decoder's path and the index key).
  void requireElement(const std::string& typeName) const {
    if (isAtEnd())
      throw DecodingError::valueNotFound(typeName, followedBy(decoder_->codingPath(), indexKey()),
                                         "Unkeyed container is at end.");
  }
  const Value& nestedElement(const std::string& containerTypeName, std::string_view formName, Value::Kind form) const {
    if (isAtEnd())
      throw DecodingError::valueNotFound(containerTypeName, codingPath_,
                                         "Cannot get nested keyed container -- unkeyed container is at end.");
    const Value& element = array_[currentIndex_];
    if (element.isNone())
      throw DecodingError::valueNotFound(containerTypeName, codingPath_,
                                         "Cannot get keyed decoding container -- found null value instead.");
    if (element.kind() != form) throw typeMismatch(codingPath_, formName, element);
    return element;
  }

  std::shared_ptr<DecoderCore> decoder_;
  // Refers into the decoded tree; currentIndex_ runs from 0 to the array's size and equals it at
  // the end.
  const Value::Array& array_;
  CodingPath codingPath_;
  size_t currentIndex_ = 0;
};

// Defined after UnkeyedContainer because make_shared needs the complete class.
std::shared_ptr<UnkeyedDecodingContainer> KeyedContainer::nestedUnkeyedContainer(const CodingKey& key) {
  PathStep step(decoder_->mutableCodingPath(), key);
  const Value* value = find(key);
  if (value == nullptr)
    throw DecodingError::keyNotFound(key, codingPath_,
                                     "Cannot get UnkeyedDecodingContainer -- no value found for key " + errorDescription(key));
  if (!value->isArray()) throw typeMismatch(codingPath_, ArrayTypeName, *value);
  return std::make_shared<UnkeyedContainer>(decoder_, *value->array());
}

std::shared_ptr<KeyedDecodingContainerBase> DecoderCore::keyedContainer(const std::string& keySetName) {
  // Tested before the dictionary check, so that null is reported as a missing value and not as a
  // wrong type. The container made below shares ownership of this core and keeps it alive.
  if (top().isNone())
    throw DecodingError::valueNotFound(keyedContainerTypeName(keySetName), codingPath_,
                                       "Cannot get keyed decoding container -- found null value instead.");
  if (!top().isDictionary()) throw typeMismatch(codingPath_, DictionaryTypeName, top());
  return std::make_shared<KeyedContainer>(shared_from_this(), *top().dictionary());
}

std::shared_ptr<UnkeyedDecodingContainer> DecoderCore::unkeyedContainer() {
  if (top().isNone())
    throw DecodingError::valueNotFound(std::string(UnkeyedContainerTypeName), codingPath_,
                                       "Cannot get unkeyed decoding container -- found null value instead.");
  if (!top().isArray()) throw typeMismatch(codingPath_, ArrayTypeName, top());
  return std::make_shared<UnkeyedContainer>(shared_from_this(), *top().array());
}

std::optional<Scalar> DecoderCore::unbox(const Value& value, ScalarKind kind) {
  // Null ends here, before any strategy is consulted, so the custom date and data callbacks do not
  // see it and the string and number helpers below can be dereferenced at once.
  if (value.isNone()) return std::nullopt;
  switch (kind) {
    case ScalarKind::Bool:
      if (value.isBool()) return Scalar(value.boolOr());
      if (!value.isNumber()) throw typeMismatch(codingPath_, "Bool", value);
      return Scalar(value.boolValue());
    case ScalarKind::String: return Scalar(*unboxString(value));
    case ScalarKind::Double: return Scalar(*unboxDouble(value, false));
    case ScalarKind::Float: return Scalar(static_cast<float>(*unboxDouble(value, true)));
    case ScalarKind::Int: return unboxInteger<int64_t>(value, kind);
    case ScalarKind::Int8: return unboxInteger<int8_t>(value, kind);
    case ScalarKind::Int16: return unboxInteger<int16_t>(value, kind);
    case ScalarKind::Int32: return unboxInteger<int32_t>(value, kind);
    case ScalarKind::Int64: return unboxInteger<long long>(value, kind);
    case ScalarKind::UInt: return unboxInteger<uint64_t>(value, kind);
    case ScalarKind::UInt8: return unboxInteger<uint8_t>(value, kind);
    case ScalarKind::UInt16: return unboxInteger<uint16_t>(value, kind);
    case ScalarKind::UInt32: return unboxInteger<uint32_t>(value, kind);
    case ScalarKind::UInt64: return unboxInteger<unsigned long long>(value, kind);
    case ScalarKind::Date: return Scalar(*unboxDate(value));
    case ScalarKind::Data: return Scalar(*unboxData(value));
    case ScalarKind::URL: {
      String text = *unboxString(value);
      if (!isUrlReference(text)) throw DecodingError::dataCorrupted(codingPath_, "Invalid URL string.");
      return Scalar(Url{std::move(text)});
    }
    case ScalarKind::UUID: {
      if (!value.isString()) throw typeMismatch(codingPath_, "UUID", value);
      std::optional<Uuid> uuid = Uuid::parse(*value.string());
      if (!uuid) return std::nullopt;
      return Scalar(*uuid);
    }
    case ScalarKind::Decimal: {
      // A Decimal is returned as it is, without passing through double. Other numbers do pass
      // through it, and so do the strings of the non-conforming float strategy; the message
      // therefore describes the converted number, since value need not be a number at all.
      if (const Decimal* decimal = value.decimal()) return Scalar(*decimal);
      const double number = *unboxDouble(value, false);
      if (std::optional<Decimal> decimal = Decimal::fromDouble(number)) return Scalar(std::move(*decimal));
      throw DecodingError::dataCorrupted(codingPath_, "Parsed Dictionary number <" + numberDescription(Value(number)) +
                                                          "> does not fit in Decimal.");
    }
  }
  return std::nullopt;
}

template <typename T>
std::optional<Scalar> DecoderCore::unboxInteger(const Value& value, ScalarKind kind) {
  // The conversion treats whatever has no integer or decimal kind as a real, so values that are
  // not numbers must be turned away first. As an example, 300 read as UInt8 exceeds 255 and gives
  // the message Parsed Dictionary number <300> does not fit in UInt8.
  if (!value.isNumber()) throw typeMismatch(codingPath_, typeName(kind), value);
  std::optional<T> number = exactly<T>(value);
  if (!number)
    throw DecodingError::dataCorrupted(codingPath_, "Parsed Dictionary number <" + numberDescription(value) +
                                                        "> does not fit in " + std::string(typeName(kind)) + ".");
  return Scalar(std::in_place_type<T>, *number);
}

// Never empty: the null marker is handled by the caller.
std::optional<double> DecoderCore::unboxDouble(const Value& value, bool isFloat) {
  const char* name = isFloat ? "Float" : "Double";
  if (value.isNumber()) {
    double number = doubleOf(value);
    // Negated so that NaN is refused along with infinities and numbers beyond the largest float; a
    // Double request lets them pass. Lost precision is no reason to refuse: 0.1 is accepted and
    // rounded by the later cast.
    if (isFloat && !(std::fabs(number) <= LargestFloat))
      throw DecodingError::dataCorrupted(codingPath_, "Parsed Dictionary number " + numberDescription(value) +
                                                          " does not fit in Float.");
    return number;
  }
  const NonConformingFloatDecodingStrategy& strategy = options_->nonConformingFloatDecodingStrategy;
  // The texts for infinity and NaN skip the Float range check above, which is how a Float can come
  // out infinite. Text that matches none of the three ends in a typeMismatch, as it does under the
  // other strategies.
  if (value.isString() && strategy.kind == NonConformingFloatDecodingStrategy::Kind::convertFromString) {
    const String& text = *value.string();
    if (text == strategy.positiveInfinity) return std::numeric_limits<double>::infinity();
    if (text == strategy.negativeInfinity) return -std::numeric_limits<double>::infinity();
    if (text == strategy.nan) return std::numeric_limits<double>::quiet_NaN();
  }
  throw typeMismatch(codingPath_, name, value);
}

std::optional<String> DecoderCore::unboxString(const Value& value) {
  if (!value.isString()) throw typeMismatch(codingPath_, "String", value);
  return *value.string();
}

std::optional<Date> DecoderCore::unboxDate(const Value& value) {
  const DateDecodingStrategy& strategy = options_->dateDecodingStrategy;
  switch (strategy.kind) {
    case DateDecodingStrategy::Kind::deferredToDate: return Date{*unboxDouble(value, false)};
    case DateDecodingStrategy::Kind::secondsSince1970:
      return Date{*unboxDouble(value, false) - SecondsFrom1970To2001};
    case DateDecodingStrategy::Kind::millisecondsSince1970:
      // The division comes first, since the offset is in seconds: 978307201500 gives 978307201.5
      // and then 1.5.
      return Date{*unboxDouble(value, false) / 1000.0 - SecondsFrom1970To2001};
    case DateDecodingStrategy::Kind::iso8601:
      if (std::optional<Date> date = dateFromISO8601(toUtf8(*unboxString(value)))) return date;
      throw DecodingError::dataCorrupted(codingPath_, "Expected date string to be ISO8601-formatted.");
    case DateDecodingStrategy::Kind::formatted:
      if (std::optional<Date> date = strategy.formatter->date(*unboxString(value))) return date;
      throw DecodingError::dataCorrupted(codingPath_, "Date string does not match format expected by formatter.");
    case DateDecodingStrategy::Kind::custom: {
      std::optional<Date> date;
      unboxRecord(value, [&](Decoder& decoder) { date = strategy.callback(decoder); });
      return date;
    }
  }
  return std::nullopt;
}

std::optional<Data> DecoderCore::unboxData(const Value& value) {
  const DataDecodingStrategy& strategy = options_->dataDecodingStrategy;
  std::optional<Data> bytes;
  switch (strategy.kind) {
    case DataDecodingStrategy::Kind::deferredToData:
      // The bytes are read as an array of UInt8 through the ordinary container, so 300 in the
      // first place fails with a path ending in Index 0. The emplace makes an empty array give
      // empty Data instead of nothing.
      unboxRecord(value, [&](Decoder& decoder) {
        std::shared_ptr<UnkeyedDecodingContainer> container = decoder.unkeyedContainer();
        bytes.emplace();
        while (!container->isAtEnd()) bytes->push_back(container->decode<uint8_t>());
      });
      return bytes;
    case DataDecodingStrategy::Kind::base64:
      if (!value.isString()) throw typeMismatch(codingPath_, "Data", value);
      if ((bytes = platform::base64Decoded(toUtf8(*value.string())))) return bytes;
      throw DecodingError::dataCorrupted(codingPath_, "Encountered Data is not valid Base64.");
    case DataDecodingStrategy::Kind::custom:
      unboxRecord(value, [&](Decoder& decoder) { bytes = strategy.callback(decoder); });
      return bytes;
  }
  return std::nullopt;
}

}  // namespace

// The stored C++ types must match the scalar's type exactly, which is why Int64 uses 0LL and not
// int64_t; scalarFromAny would ignore a mismatch. URL, UUID and Decimal have no entry, so a
// missing key of those types still throws. Date 0 is the start of 2001.
MissingValueDefaults standardDefaults() {
  return {
      {"Int", int64_t{0}},          {"Int8", int8_t{0}},       {"Int16", int16_t{0}},
      {"Int32", int32_t{0}},        {"Int64", 0LL},            {"UInt", uint64_t{0}},
      {"UInt8", uint8_t{0}},        {"UInt16", uint16_t{0}},   {"UInt32", uint32_t{0}},
      {"UInt64", 0ULL},             {"Float", 0.0f},           {"Double", 0.0},
      {"String", String()},         {"Bool", false},           {"Date", Date{0}},
      {"Data", Data()},
  };
}

std::optional<DecodingError> DictionaryDecoder::decodeTopLevel(const Value& value, const RecordReader& read) const {
  // A private copy, which the core and its super decoders share, so the replacement below does not
  // touch this decoder's own settings, and a container kept by the reader does not depend on this
  // object.
  auto options = std::make_shared<DictionaryDecoderOptions>(*this);
  if (options->missingValueDecodingStrategy.kind == MissingValueDecodingStrategy::Kind::useStandardDefault)
    options->missingValueDecodingStrategy = MissingValueDecodingStrategy::useDefault(standardDefaults());
  auto decoder = std::make_shared<DecoderCore>(value, CodingPath{}, std::move(options));
  try {
    read(*decoder);
  } catch (DecodingError& error) {
    // Only DecodingError becomes a result; other exceptions thrown by a reader pass through to the
    // caller. An empty result means the reader finished.
    return std::move(error);
  }
  return std::nullopt;
}

}  // namespace qv
