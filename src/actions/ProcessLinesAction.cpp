/*
 * Cuts the text into lines, lets the children rewrite one joined group at a time, and rebuilds the
 * text from the lines that come back.
 */
#include "actions/ProcessLinesAction.h"

#include <algorithm>
#include <vector>

#include "engine/QV9ParamKey.h"
#include "helpers/KQAttributedStringUtil.h"

namespace qv {

void ProcessLinesAction::performAction(AttributedString& text) {
  const int64_t count = integerParam(QV9ParamKey::count);
  if (count < 1) return;

  std::vector<AttributedString> lines = kq_mutableLineArray(text);
  std::vector<AttributedString> result;
  result.reserve(lines.size());
  // Capping at the number of lines keeps the step within size_t. With 5 lines and a count of 2,
  // groups start at 0, 2 and 4, the last holding one line.
  const auto groupSize = static_cast<size_t>(std::min<int64_t>(count, static_cast<int64_t>(lines.size())));
  for (size_t first = 0; first < lines.size(); first += groupSize) {
    const size_t end = std::min(lines.size(), first + groupSize);
    std::vector<AttributedString> group(std::make_move_iterator(lines.begin() + first),
                                        std::make_move_iterator(lines.begin() + end));
    AttributedString piece = kq_attributedStringByJoiningArray(group, u"\n");
    performSubActions(piece);
    // Splits again because the children may have added or removed lines.
    for (AttributedString& line : kq_mutableLineArray(piece)) result.push_back(std::move(line));
  }
  text = kq_attributedStringByJoiningArray(result, u"\n");
}

}  // namespace qv
