// Case mapping and normalisation of UTF-16 text, on ICU.
//
// `locale` is an ICU locale identifier ("tr", "de_CH", "en-US"); empty means the root locale, whose
// mappings depend on no language. Mappings may change the length ("ß" upper-cases to "SS"). Lone
// surrogates pass through unchanged. Thread-safe.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/String.h"

namespace qv::platform {

String uppercase(StringView text, std::string_view locale = {});
String lowercase(StringView text, std::string_view locale = {});
// The first letter of each word in title case, every other letter in lower case ("hello wORLD" gives
// "Hello World", "don't" gives "Don't"). Words are those of the Unicode word rules, so "o'neil" and
// "foo.bar" are one word each; a word that starts with a digit gets no capital ("3rd" stays "3rd").
String capitalized(StringView text, std::string_view locale = {});

// Where each unit of `mapped` comes from in `source`, when `mapped` is `source` with some of its
// characters case-mapped (by the mappings above, with `locale`): origins[i] is the index in `source`
// of the first unit of the character that unit i was made from, so a rewrite can give every unit the
// attributes of its own character ("ß" upper-cased to "SS": both units come from the "ß"). A character
// mapped by its context (a final sigma) is matched to the one character of `mapped` in its place.
// REQUIRES: `source` is not empty when `mapped` is not. Cost: linear; characters whose mapping
// changes the length are looked up one by one.
std::vector<int64_t> caseMappingOrigins(StringView source, StringView mapped, std::string_view locale = {});

enum class NormalizationForm { NFC, NFD, NFKC, NFKD };
String normalized(StringView text, NormalizationForm form);
// Whether normalized(text, form) would give `text` itself. Cost: one quick scan of the text, with an
// exact check only around the characters the quick check cannot decide; no copy.
bool isNormalized(StringView text, NormalizationForm form);

}  // namespace qv::platform
