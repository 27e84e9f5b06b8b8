/*
 * Holds one value of several kinds in a variant and reads it back in two ways. The pointer
 * accessors and the "Or" readers look at the stored alternative, with integerOr and unsignedOr
 * also bridging the two integer kinds. The "Value" readers switch on kind() and convert between
 * kinds, returning the fallback only for kinds they have no case for. Unsigned is treated
 * throughout as a number too large for int64_t, so whatever stores one must keep smaller numbers
 * as Integer.
 */
#include "platform/Value.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace qv {

namespace {

// Drops the fraction (-2.9 gives -2) and clamps to the int64_t range, since casting a double
// outside it is undefined. NaN is tested first because it would fail both comparisons and reach
// the cast.
int64_t saturatedInteger(double number) {
  if (std::isnan(number)) return 0;
  // This literal rounds to 2^63 as a double, so the test must be >=: 2^63 itself already doesn't
  // fit.
  if (number >= 9223372036854775807.0) return INT64_MAX;
  if (number <= -9223372036854775808.0) return INT64_MIN;
  return static_cast<int64_t>(number);
}

// Widens char by char without decoding, so it's right only for ASCII such as printed numbers.
String asciiString(std::string_view text) {
  return String(text.begin(), text.end());
}

String printedReal(double number) {
  if (std::isnan(number)) return u"nan";
  if (std::isinf(number)) return number > 0 ? u"inf" : u"-inf";
  char buffer[64];
  // Without a precision, to_chars writes the shortest text that reads back as the same double, so
  // 0.1 gives "0.1". It adds no terminator; the length comes from result.ptr.
  auto result = std::to_chars(buffer, buffer + sizeof buffer, number);
  return asciiString({buffer, static_cast<size_t>(result.ptr - buffer)});
}

}  // namespace

Value::Value() = default;
Value::Value(String text) : storage_(std::move(text)) {}
Value::Value(StringView text) : storage_(String(text)) {}
Value::Value(const char16_t* text) : storage_(String(text ? text : u"")) {}
Value::Value(bool flag) : storage_(flag) {}
Value::Value(double number) : storage_(number) {}
Value::Value(Date date) : storage_(date) {}
Value::Value(Data bytes) : storage_(std::move(bytes)) {}
Value::Value(Array items) : storage_(detail::DeepBox<Array>(std::move(items))) {}
Value::Value(Dictionary entries) : storage_(detail::DeepBox<Dictionary>(std::move(entries))) {}
Value::Value(Uid uid) : storage_(uid) {}
Value::Value(Decimal number) : storage_(std::move(number)) {}

Value::Value(const Value&) = default;
Value::Value(Value&& other) noexcept : storage_(std::move(other.storage_)) {
  // A moved-from variant keeps its alternative, so without this reset the source would still
  // report its old kind with its contents gone.
  other.storage_ = std::monostate{};
}
Value& Value::operator=(const Value&) = default;
Value& Value::operator=(Value&& other) noexcept {
  // Self-move must be skipped, or the reset below would wipe the value just assigned.
  if (this != &other) {
    storage_ = std::move(other.storage_);
    other.storage_ = std::monostate{};
  }
  return *this;
}
Value::~Value() = default;

Value::Kind Value::kind() const {
  // The enumerators of Kind must stay in the same order as the variant's alternatives, as the
  // index is cast unchecked.
  return static_cast<Kind>(storage_.index());
}

const String* Value::string() const {
  return std::get_if<String>(&storage_);
}
String* Value::string() {
  return std::get_if<String>(&storage_);
}
const Data* Value::data() const {
  return std::get_if<Data>(&storage_);
}
const Date* Value::date() const {
  return std::get_if<Date>(&storage_);
}
const Uid* Value::uid() const {
  return std::get_if<Uid>(&storage_);
}
const Decimal* Value::decimal() const {
  return std::get_if<Decimal>(&storage_);
}

const Value::Array* Value::array() const {
  auto box = std::get_if<detail::DeepBox<Array>>(&storage_);
  // One star reaches the box, the second the array inside it.
  return box ? &**box : nullptr;
}
const Value::Dictionary* Value::dictionary() const {
  auto box = std::get_if<detail::DeepBox<Dictionary>>(&storage_);
  return box ? &**box : nullptr;
}
Value::Array* Value::array() {
  auto box = std::get_if<detail::DeepBox<Array>>(&storage_);
  return box ? &**box : nullptr;
}
Value::Dictionary* Value::dictionary() {
  auto box = std::get_if<detail::DeepBox<Dictionary>>(&storage_);
  return box ? &**box : nullptr;
}

