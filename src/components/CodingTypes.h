// The value types that the dictionary coder converts itself, and how other types take part.
//
// Scalars: the fourteen basic types (Bool, String, Double, Float, Int, Int8, Int16, Int32, Int64,
// UInt, UInt8, UInt16, UInt32, UInt64) and the five kinds with strategies or checks of their own
// (Date, Data, URL, UUID, Decimal). Their C++ types: bool, String, double, float, int64_t (Int),
// int8_t, int16_t, int32_t, long long (Int64), uint64_t (UInt), uint8_t, uint16_t, uint32_t,
// unsigned long long (UInt64), Date, Data, Url, Uuid, Decimal. Int and Int64 behave alike and differ only
// in the name that messages and the missing-value defaults use; so do UInt and UInt64.
//
// Every other type takes part through Coding<T>: by default a record has
//   static constexpr std::string_view typeName = "Point";
//   static Point decode(Decoder&);         // reads its fields; may throw DecodingError
//   void encode(Encoder&) const;           // writes its fields; may throw EncodingError
// and CodableCollections.h adds std::vector<T> and std::map<String, T>.
#pragma once

#include <any>
#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <type_traits>
#include <variant>

#include "platform/Decimal.h"
#include "platform/String.h"
#include "platform/Url.h"
#include "platform/Value.h"

namespace qv {

// A 128-bit identifier, written as 32 hexadecimal digits in groups of 8-4-4-4-12.
struct Uuid {
  std::array<uint8_t, 16> bytes{};

  // The identifier written by `text` in that form (digits of either case), or nothing.
  static std::optional<Uuid> parse(StringView text);
  // Upper-case digits: "E621E1F8-C36C-495A-93FC-0C247A3E6E5F".
  String text() const;

  friend bool operator==(const Uuid&, const Uuid&) = default;
};

static_assert(!std::is_same_v<int64_t, long long> && !std::is_same_v<uint64_t, unsigned long long>,
              "Int and Int64 (UInt and UInt64) need distinct C++ types");

// The order of the alternatives is the order of ScalarKind.
using Scalar = std::variant<bool, String, double, float, int64_t, int8_t, int16_t, int32_t, long long,
                            uint64_t, uint8_t, uint16_t, uint32_t, unsigned long long, Date, Data, Url,
                            Uuid, Decimal>;

enum class ScalarKind {
  Bool, String, Double, Float, Int, Int8, Int16, Int32, Int64,
  UInt, UInt8, UInt16, UInt32, UInt64, Date, Data, URL, UUID, Decimal
};

// True for the fourteen basic types, false for Date, Data, URL, UUID and Decimal.
constexpr bool isBasic(ScalarKind kind) { return kind < ScalarKind::Date; }

// "Bool", "Int8", "Date", "URL" ...
std::string_view typeName(ScalarKind kind);

namespace detail {
template <typename T, typename Variant, size_t I = 0>
constexpr size_t alternativeIndex() {
  if constexpr (I == std::variant_size_v<Variant>) {
    return I;
  } else if constexpr (std::is_same_v<T, std::variant_alternative_t<I, Variant>>) {
    return I;
  } else {
    return alternativeIndex<T, Variant, I + 1>();
  }
}
}  // namespace detail

template <typename T>
concept ScalarType = detail::alternativeIndex<T, Scalar>() < std::variant_size_v<Scalar>;

template <ScalarType T>
constexpr ScalarKind scalarKind() {
  return static_cast<ScalarKind>(detail::alternativeIndex<T, Scalar>());
}

class Decoder;
class Encoder;

// How a non-scalar type reads and writes itself; specialise for types that cannot have members.
template <typename T>
struct Coding {
  static std::string typeName() { return std::string(T::typeName); }
  static T decode(Decoder& decoder) { return T::decode(decoder); }
  static void encode(const T& value, Encoder& encoder) { value.encode(encoder); }
};

// The short name of a type, as messages and the missing-value defaults use it.
template <typename T>
std::string codingTypeName() {
  if constexpr (ScalarType<T>) {
    return std::string(typeName(scalarKind<T>()));
  } else {
    return Coding<T>::typeName();
  }
}

// Values handed to every record through Decoder::userInfo() and Encoder::userInfo(); the coder
// never looks into them.
using UserInfo = std::map<std::string, std::any>;

}  // namespace qv
