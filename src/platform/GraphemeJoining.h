// GraphemeJoining: how a character joins its neighbours in a grapheme cluster, in the terms a
// rewrite of single characters needs. A character that extends the one before it (a combining or
// spacing mark, a joiner) or is prepended to the one after it makes that neighbour part of a wider
// character.
//
// Cost: a look-up in a small table for the blocks prose puts next to letters (Latin, Greek and
// their marks, general punctuation, CJK punctuation and kana, CJK ideographs, Hangul syllables,
// half- and fullwidth forms); ICU's grapheme cluster property for every other character. The table
// agrees with ICU's property for every character it holds.
//
// Thread-safe.
#pragma once

#include <cstdint>

namespace qv::platform {

enum class GraphemeJoining {
  None,            // joins neither neighbour (it may still be joined by one)
  ExtendsBefore,   // grapheme cluster break Extend, ZWJ or SpacingMark
  PrependsAfter,   // grapheme cluster break Prepend
};

GraphemeJoining graphemeJoining(char32_t code);

}  // namespace qv::platform
