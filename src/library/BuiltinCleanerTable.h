// BuiltinCleanerTable is what the built-in library needs of the table of built-in cleaners: the
// runnable record of a token (or of a built-in cleaner's display name) and the built-in order, the
// tokens with "#LABEL:..." and "#SPACER" rows between them. BaseCleaners is the real one.
#pragma once

#include <memory>
#include <vector>

#include "engine/NCleaner.h"
#include "library/Group.h"

namespace qv {

class BuiltinCleanerTable {
 public:
  virtual ~BuiltinCleanerTable() = default;
  // The record of `tokenOrName`: a token, or a built-in cleaner's display name. nullptr for none.
  virtual CleanerPtr cleaner(const String& tokenOrName) const = 0;
  // Every row of the built-in order; the reference lives as long as the table.
  virtual const std::vector<String>& order() const = 0;
};

// The "##Library" group, named by the localised "Library": one entry per row of the table's order,
// labels and separators as they stand, tokens only when the table has their record (with the
// record's name and description); every entry automatic and not starred.
Group libraryGroup(const BuiltinCleanerTable& table);

}  // namespace qv
