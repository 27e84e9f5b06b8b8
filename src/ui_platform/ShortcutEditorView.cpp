/*
 * Turns key presses into shortcuts and shows the last one captured. A key passes from event to
 * keyPressEvent, then through shortcutFromKeyEvent, which finds its character and adds modifiers
 * and a keypad code. Setting a shortcut from code takes the same setShortcut step but emits
 * nothing.
 */
#include "ui_platform/ShortcutEditorView.h"

#include <QKeyEvent>
#include <utility>

#include "ui_platform/QtString.h"

namespace qv::ui {
namespace {

// Return and Enter stay distinct (13 and 3), while Tab and Backtab share 9, so only the modifiers
// can tell those two apart.
constexpr std::pair<int, char16_t> kNamedKeys[] = {
    {Qt::Key_Return, 13}, {Qt::Key_Enter, 3}, {Qt::Key_Tab, 9}, {Qt::Key_Backtab, 9},
    {Qt::Key_Escape, 27}, {Qt::Key_Space, 32}, {Qt::Key_Backspace, 127},
    {Qt::Key_Up, 0xF700}, {Qt::Key_Down, 0xF701}, {Qt::Key_Left, 0xF702}, {Qt::Key_Right, 0xF703},
    {Qt::Key_Insert, 0xF727}, {Qt::Key_Delete, 0xF728}, {Qt::Key_Home, 0xF729}, {Qt::Key_End, 0xF72B},
    {Qt::Key_PageUp, 0xF72C}, {Qt::Key_PageDown, 0xF72D}, {Qt::Key_Print, 0xF72E},
    {Qt::Key_ScrollLock, 0xF72F}, {Qt::Key_Pause, 0xF730}, {Qt::Key_SysReq, 0xF731},
    {Qt::Key_Menu, 0xF735}, {Qt::Key_Help, 0xF746},
};

// The classic key codes of the keypad keys, all 61 or more.
constexpr std::pair<char16_t, uint16_t> kKeypadCodes[] = {
    {u'0', 82}, {u'1', 83}, {u'2', 84}, {u'3', 85}, {u'4', 86}, {u'5', 87}, {u'6', 88}, {u'7', 89},
    {u'8', 91}, {u'9', 92}, {u'.', 65}, {u'*', 67}, {u'+', 69}, {u'/', 75}, {u'-', 78}, {u'=', 81},
};

std::optional<char16_t> characterOf(int key) {
  // Qt reports the same key value for a letter with or without Shift, so the character is lower
  // case and Shift travels as a modifier.
  if (key >= Qt::Key_A && key <= Qt::Key_Z) return static_cast<char16_t>(u'a' + (key - Qt::Key_A));
  // F1 gives 0xF704, and F5 gives 0xF704 + 4 = 0xF708.
  if (key >= Qt::Key_F1 && key <= Qt::Key_F35) return static_cast<char16_t>(0xF704 + (key - Qt::Key_F1));
  for (const auto& [qtKey, character] : kNamedKeys) {
    if (qtKey == key) return character;
  }
  // Qt's values for these keys equal their ASCII codes. Modifier keys lie far above the range and
  // fall through to nothing.
  if (key > 0x20 && key < 0x7F) return static_cast<char16_t>(key);
  return std::nullopt;
}

}  // namespace

std::optional<KeyShortcut> shortcutFromKeyEvent(const QKeyEvent& event) {
  const std::optional<char16_t> character = characterOf(event.key());
  if (!character) return std::nullopt;
  const Qt::KeyboardModifiers qt = event.modifiers();
  uint64_t modifiers = 0;
  if (qt & Qt::ControlModifier) modifiers |= KeyShortcut::kControl;
  if (qt & Qt::AltModifier) modifiers |= KeyShortcut::kOption;
  if (qt & Qt::ShiftModifier) modifiers |= KeyShortcut::kShift;
  if (qt & Qt::MetaModifier) modifiers |= KeyShortcut::kCommand;
  uint16_t keyCode = 0;
  if (qt & Qt::KeypadModifier) {
    for (const auto& [keypadCharacter, code] : kKeypadCodes) {
      // Keypad 5 gets code 87; a keypad key missing from the table, such as Enter, keeps 0.
      if (keypadCharacter == *character) keyCode = code;
    }
  }
  return KeyShortcut(*character, keyCode, modifiers);
}

ShortcutEditorView::ShortcutEditorView(QWidget* parent) : QLineEdit(parent) {
  setReadOnly(true);
  setAlignment(Qt::AlignCenter);
  setPlaceholderText(tr("Type a shortcut"));
}

void ShortcutEditorView::setShortcut(const KeyShortcut& shortcut) {
  shortcut_ = shortcut;
  setText(toQString(shortcut.displayString()));
}

bool ShortcutEditorView::event(QEvent* event) {
  // Claim every key before the menus see it as a shortcut, and Tab before focus moves on.
  if (event->type() == QEvent::ShortcutOverride) {
    // Accepting the override makes Qt deliver the key as an ordinary KeyPress, which the next
    // branch handles without QLineEdit's own Tab handling.
    event->accept();
    return true;
  }
  if (event->type() == QEvent::KeyPress) {
    keyPressEvent(static_cast<QKeyEvent*>(event));
    return true;
  }
  return QLineEdit::event(event);
}

void ShortcutEditorView::keyPressEvent(QKeyEvent* event) {
  // Accepted even when nothing is captured, so the key does not travel on to the parent; the
  // previous shortcut then stays.
  event->accept();
  const std::optional<KeyShortcut> captured = shortcutFromKeyEvent(*event);
  if (!captured) return;
  setShortcut(*captured);
  emit shortcutChanged(shortcut_);
}

}  // namespace qv::ui
