#include "actions/LineSortAction.h"

#include <algorithm>
#include <numeric>
#include <string>

#include "engine/QV9ParamKey.h"
#include "helpers/KQAttributedStringUtil.h"

namespace qv {

std::shared_ptr<LineSortAction> LineSortAction::actionSortReversed(bool reversed) {
  return std::make_shared<LineSortAction>(Parameters{{String(QV9ParamKey::reversed), Value(reversed)}});
}

void LineSortAction::performAction(AttributedString& text) {
  std::vector<AttributedString> lines = kq_mutableLineArray(text);
  sortLines(lines, QVSortOptions(params()));
  text = kq_attributedStringByJoiningArray(lines, u"\n");
}

void LineSortAction::sortLines(std::vector<AttributedString>& lines, const QVSortOptions& options) {
  // Collation keys made once per line: comparing them is a byte comparison.
  const platform::Collation collation = options.collation();
  std::vector<std::string> keys;
  keys.reserve(lines.size());
  for (const AttributedString& line : lines) {
    keys.push_back(collation.sortKey(options.sortKey(line.string())));
  }

  std::vector<size_t> order(lines.size());
  std::iota(order.begin(), order.end(), size_t{0});
  std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) {
    if (options.reverseSort()) std::swap(a, b);
    return keys[a] < keys[b];
  });

  std::vector<AttributedString> sorted;
  sorted.reserve(lines.size());
  for (size_t index : order) sorted.push_back(std::move(lines[index]));
  lines = std::move(sorted);
}

}  // namespace qv
