// The result modifiers of a conditional action: which of the found ranges its children act on.
// Stored as the dictionary under the atom parameter "result_modifier_options" with the keys
// "result_modifier_invert", "result_modifier_skip", "result_modifier_limit" and
// "result_modifier_direction".
//
// Reading is lenient: a missing key, or a value that is neither a number nor a Bool, reads as
// false or 0. The dictionary form always holds all four keys.
#pragma once

#include <cstdint>

#include "platform/Value.h"

namespace qv {

// How a conditional counts its matches.
enum class QVResultsModifierDirectionType : int64_t {
  FromBeginning = 0,
  FromEnd = 1,
};

struct QVMatchModifierOptions {
  // Act on the text between the matches instead of the matches.
  bool invertMatch = false;
  // Leading matches to leave out.
  int64_t skipMatches = 0;
  // Matches to act on at most; 0 means no limit.
  int64_t limitMatches = 0;
  // A QVResultsModifierDirectionType raw value; only FromEnd (1) counts from the last match.
  int64_t direction = 0;

  QVMatchModifierOptions() = default;
  explicit QVMatchModifierOptions(const Value::Dictionary& dictionary) { updateWith(dictionary); }

  // Every field from `dictionary`; a missing or unreadable key gives false or 0.
  void updateWith(const Value::Dictionary& dictionary);
  Value::Dictionary dictionary() const;

  friend bool operator==(const QVMatchModifierOptions&, const QVMatchModifierOptions&) = default;
};

}  // namespace qv
