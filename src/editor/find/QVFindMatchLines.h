// The line context the find pane shows for each match: the text of the line (or lines) a match
// lies in, shortened before a match far into its line, with the match's place in it to underline.
#pragma once

#include <vector>

#include "platform/String.h"

namespace qv::editor {

struct QVFindMatchLine {
  // From the start of the line where the match begins to the end of the contents (line break
  // excluded) of the line where it ends.
  Range lineRange;
  // The line's text as shown: a match starting 41 or more units into its line keeps only ten units
  // before it, after "..."; leading white space reads as U+2026 and one space.
  String text;
  // Where the match lies in `text`, cut to it: a match of a line break alone covers the line's last
  // character; length 0 for an empty line.
  Range underline;
  friend bool operator==(const QVFindMatchLine&, const QVFindMatchLine&) = default;
};

// One entry per match, in the order given. Lines end at "\n", "\r", U+0085, U+2028 and U+2029.
// REQUIRES: every match lies within `text`. Cost: linear in the lines shown.
std::vector<QVFindMatchLine> calculateLinesForMatches(StringView text, const std::vector<Range>& matches);

}  // namespace qv::editor
