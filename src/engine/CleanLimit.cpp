/*
 * One shared depth and limit serve all open cleans: the first `Scope` sets the limit, nested ones
 * inherit it, and the last to close resets it.
 */
#include "engine/CleanLimit.h"

#include <algorithm>
#include <string>

namespace qv {

namespace {

struct OpenCleans {
  int depth = 0;
  int64_t limit = CleanLimit::MaximumLength;
};

OpenCleans& openCleans() {
  static OpenCleans cleans;
  return cleans;
}

}  // namespace

TextTooLarge::TextTooLarge(int64_t limit)
    : std::length_error("the text grew past " + std::to_string(limit) + " units"), limit_(limit) {}

int64_t CleanLimit::forInput(int64_t length) {
  // Compared before multiplying, so no length overflows.
  if (length >= MaximumLength / GrowthFactor) return MaximumLength;
  // An input of 1 Mi units gives 16 Mi, raised to 64 Mi; 10 Mi gives 160 Mi. A negative length
  // counts as 0.
  return std::max(MinimumLength, GrowthFactor * std::max<int64_t>(length, 0));
}

int64_t CleanLimit::current() { return openCleans().limit; }

void CleanLimit::check(const AttributedString& text) {
  if (text.length() > current()) throw TextTooLarge(current());
}

// `outermost_` is decided before the depth is raised.
CleanLimit::Scope::Scope(int64_t inputLength) : outermost_(openCleans().depth == 0) {
  if (outermost_) openCleans().limit = forInput(inputLength);
  ++openCleans().depth;
}

CleanLimit::Scope::~Scope() {
  if (--openCleans().depth == 0) openCleans().limit = MaximumLength;
}

}  // namespace qv
