#include "engine/CommandMap.h"

namespace qv {

void registerActionFamilies(CommandMap& map) {}

}  // namespace qv
