// BaseLibrary is the built-in library: the twelve built-in groups, the table of built-in cleaners
// and (from BuiltinLibrary) the alias table of older cleaner names. The engine makes one and keeps
// it for the life of the process; nothing changes it after construction.
#pragma once

#include <memory>

#include "engine/EngineLibrary.h"
#include "library/BaseGroups.h"
#include "library/BuiltinCleanerTable.h"

namespace qv {

class BaseLibrary final : public BuiltinLibrary {
 public:
  explicit BaseLibrary(std::shared_ptr<const BuiltinCleanerTable> cleaners);

  const BaseGroups& baseGroups() const { return baseGroups_; }
  const BuiltinCleanerTable& baseCleaners() const { return *baseCleaners_; }

  // The "##Library" group of every built-in cleaner in the table's order.
  GroupPtr builtinCleanerList() override;
  const std::vector<GroupPtr>& builtinGroups() const { return baseGroups_.items(); }
  std::vector<GroupPtr> builtinGroupsExceptLibrary() override;

 protected:
  CleanerPtr cleanerForToken(const String& token) override { return baseCleaners_->cleaner(token); }

 private:
  std::shared_ptr<const BuiltinCleanerTable> baseCleaners_;
  BaseGroups baseGroups_;
};

}  // namespace qv
