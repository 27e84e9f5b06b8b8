// ShortcutEditorView is a field that captures the next key combination typed into it as a
// KeyShortcut, shows it as its display string, and emits `shortcutChanged`. Every key typed into it,
// menu shortcuts included, is captured rather than acted on. Keys that are modifiers alone capture
// nothing.
#pragma once

#include <QLineEdit>

#include "ui_platform/KeyShortcut.h"

class QKeyEvent;

namespace qv::ui {

// The shortcut a Qt key event stands for: Ctrl as Control, Alt as Option, Shift as Shift, Meta as
// Command; letters as lower-case characters, named keys as their classic characters (Return 13,
// Backspace 127, arrows and function keys 0xF700 and up) and keypad keys with their keypad codes.
// Nothing for a modifier key alone or a key without a character.
std::optional<KeyShortcut> shortcutFromKeyEvent(const QKeyEvent& event);

class ShortcutEditorView : public QLineEdit {
  Q_OBJECT

 public:
  explicit ShortcutEditorView(QWidget* parent = nullptr);

  const KeyShortcut& shortcut() const { return shortcut_; }
  void setShortcut(const KeyShortcut& shortcut);

 signals:
  void shortcutChanged(const qv::ui::KeyShortcut& shortcut);

 protected:
  bool event(QEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  KeyShortcut shortcut_;
};

}  // namespace qv::ui
