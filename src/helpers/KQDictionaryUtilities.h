// Typed reads and writes of property-list dictionaries, the way actions read their parameters.
//
// A value is present when the dictionary holds anything under the key. Numeric and bool readers
// convert numbers, bools and numeric text leniently (text is read from its start: "12abc" is 12);
// a present value of any other kind (an array, data, a date...) reads as the default, like an
// absent one. The string readers answer only strings: any other kind gives the default.
// Nothing here fails on stored data. Thread-safe for distinct dictionaries.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "platform/Value.h"

namespace qv {

using Dictionary = Value::Dictionary;

int64_t integerForKey(const Dictionary& dictionary, StringView key, int64_t defaultValue);
float floatForKey(const Dictionary& dictionary, StringView key, float defaultValue);
double doubleForKey(const Dictionary& dictionary, StringView key, double defaultValue);
bool boolForKey(const Dictionary& dictionary, StringView key, bool defaultValue);
String stringForKey(const Dictionary& dictionary, StringView key, const String& defaultValue);

// The same with 0, 0.0, NO or the empty string as the default. A negative number reads as 0 for
// the unsigned reader.
uint64_t unsignedIntegerForKey(const Dictionary& dictionary, StringView key);
int64_t integerForKey(const Dictionary& dictionary, StringView key);
float floatForKey(const Dictionary& dictionary, StringView key);
double doubleForKey(const Dictionary& dictionary, StringView key);
bool boolForKey(const Dictionary& dictionary, StringView key);
String stringForKey(const Dictionary& dictionary, StringView key);

bool containsKey(const Dictionary& dictionary, StringView key);
// The entries whose keys are in `keys`; keys without a value are skipped.
Dictionary dictionaryWithKeyArray(const Dictionary& dictionary, const std::vector<String>& keys);

// The property list in `data` (binary, XML or text form; of any kind). No data gives an empty
// dictionary; data that does not parse gives nothing and logs "+ dictionaryFromData Error: ...".
std::optional<Value> kq_dictionaryWithData(const Data* data);

// Writers: a number (or bool) value under the key.
void setUnsignedInteger(Dictionary& dictionary, uint64_t value, StringView key);
void setInteger(Dictionary& dictionary, int64_t value, StringView key);
void setFloat(Dictionary& dictionary, float value, StringView key);
void setDouble(Dictionary& dictionary, double value, StringView key);
void setBool(Dictionary& dictionary, bool value, StringView key);
// The string, or the empty string when there is none.
void setString(Dictionary& dictionary, const String* value, StringView key);

}  // namespace qv
