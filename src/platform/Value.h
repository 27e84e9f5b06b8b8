// Value is a property-list object: a string, a signed or unsigned 64-bit integer, a real, a bool,
// a date, bytes, an array, a dictionary with sorted string keys, or a keyed-archive UID; or None.
// It can also hold a Decimal, which is a number with exact decimal digits (the dictionary coder
// writes them); property lists store a Decimal as a real.
//
// What callers may rely on:
//  - Kinds stay apart: Bool is not Integer, 1 is not 1.0, and operator== compares kind and content
//    deeply (arrays in order, dictionaries key by key).
//  - Unsigned holds only numbers above INT64_MAX; every smaller unsigned number is an Integer, so a
//    number has exactly one representation and equality never depends on how it was built.
//  - Strict getters (string(), array(), stringOr(), integerOr(), realOr(), boolOr() ...) answer
//    nullptr or the fallback for a value of any other kind. realOr() accepts Real only.
//  - Lenient getters (integerValue(), doubleValue(), boolValue(), stringValue()) read like the
//    platform's number and string classes: Bool, Integer, Unsigned, Real, Decimal and numeric text convert
//    (text by the rules in StringNumbers.h); every other kind gives the fallback. They never fail.
//  - Copies are deep (a copied tree shares nothing with the original); moves are cheap and noexcept.
//
// Not thread-safe for concurrent mutation; concurrent reads of one Value are fine.
#pragma once

#include <compare>
#include <concepts>
#include <cstdint>
#include <map>
#include <memory>
#include <type_traits>
#include <variant>
#include <vector>

#include "platform/Decimal.h"
#include "platform/String.h"
#include "platform/StringNumbers.h"

namespace qv {

// A moment as seconds since 2001-01-01 00:00:00 UTC (negative before it).
struct Date {
  double secondsSince2001 = 0;
  friend bool operator==(const Date&, const Date&) = default;
};

// An object reference inside a keyed archive.
struct Uid {
  uint64_t value = 0;
  friend bool operator==(const Uid&, const Uid&) = default;
};

using Data = std::vector<uint8_t>;

namespace detail {
// A heap box with value semantics, so that Value can hold containers of itself.
template <typename T>
class DeepBox {
 public:
  DeepBox() : item_(std::make_unique<T>()) {}
  explicit DeepBox(T item) : item_(std::make_unique<T>(std::move(item))) {}
  DeepBox(const DeepBox& other) : item_(std::make_unique<T>(*other.item_)) {}
  DeepBox(DeepBox&&) noexcept = default;
  DeepBox& operator=(const DeepBox& other) {
    if (this != &other) item_ = std::make_unique<T>(*other.item_);
    return *this;
  }
  DeepBox& operator=(DeepBox&&) noexcept = default;
  // A moved-from box is only ever destroyed or assigned to (Value resets itself on move).
  T& operator*() const { return *item_; }
  friend bool operator==(const DeepBox& a, const DeepBox& b) { return *a.item_ == *b.item_; }

 private:
  std::unique_ptr<T> item_;
};

template <typename T>
concept PlainInteger =
    std::integral<T> && !std::same_as<T, bool> && !std::same_as<T, char> && !std::same_as<T, char8_t> &&
    !std::same_as<T, char16_t> && !std::same_as<T, char32_t> && !std::same_as<T, wchar_t>;
}  // namespace detail

class Value {
 public:
  using Array = std::vector<Value>;
  using Dictionary = std::map<String, Value, std::less<>>;  // sorted keys, lookup by StringView

  enum class Kind { None, String, Integer, Unsigned, Real, Bool, Date, Data, Array, Dictionary, Uid, Decimal };

  Value();  // None
  Value(String text);
  Value(StringView text);
  Value(const char16_t* text);
  Value(const char*) = delete;  // would silently become a Bool; write u"..." or use fromUtf8
  Value(bool flag);
  template <detail::PlainInteger T>
  Value(T number)
      : storage_(std::is_signed_v<T> || static_cast<uint64_t>(number) <= uint64_t{INT64_MAX}
                     ? Storage(static_cast<int64_t>(number))
                     : Storage(static_cast<uint64_t>(number))) {}
  Value(double number);
  Value(Date date);
  Value(Data bytes);
  Value(Array items);
  Value(Dictionary entries);
  Value(Uid uid);
  Value(Decimal number);

  Value(const Value&);
  Value(Value&&) noexcept;  // leaves `other` None
  Value& operator=(const Value&);
  Value& operator=(Value&&) noexcept;
  ~Value();

  Kind kind() const;
  bool isNone() const { return kind() == Kind::None; }
  bool isString() const { return kind() == Kind::String; }
  bool isInteger() const { return kind() == Kind::Integer || kind() == Kind::Unsigned; }
  bool isReal() const { return kind() == Kind::Real; }
  bool isBool() const { return kind() == Kind::Bool; }
  bool isDate() const { return kind() == Kind::Date; }
  bool isData() const { return kind() == Kind::Data; }
  bool isArray() const { return kind() == Kind::Array; }
  bool isDictionary() const { return kind() == Kind::Dictionary; }
  bool isUid() const { return kind() == Kind::Uid; }
  bool isDecimal() const { return kind() == Kind::Decimal; }
  // Integer, Unsigned, Real or Decimal.
  bool isNumber() const { return isInteger() || isReal() || isDecimal(); }

  // Strict access: nullptr for a value of another kind.
  const String* string() const;
  const Data* data() const;
  const Date* date() const;
  const Uid* uid() const;
  const Decimal* decimal() const;
  const Array* array() const;
  const Dictionary* dictionary() const;
  String* string();
  Array* array();
  Dictionary* dictionary();

  // Strict reads: the fallback for a value of another kind.
  String stringOr(String fallback = {}) const;
  // Integer, or Unsigned saturated to INT64_MAX.
  int64_t integerOr(int64_t fallback = 0) const;
  // Unsigned, or a non-negative Integer.
  uint64_t unsignedOr(uint64_t fallback = 0) const;
  // Real only; an Integer gives the fallback.
  double realOr(double fallback = 0) const;
  bool boolOr(bool fallback = false) const;

  // Lenient reads. A Real converts to an integer by truncation toward zero, saturating (NaN is 0);
  // numbers are true when non-zero; stringValue prints numbers in decimal (a Real in the shortest
  // form that reads back exactly, a Bool as "1"/"0").
  int64_t integerValue(int64_t fallback = 0) const;
  double doubleValue(double fallback = 0) const;
  bool boolValue(bool fallback = false) const;
  String stringValue(String fallback = {}) const;

  // Dictionary lookup: nullptr when this is not a dictionary or the key is absent.
  const Value* find(StringView key) const;
  Value* find(StringView key);

  friend bool operator==(const Value& a, const Value& b);

 private:
  using Storage = std::variant<std::monostate, String, int64_t, uint64_t, double, bool, Date, Data,
                               detail::DeepBox<Array>, detail::DeepBox<Dictionary>, Uid, Decimal>;
  Storage storage_;
};

}  // namespace qv
