// LineSortAction ("line.sort", "#LINE_SORT_ASCENDING", "#LINE_SORT_DESCENDING") sorts the lines of
// the text by the locale's collation, with the options of QVSortOptions read from its parameters on
// every run.
//
// Lines are the text's paragraphs without their breaks; each keeps its attributes, and the result
// holds every line followed by an attribute-free "\n", the last included (an empty text stays empty).
// Lines that compare equal keep their order.
//
// Cost: every line's collation key is made once and its first bytes kept; then n log n comparisons
// of those, with a full comparison only where they tie. No copy of a line unless the options
// rewrite lines (trimming, a pattern).
#pragma once

#include <memory>
#include <vector>

#include "actions/QVSortOptions.h"
#include "engine/UserBaseAction.h"
#include "platform/AttributedString.h"

namespace qv {

class LineSortAction : public UserBaseAction {
 public:
  using UserBaseAction::UserBaseAction;

  // An action whose only parameter is "reversed" = `reversed`.
  static std::shared_ptr<LineSortAction> actionSortReversed(bool reversed);

  void performAction(AttributedString& text) override;

  // Sorts `lines`, ranges of `text`, by the lines' texts.
  static void sortLines(const AttributedString& text, std::vector<Range>& lines, const QVSortOptions& options);
};

}  // namespace qv
