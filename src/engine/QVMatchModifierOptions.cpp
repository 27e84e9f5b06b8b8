/*
 * Converts the modifiers to and from their stored dictionary; both directions must use the same
 * keys, or a field is lost in storage.
 */
#include "engine/QVMatchModifierOptions.h"

#include "engine/QV9ParamKey.h"
#include "engine/StoredNumber.h"

namespace qv {

namespace {

// Points into the dictionary, so the result is valid only while that entry exists.
const Value* entry(const Value::Dictionary& dictionary, StringView key) {
  auto found = dictionary.find(key);
  return found == dictionary.end() ? nullptr : &found->second;
}

}  // namespace

// Replaces rather than merges: with limitMatches at 5, a dictionary holding just a skip of 2
// leaves skip 2 and limit 0.
void QVMatchModifierOptions::updateWith(const Value::Dictionary& dictionary) {
  invertMatch = storedBool(entry(dictionary, QV9ParamKey::resultModifierInvert), false);
  skipMatches = storedInteger(entry(dictionary, QV9ParamKey::resultModifierSkip), 0);
  limitMatches = storedInteger(entry(dictionary, QV9ParamKey::resultModifierLimit), 0);
  direction = storedInteger(entry(dictionary, QV9ParamKey::resultModifierDirection), 0);
}

Value::Dictionary QVMatchModifierOptions::dictionary() const {
  return {
      {String(QV9ParamKey::resultModifierInvert), Value(invertMatch)},
      {String(QV9ParamKey::resultModifierSkip), Value(skipMatches)},
      {String(QV9ParamKey::resultModifierLimit), Value(limitMatches)},
      {String(QV9ParamKey::resultModifierDirection), Value(direction)},
  };
}

}  // namespace qv
