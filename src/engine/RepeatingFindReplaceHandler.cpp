/*
 * Builds the run-matching pattern afresh on each request from the current find string and count,
 * and leaves matching and replacing to the base class.
 */
#include "engine/RepeatingFindReplaceHandler.h"

#include <cstdio>

#include "helpers/LiteralCharacters.h"

namespace qv {

RepeatingFindReplaceHandler::RepeatingFindReplaceHandler(String find, String replace, int64_t count)
    : RegexFindReplaceHandler(std::move(find), std::move(replace), false, uint64_t{0}),
      occurrences_(count) {}

String RepeatingFindReplaceHandler::regexFindString() const {
  const String find = kq_stringByProcessingLiteralCharacters(findString());
  if (find.empty()) return String();
  char pattern[64];
  // Writing the character as a code keeps "." or "*" from acting as an operator: "." with count 2
  // gives "\x{2e}{2,}".
  std::snprintf(pattern, sizeof pattern, "\\x{%hx}{%lld,}", static_cast<unsigned short>(find[0]),
                static_cast<long long>(occurrences_));
  return fromUtf8(pattern);
}

}  // namespace qv
