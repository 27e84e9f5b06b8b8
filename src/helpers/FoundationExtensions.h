// Extensions of the value types: the hex text of a string and back, a file holding a property list,
// zipping a file, a folder or bytes, index sets from integers, dictionary equality and untyped
// dictionary values. No state. Thread-safe.
#pragma once

#include <any>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <system_error>
#include <vector>

#include "platform/String.h"
#include "platform/Value.h"

namespace qv {

// The UTF-8 bytes as lower-case hex digit pairs ("é" gives "c3a9"); empty for a text with a lone
// surrogate (it has no UTF-8 form).
String hexEncoded(StringView text);
// The steps of hexEncoded, for a caller that lets the text go before the digits are made, so that
// the text and the digits never exist at once. utf8Length: the length of the UTF-8 form, none for
// a text with a lone surrogate (it has no UTF-8 form). writeUtf8: writes that form, utf8Length(text)
// bytes, to `out`; requires a text with a UTF-8 form. hexDigitsOfUtf8: the digits of `length`
// bytes that `writeBytes` writes to the pointer it is given (it may let their text go after); one
// allocation of the digits' size, whose pages the bytes and then their digits fill.
std::optional<size_t> utf8Length(StringView text);
void writeUtf8(StringView text, unsigned char* out);
String hexDigitsOfUtf8(size_t length, const std::function<void(unsigned char* bytes)>& writeBytes);
// Reads hex digits left to right, two at a time where two follow each other, one otherwise, and
// skips every other character; the bytes decoded as UTF-8. No bytes, or bytes that are not UTF-8,
// give the empty string.
String hexDecoded(StringView text);

// A regular file's contents with its preferred name.
struct FileWrapper {
  Data regularFileContents;
  String preferredFilename;

  // The dictionary as a binary property list.
  FileWrapper(const Value::Dictionary& propertyList, const String& filename);
};

// Zips a file or folder into `destination` (default: the source with ".zip" appended). The archive
// holds one folder: the source folder itself, or for a file a folder holding the file. Answers the
// destination, or nothing with `error` set.
std::optional<std::filesystem::path> zipped(const std::filesystem::path& source,
                                            const std::optional<std::filesystem::path>& destination,
                                            std::error_code& error);
// The bytes of a zip archive holding `bytes` as a file; nothing with `error` set.
std::optional<Data> zipped(const Data& bytes, std::error_code& error);

std::set<int64_t> makeIndexSet(const std::vector<int64_t>& integers);

bool isEqualToDictionary(const Value::Dictionary& dictionary, const Value::Dictionary& other);

// The same entries with each value held untyped, unconverted.
template <typename JSONValue>
std::map<String, std::any> anyValues(const std::map<String, JSONValue>& dictionary) {
  std::map<String, std::any> values;
  for (const auto& [key, value] : dictionary) values.emplace(key, std::any(value));
  return values;
}

}  // namespace qv
