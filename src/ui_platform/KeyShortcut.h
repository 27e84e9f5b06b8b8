// KeyShortcut is one key combination: a UTF-16 character, a virtual key code and modifier flags,
// in the classic desktop encoding the archive format uses (function keys as 0xF700–0xF747, Shift
// bit 17, Control 18, Option 19, Command 20; keypad keys have key codes from 61 up).
//
// Two shortcuts are equal when their characters and modifiers are; the key code is not compared
// (the keypad and the main "5" are the same shortcut, though they display differently).
#pragma once

#include <cstdint>
#include <optional>

#include "platform/KeyedArchive.h"
#include "platform/String.h"

namespace qv::ui {

class KeyShortcut {
 public:
  static constexpr uint64_t kShift = 1u << 17;
  static constexpr uint64_t kControl = 1u << 18;
  static constexpr uint64_t kOption = 1u << 19;
  static constexpr uint64_t kCommand = 1u << 20;
  static constexpr uint64_t kDeviceIndependentMask = 0xFFFF0000;

  KeyShortcut() = default;
  KeyShortcut(char16_t character, uint16_t keyCode, uint64_t modifiers)
      : character_(character), keyCode_(keyCode), modifiers_(modifiers) {}
  // The first UTF-16 unit of `characters` (none for an empty text).
  static KeyShortcut fromCharacters(StringView characters, uint16_t keyCode, uint64_t modifiers);

  char16_t character() const { return character_; }
  uint16_t keyCode() const { return keyCode_; }
  uint64_t modifiers() const { return modifiers_; }
  void addModifier(uint64_t flags) { modifiers_ |= flags; }
  bool isValid() const { return character_ != 0; }

  // The modifier symbols (⌃⌥⇧⌘, in that order) followed by the key's name: "⌘,", "⌃K", "[5]".
  String displayString() const;
  // The character for a printable ASCII key ("!" to "~"), upper-cased under Shift; else nothing.
  std::optional<String> serviceCharacter() const;
  // " <character>,<key code>,<modifiers>" in lower-case hexadecimal.
  String description() const;

  // A "KeyShortcut" instance with the integer fields "SC_UniChar", "SC_KeyCode", "SC_Modifiers".
  platform::ArchivedObject::Pointer archived() const;
  // Reads the three fields (absent ones as 0), keeping the low 16 bits of the first two.
  static KeyShortcut fromArchive(const platform::ArchivedObject& archive);

  size_t hash() const { return character_ ^ modifiers_; }
  friend bool operator==(const KeyShortcut& a, const KeyShortcut& b) {
    return a.character_ == b.character_ && a.modifiers_ == b.modifiers_;
  }

 private:
  char16_t character_ = 0;
  uint16_t keyCode_ = 0;
  uint64_t modifiers_ = 0;
};

}  // namespace qv::ui
