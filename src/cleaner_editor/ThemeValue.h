// ThemeValue sorts actions into the categories the cleaner editor colours them by, and gives each
// category its colour. The action palette's rows and the rows of the action list take their colours
// from this one table, so a category looks the same everywhere.
#pragma once

#include <QColor>
#include <cstdint>
#include <optional>

#include "platform/String.h"
#include "ui_platform/SystemColors.h"

namespace qv {
class QVActionAtom;
}

namespace qv::cleaner_editor::ThemeValue {

enum class ActionType : int64_t {
  default_ = 0,
  disabled = 1,
  find = 2,
  style = 3,
  conditional = 4,
  runtime = 5,
  note = 6,
  apply = 7,
  line = 8,
  end = 9,
};

// The type with raw value `rawValue`; none outside 0 to 9.
std::optional<ActionType> actionType(int64_t rawValue);

// The colour of a category: a system colour of `appearance` (label colour for default, line and end).
QColor color(ActionType type, ui::Appearance appearance);

// The category of an action identifier, the first rule that holds winning: "runtime.usernote" is a
// note; containing "find" is find; beginning with "style.", "runtime." or "if." is style, runtime or
// conditional; containing "applycleaner" is apply; anything else is default. The rule never gives
// line, disabled or end.
ActionType category(StringView identifier);
// The same for a row's atom; a row without an atom is default.
ActionType category(const QVActionAtom* atom);

// The title colour of a row holding `atom`: its category's colour, except that a note is pale
// yellow in light appearance (the note row's background too) and yellow mixed with brown in dark;
// when not `enabled`, that colour with the disabled effect.
QColor colorLookup(const QVActionAtom* atom, ui::Appearance appearance, bool enabled);

}  // namespace qv::cleaner_editor::ThemeValue
