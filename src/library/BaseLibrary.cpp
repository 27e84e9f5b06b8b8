/*
 * Serves the built-in groups from two sources: the "##Library" group is built anew from the
 * cleaner table on each call, while the others were made once with this object.
 */
#include "library/BaseLibrary.h"

namespace qv {

// REQUIRES: `cleaners` is not null, since the methods dereference it without a check.
BaseLibrary::BaseLibrary(std::shared_ptr<const BuiltinCleanerTable> cleaners)
    : baseCleaners_(std::move(cleaners)) {}

GroupPtr BaseLibrary::builtinCleanerList() {
  return std::make_shared<Group>(libraryGroup(*baseCleaners_));
}

std::vector<GroupPtr> BaseLibrary::builtinGroupsExceptLibrary() {
  return baseGroups_.itemsExceptLibrary();
}

}  // namespace qv
