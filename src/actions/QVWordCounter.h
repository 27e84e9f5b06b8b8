// The one-line summary of a text count that the editor and the statistics notification show.
#pragma once

#include "platform/String.h"
#include "platform/Value.h"

namespace qv {

class QVWordCounter {
 public:
  // `counts` holds integers under "word", "paragraph", "character" and "nospaceschar" (missing or
  // not a number: 0) and optionally the Boolean "forSelection". Answers the localized
  // "Paragraphs: %@   Words: %@   Characters: %@ ( %@ )   %@" with the paragraph, word, character and
  // non-space counts in the current locale's decimal style and last the localized "[Selection]"
  // when "forSelection" is true, else nothing.
  static String stringFromCountDictionary(const Value& counts);
};

}  // namespace qv