String Value::stringOr(String fallback) const {
  auto text = string();
  return text ? *text : std::move(fallback);
}

int64_t Value::integerOr(int64_t fallback) const {
  if (auto number = std::get_if<int64_t>(&storage_)) return *number;
  if (std::holds_alternative<uint64_t>(storage_)) return INT64_MAX;
  return fallback;
}

uint64_t Value::unsignedOr(uint64_t fallback) const {
  if (auto number = std::get_if<uint64_t>(&storage_)) return *number;
  // A negative number gets the fallback; converted, -1 would wrap to the largest uint64_t.
  if (auto number = std::get_if<int64_t>(&storage_); number && *number >= 0) return *number;
  return fallback;
}

double Value::realOr(double fallback) const {
  auto number = std::get_if<double>(&storage_);
  return number ? *number : fallback;
}

bool Value::boolOr(bool fallback) const {
  auto flag = std::get_if<bool>(&storage_);
  return flag ? *flag : fallback;
}

int64_t Value::integerValue(int64_t fallback) const {
  switch (kind()) {
    case Kind::Integer: return std::get<int64_t>(storage_);
    case Kind::Unsigned: return INT64_MAX;
    case Kind::Real: return saturatedInteger(std::get<double>(storage_));
    case Kind::Decimal: {
      const Decimal whole = std::get<Decimal>(storage_).truncated();
      // When the whole part has no int64_t form, its sign picks the limit to return.
      return whole.int64Value().value_or(whole.isNegative() ? INT64_MIN : INT64_MAX);
    }
    case Kind::Bool: return std::get<bool>(storage_) ? 1 : 0;
    // The qualifier is needed: inside the class the bare name finds this member, not the free
    // function.
    case Kind::String: return qv::integerValue(std::get<String>(storage_));
    default: return fallback;
  }
}

double Value::doubleValue(double fallback) const {
  switch (kind()) {
    case Kind::Integer: return static_cast<double>(std::get<int64_t>(storage_));
    case Kind::Unsigned: return static_cast<double>(std::get<uint64_t>(storage_));
    case Kind::Real: return std::get<double>(storage_);
    case Kind::Decimal: return std::get<Decimal>(storage_).doubleValue();
    case Kind::Bool: return std::get<bool>(storage_) ? 1 : 0;
    case Kind::String: return qv::doubleValue(std::get<String>(storage_));
    default: return fallback;
  }
}

bool Value::boolValue(bool fallback) const {
  switch (kind()) {
    case Kind::Integer: return std::get<int64_t>(storage_) != 0;
    case Kind::Unsigned: return true;
    // Any nonzero real is true, so 0.5 is true here though integerValue gives 0; NaN is true as
    // well.
    case Kind::Real: return std::get<double>(storage_) != 0;
    case Kind::Decimal: return !std::get<Decimal>(storage_).isZero();
    case Kind::Bool: return std::get<bool>(storage_);
    case Kind::String: return qv::boolValue(std::get<String>(storage_));
    default: return fallback;
  }
}

String Value::stringValue(String fallback) const {
  switch (kind()) {
    case Kind::String: return std::get<String>(storage_);
    case Kind::Integer: return asciiString(std::to_string(std::get<int64_t>(storage_)));
    case Kind::Unsigned: return asciiString(std::to_string(std::get<uint64_t>(storage_)));
    case Kind::Real: return printedReal(std::get<double>(storage_));
    case Kind::Decimal: return asciiString(std::get<Decimal>(storage_).text());
    case Kind::Bool: return std::get<bool>(storage_) ? u"1" : u"0";
    default: return fallback;
  }
}

const Value* Value::find(StringView key) const {
  auto entries = dictionary();
  if (!entries) return nullptr;
  auto found = entries->find(key);
  // Null means either that this isn't a dictionary or that the key is absent.
  return found == entries->end() ? nullptr : &found->second;
}

Value* Value::find(StringView key) {
  auto entries = dictionary();
  if (!entries) return nullptr;
  auto found = entries->find(key);
  return found == entries->end() ? nullptr : &found->second;
}

bool operator==(const Value& a, const Value& b) {
  // Different kinds never compare equal, so Integer 1 differs from Real 1.0, and a NaN real
  // differs even from itself.
  return a.storage_ == b.storage_;
}

}  // namespace qv
