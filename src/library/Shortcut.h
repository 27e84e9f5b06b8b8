// Shortcut binds a key combination to an action on the library: clean text with a cleaner, show a
// group's menu, or show the pick palette. ShortcutList is a list of them. Both exist in their
// keyed form only; nothing in the system stores or acts on them yet.
//
// Keyed form of a Shortcut: "uuid", "keycode" (unsigned), "modifiersRaw" (unsigned), "group",
// "cleaner", "type" (0, 1 or 2). Of a ShortcutList: "list" alone. Decoding is strict: any missing
// key, value of the wrong kind or unknown "type" fails the whole record.
#pragma once

#include <cstdint>
#include <vector>

#include "library/KeyedCoder.h"
#include "platform/Uuid.h"

namespace qv {

struct Shortcut {
  enum class ActionType : int64_t { cleantext = 0, showmenu = 1, showpalette = 2 };

  String uuid = platform::makeUuid();
  uint64_t keycode = 0;
  uint64_t modifiersRaw = 0;
  String group;
  String cleaner;
  ActionType type = ActionType::cleantext;

  Value encode() const;
  static Result<Shortcut> decode(const Value& encoded);
  friend bool operator==(const Shortcut&, const Shortcut&) = default;
};

struct ShortcutList {
  // Not encoded; empty after decoding.
  std::vector<Shortcut> original;
  std::vector<Shortcut> list;

  Value encode() const;
  static Result<ShortcutList> decode(const Value& encoded);
};

}  // namespace qv
