// Base64 of RFC 4648 in its strict form: the standard alphabet, "=" padding to a multiple of four
// characters, no line breaks. Thread-safe; linear in the input.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/Value.h"

namespace qv::platform {

// The padded text of `bytes`, on one line; empty bytes give the empty text.
std::string base64Encoded(const Data& bytes);

// The bytes of `text`, or nothing when it is not strict Base64: a length that is not a multiple of
// four, a character outside the alphabet (a blank or line break included), or "=" anywhere but in
// the last two places of the last group.
std::optional<Data> base64Decoded(std::string_view text);

}  // namespace qv::platform
