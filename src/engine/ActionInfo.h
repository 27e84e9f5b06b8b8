// ActionInfo is one row of the cleaner editor's action source list: an action kind to drag into a
// cleaner, a built-in cleaner (an "applycleaner.static" action for it), or a header, separator or
// label that is not meant to be dragged (`isGroup`).
#pragma once

#include "engine/ActionType.h"
#include "engine/QVActionAtom.h"
#include "platform/String.h"

namespace qv {

struct ActionInfo {
  // Which rows a source list shows.
  enum class DataType : int { all = 0, action = 1, cleaner = 2 };

  // The row of an action kind: titled from the registry's "ActionData" texts (the title of
  // `identifier`, the description of `identifier` + ".description").
  static ActionInfo make(StringView identifier);
  // A header row named `name`; a header named "-" is a separator.
  static ActionInfo groupHeader(String name);

  // A new atom for the row (QVCleanerActionManager::newActionAtom of `value`); a cleaner row's
  // atom gets "cleaner_name" = `cleanerToken`.
  ActionAtomPtr makeActionAtom() const;
  // The category whose colour the row is drawn in (the UI's ThemeValue colour of it), by the first
  // test that holds on `value`: "runtime.usernote" note; contains "find" find; "style." style;
  // "runtime." runtime; "if." conditional; contains "applycleaner" apply; else default.
  ActionType categoryColor() const;

  DataType type = DataType::action;
  String value;         // the identifier the row makes; "missing.definition" for a header
  String cleanerToken;  // a cleaner row's token, "#LABEL:" or "#SPACER"; else empty
  bool isGroup = false;
  String name;
  String description;

  friend bool operator==(const ActionInfo&, const ActionInfo&) = default;
};

}  // namespace qv
