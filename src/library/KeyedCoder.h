// Strict keyed decoding of records stored as property-list dictionaries (groups, group items,
// shortcuts, the shared group data).
//
// A KeyedDecoder reads the keys of one record. The first missing key, value of the wrong kind or
// value that names no case marks the decoder failed; later reads return empty values and keep
// the first error, so a record decodes whole or not at all. Integers are Value integers only
// (a Bool or a Real is the wrong kind); an unsigned read refuses a negative integer. Record readers
// answer a Result of the record, carrying the decoder's first error when it failed.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "platform/Result.h"
#include "platform/String.h"
#include "platform/Value.h"

namespace qv {

class KeyedDecoder {
 public:
  // Fails at once when `encoded` is not a dictionary. `typeName` names the record in errors.
  KeyedDecoder(const Value& encoded, std::string_view typeName);

  String decodeString(StringView key);
  int64_t decodeInteger(StringView key);
  uint64_t decodeUnsigned(StringView key);
  const Value::Array& decodeArray(StringView key);
  // A nested record, for its own reader; None after a failure.
  const Value& decodeRecord(StringView key);
  // Marks the decoder failed for a value that was read but is not acceptable.
  void dataCorrupted(StringView key, std::string_view why);

  bool failed() const { return error_.has_value(); }
  const Error& error() const { return *error_; }

 private:
  const Value* require(StringView key, std::string_view kind, bool (Value::*is)() const);
  void fail(std::string message);

  const Value::Dictionary* entries_ = nullptr;
  std::string typeName_;
  std::optional<Error> error_;
};

}  // namespace qv
