// RepeatingFindReplaceHandler replaces every run of at least `occurrences` copies of one character.
//
// The character is the first UTF-16 unit of the find string after its literal escapes; the pattern
// is built from it on every request as "\x{c}{n,}" (c in lower-case hexadecimal), so find "-" and
// count 3 replace "---" and longer runs. An empty find string finds nothing; a negative count gives
// a pattern that does not compile, which finds nothing. Matching is case-sensitive; the replacement
// is a template like that of any regular-expression handler.
#pragma once

#include <cstdint>

#include "engine/RegexFindReplaceHandler.h"

namespace qv {

class RepeatingFindReplaceHandler : public RegexFindReplaceHandler {
 public:
  RepeatingFindReplaceHandler(String find, String replace, int64_t count);

  String regexFindString() const override;

  int64_t occurrences() const { return occurrences_; }
  void setOccurrences(int64_t occurrences) { occurrences_ = occurrences; }

 private:
  int64_t occurrences_;
};

}  // namespace qv
