#include "actions/ActionFamilies.h"
#include "actions/TitleCaseAction.h"
#include "engine/CommandMap.h"
#include "engine/QV9Identifier.h"

namespace qv {

// Case conversions have no identifier of their own: only title case is compiled from atoms.
void registerCaseActions(CommandMap& map) { map.add<TitleCaseAction>(QV9Identifier::textTitleCase); }

}  // namespace qv
