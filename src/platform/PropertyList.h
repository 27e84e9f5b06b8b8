// Reading and writing property lists: the binary form, the XML form, and (reading only) the old
// text form with braces and parentheses.
//
// What callers may rely on:
//  - The readers never throw and never crash on outside bytes: bad or truncated input, binary
//    object references that loop, and nesting deeper than MaxPropertyListDepth give an error.
//  - Every Value kind round-trips through both writers: negative integers, unsigned integers above
//    INT64_MAX, reals (including infinities), dates, data, strings holding NUL or any UTF-16 unit,
//    UIDs (binary only keeps them as UIDs; XML writes them the platform's way, as a dictionary
//    {"CF$UID": n}), and deep nesting.
//  - A None value cannot be written: the writers store it as an empty string.
//  - Text-form reading yields strings, data, arrays and dictionaries only (that form has nothing
//    else).
// Cost: linear in the input or in the size of the tree. Thread-safe.
#pragma once

#include <string>
#include <string_view>
#include "platform/Result.h"
#include "platform/Value.h"

namespace qv::platform {

enum class PropertyListFormat { Binary, Xml, Text };

inline constexpr int MaxPropertyListDepth = 512;

// Detects the form from the bytes ("bplist00" header, an XML start, otherwise text) and reads it.
// `format`, when given, receives the detected form. A failure's message says what is wrong.
Result<Value> readPropertyList(std::string_view bytes, PropertyListFormat* format = nullptr);

std::string writeBinaryPropertyList(const Value& value);
std::string writeXmlPropertyList(const Value& value);

}  // namespace qv::platform
