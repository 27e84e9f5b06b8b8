// Case mapping and normalisation of UTF-16 text, on ICU.
//
// `locale` is an ICU locale identifier ("tr", "de_CH", "en-US"); empty means the root locale, whose
// mappings depend on no language. Mappings may change the length ("ß" upper-cases to "SS"). Lone
// surrogates pass through unchanged. Thread-safe.
#pragma once

#include <string_view>

#include "platform/String.h"

namespace qv::platform {

String uppercase(StringView text, std::string_view locale = {});
String lowercase(StringView text, std::string_view locale = {});
// The first letter of each word in title case, every other letter in lower case ("hello wORLD" gives
// "Hello World", "don't" gives "Don't"). Words are those of the Unicode word rules, so "o'neil" and
// "foo.bar" are one word each; a word that starts with a digit gets no capital ("3rd" stays "3rd").
String capitalized(StringView text, std::string_view locale = {});

enum class NormalizationForm { NFC, NFD, NFKC, NFKD };
String normalized(StringView text, NormalizationForm form);
// True when `normalized(text, form)` would give `text` back. Cost: a quick check of the text, which
// settles most texts (all of ASCII) without normalising anything.
bool isNormalized(StringView text, NormalizationForm form);

}  // namespace qv::platform
