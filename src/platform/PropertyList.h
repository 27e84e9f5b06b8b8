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

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Result.h"
#include "platform/Value.h"

namespace qv::platform {

enum class PropertyListFormat { Binary, Xml, Text };

inline constexpr int MaxPropertyListDepth = 512;

// Detects the form from the bytes ("bplist00" header, an XML start, otherwise text) and reads it.
// `format`, when given, receives the detected form. A failure's message says what is wrong.
Result<Value> readPropertyList(std::string_view bytes, PropertyListFormat* format = nullptr);

// One object of a binary property list, kept to be read again later instead of being held as a
// tree: the list's bytes (shared, never changed) and where the object lies in them.
class PropertyListObject {
 public:
  PropertyListObject(std::shared_ptr<const std::string> bytes, uint64_t index, int depth)
      : bytes_(std::move(bytes)), index_(index), depth_(depth) {}
  // The object and everything under it, read by the rules it was first read by (its nesting
  // counts from where it stood in the whole list). Cost: a read of that subtree.
  Result<Value> read() const;

 private:
  std::shared_ptr<const std::string> bytes_;
  uint64_t index_;
  int depth_;
};

// Hands the entries of one large dictionary over one at a time instead of keeping them in the tree.
struct StreamedDictionary {
  // Keys from the top dictionary down to the dictionary whose entries are handed over.
  std::vector<StringView> path;
  // Called once per entry, in key order (a repeated key: its last value only). From the binary
  // form the entry's own object comes too, to be read again later; from the others, none.
  std::function<void(String key, Value value, std::optional<PropertyListObject> object)> entry;
};

// Reads like readPropertyList, except that the dictionary at `streamed.path`, when every one of its
// values is a dictionary, is left empty in the result and its entries go to `streamed.entry`; any
// other value there stays in the result as read. The binary form reads each entry only when it is
// handed over, so a file of many entries never stands in memory whole; the other forms are read
// whole first. On an error `entry` may have been called for some entries: what it got is void.
Result<Value> readPropertyList(std::shared_ptr<const std::string> bytes,
                               const StreamedDictionary& streamed);

std::string writeBinaryPropertyList(const Value& value);
std::string writeXmlPropertyList(const Value& value);

}  // namespace qv::platform
