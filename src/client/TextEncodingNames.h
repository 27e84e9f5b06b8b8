// The text encodings clients name by text: the list scripts and the batch file window offer, and
// the matching of a name back to an encoding. Encodings here are core numbers
// (TextEncoding::coreNumber, e.g. 0x08000100 for UTF-8).
//
// What callers may rely on:
//  - `availableTextEncodings` is TextEncodings::available(): Unicode encodings first, then the
//    others grouped by their Mac script. `availableTextEncodingNames` gives their names in that order.
//  - `textEncodingNamed` matches without regard to case: first a whole name ("unicode (utf-8)"),
//    else a short name in parentheses after the "Western" or "Unicode" prefix (both localised
//    from the default string table): "utf-8" and "ISO Latin 1" are found, "Shift JIS" is not,
//    since its prefix is "Japanese". The first match in list order wins.
//  - Nothing fails: an unknown name is just not found. Cost: a scan of the list.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "platform/String.h"

namespace qv {

inline constexpr uint32_t kCFStringEncodingUTF8 = 0x08000100;

std::vector<uint32_t> availableTextEncodings();
std::vector<String> availableTextEncodingNames();
std::optional<uint32_t> textEncodingNamed(StringView name);
bool validateEncodingName(StringView name);
// The encoding the file cleaner uses for a chosen name: UTF-8 for no name, for "Automatic" and for
// a name `textEncodingNamed` does not find; otherwise the one it finds.
uint32_t encodingValueFrom(const std::optional<String>& name);

}  // namespace qv
