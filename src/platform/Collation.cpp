/*
 * Orders texts through an ICU collator set up once from the options, and falls back to plain
 * code-unit order when that collator is null. The same fallback is written into comparing, full
 * keys and key prefixes, so the three agree with each other in either mode. Comparing and key
 * making only read the collator, while copying clones it, so two objects never share one.
 */
#include "platform/Collation.h"

#include <unicode/ucol.h>
#include <unicode/uiter.h>

#include <algorithm>
#include <limits>

namespace qv::platform {
namespace {

// ICU lengths are 32-bit; longer texts are compared by their first 2^31 - 1 units.
int32_t lengthOf(StringView text) {
  return static_cast<int32_t>(std::min<size_t>(text.size(), std::numeric_limits<int32_t>::max()));
}

// An empty view may hold a null data pointer; ICU gets a real address instead, paired with length
// 0.
const UChar* unitsOf(StringView text) {
  static const UChar empty[1] = {0};
  return text.empty() ? empty : reinterpret_cast<const UChar*>(text.data());
}

UCollator* openCollator(const CollationOptions& options) {
  UErrorCode status = U_ZERO_ERROR;
  UCollator* collator = ucol_open(options.locale.empty() ? "" : options.locale.c_str(), &status);
  if (U_FAILURE(status)) {
    // ICU calls do nothing when handed a status that already failed, so it is reset before the
    // root order is tried. A null result after that is what switches the object to code-unit
    // order.
    ucol_close(collator);
    status = U_ZERO_ERROR;
    collator = ucol_open("", &status);
  }
  if (collator == nullptr) return nullptr;
  // Primary: base letters; secondary: accents; tertiary: case. Ignoring accents but not case keeps
  // the case distinction through the separate case level.
  if (options.diacriticInsensitive) {
    // With accents ignored and case kept, "e" equals "é" but differs from "E".
    ucol_setStrength(collator, UCOL_PRIMARY);
    if (!options.caseInsensitive) ucol_setAttribute(collator, UCOL_CASE_LEVEL, UCOL_ON, &status);
  } else {
    ucol_setStrength(collator, options.caseInsensitive ? UCOL_SECONDARY : UCOL_TERTIARY);
  }
  if (options.numeric) ucol_setAttribute(collator, UCOL_NUMERIC_COLLATION, UCOL_ON, &status);
  return collator;
}

// A null source gives a null copy, so a copy of a collation in fallback order stays in fallback
// order.
UCollator* cloneCollator(const UCollator* collator) {
  if (collator == nullptr) return nullptr;
  UErrorCode status = U_ZERO_ERROR;
  UCollator* copy = ucol_clone(collator, &status);
  if (U_FAILURE(status)) {
    ucol_close(copy);
    return nullptr;
  }
  return copy;
}

}  // namespace

void Collation::Closer::operator()(UCollator* collator) const { ucol_close(collator); }

Collation::Collation(const CollationOptions& options) : collator_(openCollator(options)) {}

Collation::Collation(const Collation& other) : collator_(cloneCollator(other.collator_.get())) {}

Collation& Collation::operator=(const Collation& other) {
  // The clone is made before reset closes the old collator.
  if (this != &other) collator_.reset(cloneCollator(other.collator_.get()));
  return *this;
}

Collation::~Collation() = default;

int Collation::compare(StringView a, StringView b) const {
  if (collator_ == nullptr) return a.compare(b) < 0 ? -1 : (a == b ? 0 : 1);
  UCollationResult result = ucol_strcoll(collator_.get(), unitsOf(a), lengthOf(a), unitsOf(b), lengthOf(b));
  return result == UCOL_LESS ? -1 : (result == UCOL_EQUAL ? 0 : 1);
}

std::string Collation::sortKey(StringView text) const {
  std::string key;
  if (collator_ == nullptr) {
    // Big-endian code units: byte order is the code-unit order that compare falls back to.
    key.reserve(text.size() * 2);
    for (char16_t unit : text) {
      key.push_back(static_cast<char>(unit >> 8));
      key.push_back(static_cast<char>(unit & 0xFF));
    }
    return key;
  }
  // A first guess that usually avoids a second pass: 10 units get 46 bytes. The cap keeps the
  // capacity within ICU's 32-bit length.
  key.resize(std::min<size_t>(text.size() * 3 + 16, std::numeric_limits<int32_t>::max()));
  for (;;) {
    const auto capacity = static_cast<int32_t>(key.size());
    const int32_t needed = ucol_getSortKey(collator_.get(), unitsOf(text), lengthOf(text),
                                           reinterpret_cast<uint8_t*>(key.data()), capacity);
    // ICU answers the full length needed, closing 0 included, even when the buffer was too small;
    // the next round then has exactly that much. An answer of 0 means failure and gives an empty
    // key.
    if (needed <= capacity) {
      key.resize(needed > 0 ? static_cast<size_t>(needed) - 1 : 0);  // without the closing 0
      return key;
    }
    key.resize(static_cast<size_t>(needed));
  }
}

size_t Collation::sortKeyPrefix(StringView text, uint8_t* bytes, size_t size) const {
  if (collator_ == nullptr) {
    // The big-endian code units of sortKey.
    size_t count = 0;
    for (size_t i = 0; i < text.size() && count < size; ++i) {
      bytes[count++] = static_cast<uint8_t>(text[i] >> 8);
      // An odd size cuts the last unit in half: "AB" with size 3 gives 00 41 00.
      if (count < size) bytes[count++] = static_cast<uint8_t>(text[i] & 0xFF);
    }
    return count;
  }
  UCharIterator iterator;
  uiter_setString(&iterator, unitsOf(text), lengthOf(text));
  // A zeroed state starts at the beginning of the key. It is dropped after this one call, so each
  // call starts over.
  uint32_t state[2] = {0, 0};
  UErrorCode status = U_ZERO_ERROR;
  const int32_t count = ucol_nextSortKeyPart(collator_.get(), &iterator, state, bytes,
                                             static_cast<int32_t>(std::min<size_t>(size, std::numeric_limits<int32_t>::max())), &status);
  return U_FAILURE(status) ? 0 : static_cast<size_t>(count);
}

}  // namespace qv::platform
