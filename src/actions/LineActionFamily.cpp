// The line actions' rows of the command map.
#include "actions/ActionFamilies.h"
#include "actions/LineAction.h"
#include "actions/LineSortAction.h"
#include "actions/ProcessLinesAction.h"
#include "engine/CommandMap.h"
#include "engine/QV9Identifier.h"

namespace qv {

void registerLineActions(CommandMap& map) {
  map.add<LineAction>(QV9Identifier::lineAddTo);
  map.add<LineAction>(QV9Identifier::lineRemoveFrom);
  map.add<LineSortAction>(QV9Identifier::lineSort);
  map.add<ProcessLinesAction>(QV9Identifier::ifMatchTextProcessLines);
}

}  // namespace qv
