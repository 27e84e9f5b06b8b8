// FourCharCode: an unsigned 32-bit code written as four printable ASCII letters, the first letter
// the most significant byte ("Cmd_" is 0x436D645F). The command channel names its event class,
// event id and keywords this way.
//
// Made from a literal that is not exactly four printable ASCII bytes (0x20 to 0x7E) the code is
// "????" (0x3F3F3F3F) and one line saying so goes to standard output; nothing fails. Thread-safe.
#pragma once

#include <cstdint>
#include <string_view>

#include "platform/String.h"

namespace qv {

struct FourCharCode {
  static constexpr uint32_t kUnknown = 0x3F3F3F3F;

  uint32_t value = 0;

  constexpr FourCharCode() = default;
  constexpr explicit FourCharCode(uint32_t code) : value(code) {}
  // From the UTF-8 bytes of a literal.
  FourCharCode(std::string_view literal);
  FourCharCode(const char* literal) : FourCharCode(std::string_view(literal)) {}

  // The four bytes from the most significant on, each read as the character of that code (Latin-1),
  // ending before the first zero byte.
  String string() const;

  friend constexpr bool operator==(FourCharCode, FourCharCode) = default;
};

}  // namespace qv
