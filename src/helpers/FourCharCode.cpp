/*
 * Packs a four-letter text into one integer and unpacks it again; text that does not qualify is
 * logged and becomes kUnknown, so construction still completes.
 */
#include "helpers/FourCharCode.h"

#include <algorithm>
#include <string>

#include "platform/Log.h"

namespace qv {

FourCharCode::FourCharCode(std::string_view literal) {
  bool printable = literal.size() == 4 && std::all_of(literal.begin(), literal.end(), [](char c) {
                     return static_cast<unsigned char>(c) >= 0x20 && static_cast<unsigned char>(c) <= 0x7E;
                   });
  if (!printable) {
    platform::Log::out("FourCharCode: Can't initialize with '" + std::string(literal) +
                       "', only printable ASCII allowed. Setting to '?\?\?\?'.");
    value = kUnknown;
    return;
  }
  for (char c : literal) value = (value << 8) | static_cast<unsigned char>(c);
}

String FourCharCode::string() const {
  String text;
  for (int shift = 24; shift >= 0; shift -= 8) {
    char16_t byte = static_cast<char16_t>((value >> shift) & 0xFF);
    // A zero byte ends the text, so 0x41420043 gives "AB" and the value 0 gives an empty string.
    if (byte == 0) break;
    text.push_back(byte);
  }
  return text;
}

}  // namespace qv
