#include "actions/LineSortAction.h"

#include <algorithm>
#include <numeric>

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
  std::vector<String> keys;
  keys.reserve(lines.size());
  for (const AttributedString& line : lines) keys.push_back(options.sortKey(line.string()));

  const platform::Collation collation = options.collation();
  std::vector<size_t> order(lines.size());
  std::iota(order.begin(), order.end(), size_t{0});
  std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) {
    if (options.reverseSort()) std::swap(a, b);
    return collation.compare(keys[a], keys[b]) < 0;
  });

  std::vector<AttributedString> sorted;
  sorted.reserve(lines.size());
  for (size_t index : order) sorted.push_back(std::move(lines[index]));
  lines = std::move(sorted);
}

}  // namespace qv
