/*
 * Checks how a key shortcut is shown, compared, turned into a service character and archived. A
 * shortcut holds a character, a key code and modifier flags; the tests show which of the three
 * count for each purpose.
 */
#include "ui_platform/KeyShortcut.h"

#include <gtest/gtest.h>

namespace qv::ui {
namespace {

using K = KeyShortcut;

TEST(KeyShortcut, DisplaysModifierSymbolsThenTheKeyName) {
  struct Case {
    KeyShortcut shortcut;
    const char16_t* expected;
  };
  // The modifier symbols come out as control, option, shift, command, whatever order the flags are
  // joined in. The key code matters for the digit: code 87 gives "[5]" and code 23 gives a plain
  // "5".
  const Case cases[] = {
      {{u'k', 40, K::kControl | K::kOption | K::kShift | K::kCommand}, u"\u2303\u2325\u21E7\u2318K"},
      {{u',', 43, K::kCommand}, u"\u2318,"},
      {{u'5', 87, 0}, u"[5]"},  // keypad
      {{u'5', 23, 0}, u"5"},
      {{0, 0, K::kCommand | K::kShift}, u"\u21E7\u2318"},
      {{13, 36, 0}, u"\u21A9"},
      {{32, 49, K::kOption}, u"\u2325Space"},
      {{0xF704, 122, 0}, u"F1"},
      {{0xF726, 0, 0}, u"F35"},
      {{0xF728, 117, 0}, u"Delete"},
      {{0xF72E, 0, 0}, u"Print"},
      {{0xF73E, 0, 0}, u"\u2326"},
      {{0xF747, 0, 0}, u"ModeSwitch"},
      {{u'\u00E9', 0, 0}, u"\u00E9"},
  };
  // The character is streamed as a number because function key codes such as 0xF704 have no
  // readable glyph in a failure message.
  for (const Case& c : cases) EXPECT_EQ(c.shortcut.displayString(), c.expected) << int(c.shortcut.character());
}

TEST(KeyShortcut, EqualityIgnoresTheKeyCode) {
  const KeyShortcut keypad(u'5', 87, K::kCommand);
  const KeyShortcut main(u'5', 23, K::kCommand);
  EXPECT_EQ(keypad, main);
  // Equal shortcuts must hash alike, or hashed containers would miss one of them.
  EXPECT_EQ(keypad.hash(), main.hash());
  EXPECT_FALSE(keypad == KeyShortcut(u'5', 87, K::kControl));
  EXPECT_FALSE(KeyShortcut().isValid());
  EXPECT_EQ(KeyShortcut::fromCharacters(u"xy", 7, 0).character(), u'x');
  EXPECT_EQ(KeyShortcut::fromCharacters(u"", 7, 0).character(), 0);
}

TEST(KeyShortcut, ServiceCharacterIsPrintableAsciiOnly) {
  EXPECT_EQ(KeyShortcut(u'a', 0, K::kShift).serviceCharacter(), String(u"A"));
  EXPECT_EQ(KeyShortcut(u'a', 0, 0).serviceCharacter(), String(u"a"));
  // A space yields nothing, although it is an ASCII character.
  EXPECT_EQ(KeyShortcut(u' ', 49, 0).serviceCharacter(), std::nullopt);
  EXPECT_EQ(KeyShortcut(0xF700, 126, 0).serviceCharacter(), std::nullopt);
}

TEST(KeyShortcut, RoundTripsItsArchiveAndDescribesItself) {
  const KeyShortcut shortcut(u'k', 40, K::kCommand | K::kShift);
  const platform::ArchivedObject::Pointer archive = shortcut.archived();
  EXPECT_EQ(archive->integerField(u"SC_UniChar"), u'k');
  EXPECT_EQ(archive->integerField(u"SC_KeyCode"), 40);
  EXPECT_EQ(archive->integerField(u"SC_Modifiers"), int64_t(K::kCommand | K::kShift));
  const KeyShortcut back = KeyShortcut::fromArchive(*archive);
  EXPECT_EQ(back, shortcut);
  EXPECT_EQ(back.keyCode(), 40);
  // The three fields in hexadecimal: 'k' is 6b, key code 40 is 28, and command with shift is
  // 120000.
  EXPECT_EQ(shortcut.description(), u" 6b,28,120000");

  // This archive has only the character field, so reading must also cope without a key code or
  // modifiers.
  const auto wide = platform::ArchivedObject::makeInstance({u"KeyShortcut", u"NSObject"},
                                                 {{u"SC_UniChar", platform::ArchivedObject::makeValue(Value(int64_t{0x10041}))}});
  EXPECT_EQ(KeyShortcut::fromArchive(*wide).character(), 0x41);  // low 16 bits
}

}  // namespace
}  // namespace qv::ui
