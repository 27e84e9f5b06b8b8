// The line, style, date and other cleaners.
#include "actions/LineAction.h"
#include "actions/LineSortAction.h"
#include "actions/RemoveDuplicateLinesAction.h"
#include "library/BaseCleaners.h"
#include "library/BaseCleanersRows.h"

namespace qv {

using rows::literal;
using rows::regex;

void BaseCleaners::addLineCleaners() {
  add(LineSortAction::actionSortReversed(false), u"#LINE_SORT_ASCENDING");
  add(LineSortAction::actionSortReversed(true), u"#LINE_SORT_DESCENDING");
  add(LineAction::actionWithIdentifier(u"LINE_REVERSE"), u"#LINE_REVERSE");
  add(LineAction::actionWithIdentifier(u"LINE_RANDOMIZE"), u"#LINE_RANDOMIZE");
  add(std::make_shared<RemoveDuplicateLinesAction>(), u"#REMOVE_DUPLICATE_LINES");
  add(regex(uR"((?m)^\s*\d+\s+(.*)$)", u"$1"), u"#REMOVE_LINENUMBERS");
}

void BaseCleaners::addStyleCleaners() {}

void BaseCleaners::addDateCleaners() {}

void BaseCleaners::addMiscCleaners() {
  add(literal(u"@", u"(AT)"), u"#REPLACE_AT_SIGN");
}

}  // namespace qv
