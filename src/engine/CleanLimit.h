// CleanLimit bounds the length a text may grow to during a clean, so that a cleaner whose actions
// keep growing the text (a repeat around a replacement that doubles it) stops early instead of
// exhausting memory.
//
// The bound: max(64 Mi, 16 × the length the outermost clean was given) UTF-16 units, never more
// than 2^31. Containers check it after each child; a text past it throws TextTooLarge, which only
// the outermost clean catches (CleanEntry.h). Outside a clean the bound is the 2^31 ceiling.
//
// Main thread only: the bound of the clean in progress is a single unlocked value.
#pragma once

#include <cstdint>
#include <stdexcept>

#include "platform/AttributedString.h"

namespace qv {

class TextTooLarge : public std::length_error {
 public:
  explicit TextTooLarge(int64_t limit);
  int64_t limit() const { return limit_; }

 private:
  int64_t limit_;
};

class CleanLimit {
 public:
  static constexpr int64_t MinimumLength = int64_t{64} << 20;
  static constexpr int64_t GrowthFactor = 16;
  static constexpr int64_t MaximumLength = int64_t{1} << 31;

  // The bound for a clean given a text of `length` units.
  static int64_t forInput(int64_t length);
  // The bound of the clean in progress.
  static int64_t current();
  // Throws TextTooLarge when `text` is longer than current(). Cost: a comparison.
  static void check(const AttributedString& text);

  // Open for the life of one clean; the outermost one sets the bound from its text's length.
  class Scope {
   public:
    explicit Scope(int64_t inputLength);
    ~Scope();
    Scope(const Scope&) = delete;
    Scope& operator=(const Scope&) = delete;

    bool isOutermost() const { return outermost_; }

   private:
    bool outermost_;
  };
};

}  // namespace qv
