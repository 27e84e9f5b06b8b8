// Text breaks: words, sentences, lines, paragraphs and grapheme clusters of UTF-16 text, on ICU's
// break iterators (root locale rules, with ICU's dictionaries for Chinese, Japanese, Thai and the like).
//
// Ranges are UTF-16 units of the text passed in. No unit ever splits a grapheme cluster (a letter with
// its combining marks, a surrogate pair, an emoji sequence, "\r\n").
//
// Thread-safe: each thread keeps its own iterators, opened on first use and reused afterwards, so a
// call costs no more than the text it inspects. Texts are limited to 2^31 - 1 units (ICU's positions);
// longer ones are seen only up to that length.
#pragma once

#include <cstdint>
#include <functional>

#include "platform/String.h"

namespace qv::platform {

// The range a double click at `index` selects, the way the editor selects words:
//  - in a word (letters, digits, marks, with the joiners the word rules keep inside: "don't", "3.14",
//    "e-mail" is two words), that word;
//  - at a blank or tab, the whole run of horizontal white space;
//  - at any other character (punctuation, a symbol, a line break; "\r\n" counts as one), that
//    character alone;
//  - in Chinese or Japanese text, the dictionary word.
// An index at or past the end answers the unit before the end (the last character's word); an empty
// text answers (0, 0). A negative index is taken as 0.
Range wordRangeAt(StringView text, int64_t index);

enum class TextUnit {
  GraphemeCluster,  // user-perceived characters
  Word,             // words only: runs of spaces and punctuation between them are skipped
  Sentence,         // sentences, each with its trailing white space
  Line,             // lines, split at every line terminator (LF, CR, CRLF, NEL, U+2028, U+2029)
  Paragraph,        // paragraphs, split only at paragraph terminators (LF, CR, CRLF, NEL, U+2029)
};

// Calls `fn` for each unit that lies in `range`, in order, until it answers false. `unit` is the
// unit's range; `enclosing` adds what separates it from the next unit (for lines and paragraphs the
// terminator, for words the white space and punctuation up to the next word; for the other kinds it is
// `unit`). Units at the ends of `range` are cut to it. `range` is clipped to the text.
void enumerateUnits(StringView text, Range range, TextUnit kind,
                    const std::function<bool(Range unit, Range enclosing)>& fn);

// Calls `fn` for each grapheme cluster of `range`, from the first to the last, until it answers
// false; the clusters are those enumerateUnits gives for the same range, found at the cost of
// enumerateGraphemeClustersBackward below (runs of ASCII are scanned eight units at a time).
void enumerateGraphemeClusters(StringView text, Range range, const std::function<bool(Range cluster)>& fn);
// The number of grapheme clusters in `range` (clipped to the text).
int64_t graphemeClusterCount(StringView text, Range range);
// Where `count` grapheme clusters starting at `from` end: the text's length when fewer follow,
// `from` itself for a count of 0 or less. Where `count` clusters ending at `to` start: 0 when fewer
// precede, `to` itself for a count of 0 or less. So a cut there never splits a surrogate pair, a
// letter from its marks or an emoji sequence. Cost: linear in the units passed over.
// REQUIRES: `from` and `to` lie in the text and are cluster boundaries.
int64_t positionAfterGraphemeClusters(StringView text, int64_t from, int64_t count);
int64_t positionBeforeGraphemeClusters(StringView text, int64_t to, int64_t count);

// Calls `fn` for each grapheme cluster of `range`, from the last to the first, until it answers
// false; the clusters are those enumerateUnits gives for the same range. Cost: a run of ASCII is
// taken in one scan; a plain character (a letter, an ideograph, a punctuation mark, a Hangul
// syllable) between plain neighbours is a cluster of its own and needs no break iterator; only the
// stretches around marks, joiners, jamo, flags and the like go through one, and only one stretch's
// clusters are held at a time.
void enumerateGraphemeClustersBackward(StringView text, Range range, const std::function<bool(Range cluster)>& fn);
// Puts the grapheme clusters of [begin, end) in reverse order where they lie, each cluster's units in
// their own order: the clusters enumerateGraphemeClustersBackward gives. Cost: two passes over the
// units (runs of ASCII are scanned eight units at a time, and only stretches around marks, joiners
// and the like go through a break iterator); no second text. Unlike the enumerations, a text past
// ICU's length limit is reversed whole.
void reverseGraphemeClusters(char16_t* begin, char16_t* end);

}  // namespace qv::platform
