// The wrap, quote and tag actions' rows of the command map.
#include "actions/ActionFamilies.h"
#include "actions/TagTextAction.h"
#include "actions/WrapAction.h"
#include "engine/CommandMap.h"
#include "engine/QV9Identifier.h"

namespace qv {

void registerWrapActions(CommandMap& map) {
  map.add<WrapAction>(QV9Identifier::textWrap);
  map.add<WrapAction>(QV9Identifier::textQuote);
  map.add<TagTextAction>(QV9Identifier::textTag);
}

}  // namespace qv
