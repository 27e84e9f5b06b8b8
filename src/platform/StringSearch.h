// StringSearch: literal (non-pattern) search in UTF-16 text, with the options of the platform's string
// search.
//
// By default the comparison is canonical: a precomposed letter matches its decomposed form (needle
// "é" U+00E9 finds "e" + U+0301, and the range covers both units), and a match never starts or ends
// inside a character with its combining marks. Ranges are always in the ORIGINAL text.
//  - caseInsensitive: full Unicode case folding ("ß", "ẞ" and "ss" match; "I" matches "i", while
//    dotless "ı" and dotted "İ" stay distinct letters: no locale-specific folding).
//  - diacriticInsensitive: combining marks are ignored on both sides ("e" finds "é").
//  - literal: code units are compared as they are, with no canonical equivalence; with
//    caseInsensitive, each character is compared by its case folding.
//  - backwards: the last occurrence in the range instead of the first.
//  - anchored: only an occurrence that starts at the range's start (ends at its end when backwards).
// An empty needle (or one that is empty once its marks are ignored) finds nothing.
//
// Cost: the literal, case-sensitive search, and the canonical one for most ASCII needles, is a
// Boyer-Moore-Horspool scan of the text (a plain vector scan for a needle of one unit). The other forms
// transform the text piece by piece, growing the pieces geometrically, so a search costs time in
// proportion to the distance it covers and memory bounded by the largest piece (64 K units). A search
// object prepares the needle once; reuse it for many searches of one needle.
//
// Thread-safe for concurrent searches on one const StringSearch.
#pragma once

#include <array>
#include <cstdint>
#include <functional>

#include "platform/String.h"

namespace qv::platform {

struct SearchOptions {
  bool caseInsensitive = false;
  bool backwards = false;
  bool anchored = false;
  bool literal = false;
  bool diacriticInsensitive = false;
};

class StringSearch {
 public:
  explicit StringSearch(StringView needle, SearchOptions options = {});

  // The first (last, when backwards) occurrence inside `searchRange`, or NotFoundRange. `searchRange`
  // is clipped to the text.
  Range find(StringView haystack, Range searchRange) const;
  Range find(StringView haystack) const { return find(haystack, Range{0, int64_t(haystack.size())}); }

  // Calls `fn` for each occurrence inside `searchRange` from the start, not overlapping (each search
  // goes on at the end of the previous occurrence), until `fn` answers false. Linear in the text.
  // `backwards` and `anchored` are ignored. Once `fn` has seen an occurrence, the search reads no
  // unit before that occurrence's end, so `fn` may overwrite the text up to there.
  void forEach(StringView haystack, Range searchRange, const std::function<bool(Range)>& fn) const;

  // One-off search.
  static Range find(StringView haystack, StringView needle, Range searchRange, SearchOptions options = {});

  // The needle as the search compares it (case-folded and decomposed where the options ask): two
  // occurrences in a text can overlap only where two occurrences of this key can.
  const String& key() const { return key_; }

  // Whether the search compares the needle's units as they are (literal and case-sensitive, or a
  // canonical search the needle's units decide): every occurrence then holds exactly key()'s units.
  bool comparesUnits() const { return exactUnits() || asciiCanonical_; }
  // For a search that comparesUnits(): whether key()'s units lying in `text` up to `end` are an
  // occurrence. A canonical search rejects those that a combining mark follows.
  bool acceptsOccurrenceEndingAt(StringView text, int64_t end) const {
    return !asciiCanonical_ || end >= static_cast<int64_t>(text.size()) || text[end] < 0x300 ||
           endsSegmentAt(text, end);
  }

 private:
  bool exactUnits() const { return options_.literal && !options_.caseInsensitive; }
  // Whether a segment (a character with its marks) may end at `end`.
  static bool endsSegmentAt(StringView text, int64_t end);

  String key_;  // the needle as it is compared: transformed unless exactUnits()
  SearchOptions options_;
  bool asciiCanonical_ = false;  // canonical search that can compare units (see matchesByUnits)
  std::array<uint32_t, 256> forwardShift_{};   // Horspool shifts by the low byte of a unit
  std::array<uint32_t, 256> backwardShift_{};  // the same for scanning from the end

  friend class StringSearchScanner;
};

}  // namespace qv::platform
