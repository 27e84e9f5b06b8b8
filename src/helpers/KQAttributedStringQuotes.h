// kq_smartenQuotes: straight quotes become typographic ones, the way the platform's quote
// substitution chooses them. Our stand-in for that substitution follows its usual rule: a quote
// opens at the start of the text and after white space, an opening bracket, a dash or another
// opening quote, and closes everywhere else, so an apostrophe inside a word becomes U+2019.
// U+0022 becomes U+201C or U+201D, U+0027 U+2018 or U+2019.
//
// Each quote is replaced by one character with its own attributes. Cost: linear. Thread-safe for
// distinct texts.
#pragma once

#include "platform/AttributedString.h"

namespace qv {

// The smartened form of `text`, unit for unit (the result has the same length).
String kq_smartenedQuotes(StringView text);

void kq_smartenQuotes(AttributedString& text);

}  // namespace qv
