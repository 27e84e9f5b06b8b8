/*
 * Turns a key combination into display text, a service character, a debug string and archive
 * fields, and reads it back from the archive. Display text is built from modifier symbols plus
 * `keyName`, which handles control characters first, then keypad characters, then the function key
 * range through `functionKeyName`, and lastly ordinary characters.
 */
#include "ui_platform/KeyShortcut.h"

#include <array>
#include <cstdio>

namespace qv::ui {
namespace {

constexpr char16_t kFirstFunctionKey = 0xF700;
constexpr uint16_t kFirstKeypadCode = 61;

// Names of the function keys 0xF700 to 0xF747; F1–F35 are made in functionKeyName.
constexpr std::array<const char16_t*, 0x48> kFunctionKeyNames = [] {
  // Slots 0x04 to 0x26 stay null because `functionKeyName` computes those names; every other slot
  // must be filled, since a null pointer cannot be made into a String.
  std::array<const char16_t*, 0x48> names{};
  names[0x00] = u"\u2191"; names[0x01] = u"\u2193"; names[0x02] = u"\u2190"; names[0x03] = u"\u2192";
  names[0x27] = u"Ins"; names[0x28] = u"Delete"; names[0x29] = u"\u2196"; names[0x2A] = u"Begin";
  names[0x2B] = u"End"; names[0x2C] = u"PgUp"; names[0x2D] = u"PgDn"; names[0x2E] = u"Print";
  names[0x2F] = u"ScrollLock"; names[0x30] = u"Pause"; names[0x31] = u"SysReq"; names[0x32] = u"Break";
  names[0x33] = u"Reset"; names[0x34] = u"Stop"; names[0x35] = u"Menu"; names[0x36] = u"User";
  names[0x37] = u"System"; names[0x38] = u"Print"; names[0x39] = u"ClearLine"; names[0x3A] = u"ClearDisplay";
  names[0x3B] = u"InsertLine"; names[0x3C] = u"DeleteLine"; names[0x3D] = u"InsertChar"; names[0x3E] = u"\u2326";
  names[0x3F] = u"Prev"; names[0x40] = u"Next"; names[0x41] = u"Select"; names[0x42] = u"Exec";
  names[0x43] = u"Undo"; names[0x44] = u"Redo"; names[0x45] = u"Find"; names[0x46] = u"Help";
  names[0x47] = u"ModeSwitch";
  return names;
}();

// REQUIRES: `character` lies in 0xF700 to 0xF747, which `keyName` checks; the table is indexed
// without a bounds check.
String functionKeyName(char16_t character) {
  const int offset = character - kFirstFunctionKey;
  // Offset 0x04 gives "F1" and 0x26 (38) gives "F35".
  if (offset >= 0x04 && offset <= 0x26) {
    const std::string name = "F" + std::to_string(offset - 0x03);
    return String(name.begin(), name.end());
  }
  return kFunctionKeyNames[offset];
}

String keyName(char16_t c, uint16_t keyCode) {
  switch (c) {
    case 0: return {};
    case 3: return u"\u21B5";
    case 9: return u"\u21E5";
    case 13: return u"\u21A9";
    case 27: return u"Esc";
    case 32: return u"Space";
    case 127: return u"Del";
    default: break;
  }
  // Only the key code tells the keypad from the main keys: "5" with code 61 shows as "[5]", with
  // code 60 as "5".
  const bool keypadCharacter = (c >= u'0' && c <= u'9') || String(u"*+-./=").find(c) != String::npos;
  if (keypadCharacter) return keyCode >= kFirstKeypadCode ? String{u'[', c, u']'} : String(1, c);
  if (c >= kFirstFunctionKey && c <= kFirstFunctionKey + 0x47) return functionKeyName(c);
  // Only ASCII letters are upper-cased; other characters are shown as they are.
  if (c >= u'a' && c <= u'z') return String(1, static_cast<char16_t>(c - u'a' + u'A'));
  return String(1, c);
}

}  // namespace

// Only one UTF-16 unit is kept, so a character outside the basic plane is reduced to its first
// surrogate.
KeyShortcut KeyShortcut::fromCharacters(StringView characters, uint16_t keyCode, uint64_t modifiers) {
  return {characters.empty() ? char16_t{0} : characters.front(), keyCode, modifiers};
}

String KeyShortcut::displayString() const {
  String text;
  // Flags other than these four add nothing to the text. Control and Command with "k" give "⌃⌘K".
  if (modifiers_ & kControl) text += u'\u2303';
  if (modifiers_ & kOption) text += u'\u2325';
  if (modifiers_ & kShift) text += u'\u21E7';
  if (modifiers_ & kCommand) text += u'\u2318';
  return text + keyName(character_, keyCode_);
}

std::optional<String> KeyShortcut::serviceCharacter() const {
  // Space (0x20), Delete (0x7F) and the function keys fall outside the range.
  if (character_ < 0x21 || character_ > 0x7E) return std::nullopt;
  char16_t c = character_;
  // Shift changes letters only: "a" becomes "A", but "1" stays "1".
  if ((modifiers_ & kShift) && c >= u'a' && c <= u'z') c = static_cast<char16_t>(c - u'a' + u'A');
  return String(1, c);
}

String KeyShortcut::description() const {
  char buffer[64];
  // The longest result is 27 characters, so the buffer cannot overflow. Character "k", key code 40
  // and Command give " 6b,28,100000".
  std::snprintf(buffer, sizeof buffer, " %x,%x,%llx", unsigned{character_}, unsigned{keyCode_},
                static_cast<unsigned long long>(modifiers_));
  const std::string text = buffer;
  return String(text.begin(), text.end());
}

platform::ArchivedObject::Pointer KeyShortcut::archived() const {
  return platform::ArchivedObject::makeInstance({u"KeyShortcut", u"NSObject"},
                                      {{u"SC_UniChar", platform::ArchivedObject::makeValue(Value(int64_t{character_}))},
                                       {u"SC_KeyCode", platform::ArchivedObject::makeValue(Value(int64_t{keyCode_}))},
                                       {u"SC_Modifiers", platform::ArchivedObject::makeValue(Value(modifiers_))}});
}

KeyShortcut KeyShortcut::fromArchive(const platform::ArchivedObject& archive) {
  // The mask drops higher bits of an oversized field: 0x10041 is read as 0x41.
  return {static_cast<char16_t>(archive.integerField(u"SC_UniChar") & 0xFFFF),
          static_cast<uint16_t>(archive.integerField(u"SC_KeyCode") & 0xFFFF),
          static_cast<uint64_t>(archive.integerField(u"SC_Modifiers"))};
}

}  // namespace qv::ui
