// Conversions between text and bytes that never substitute: a character the encoding cannot
// represent, or bytes that do not decode, fail the whole conversion. `encoding` is an ICU converter
// name ("UTF-8", "US-ASCII", "ISO-8859-1", "UTF-16LE", "windows-1252", ...); an unknown name fails.
// Cost: linear in the input. Thread-safe.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/String.h"

namespace qv {

std::optional<std::string> encodeStrictly(StringView text, std::string_view encoding);
std::optional<String> decodeStrictly(std::string_view bytes, std::string_view encoding);

}  // namespace qv
