// The name and uuid of a data list or macro, as the cleaner's list actions refer to it and the
// cleaner editor fills its pop-up lists with it. Both are "" unless given.
#pragma once

#include "platform/String.h"

namespace qv {

struct QVListInfoItem {
  String name;
  String uuid;
};

// An entry of the editor's pop-up lists (data lists, macros); it adds nothing to its base.
struct QVActionListItem : QVListInfoItem {};

}  // namespace qv
