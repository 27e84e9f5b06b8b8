/*
 * Checks the keyed form of a shortcut and of a list of shortcuts: encoding followed by decoding
 * restores an equal value, while a single faulty entry makes decoding fail with no partial result.
 */
#include "library/Shortcut.h"

#include <gtest/gtest.h>

namespace qv {
namespace {

Shortcut palette() {
  Shortcut shortcut;
  shortcut.keycode = 49;
  shortcut.modifiersRaw = uint64_t{1} << 63;  // above INT64_MAX, stored unsigned
  shortcut.group = u"##Standard";
  shortcut.type = Shortcut::ActionType::showpalette;
  return shortcut;
}

TEST(Shortcut, KeyedFormRoundTripsAndRefusesAnyFault) {
  const Shortcut shortcut = palette();
  auto back = Shortcut::decode(shortcut.encode());
  ASSERT_TRUE(back);
  EXPECT_EQ(*back, shortcut);

  // Each call starts from a fresh valid encoding and alters one key, or erases it when no value is
  // given, so a refusal can be traced to that key.
  auto changed = [&](StringView key, std::optional<Value> value) {
    Value encoded = shortcut.encode();
    if (value) {
      (*encoded.dictionary())[String(key)] = *value;
    } else {
      encoded.dictionary()->erase(String(key));
    }
    return encoded;
  };
  // Number types count as well as values: 1.0 is refused as a keycode although it is whole.
  for (const Value& bad : {changed(u"type", Value(3)), changed(u"cleaner", std::nullopt),
                           changed(u"keycode", Value(-1)), changed(u"keycode", Value(1.0)),
                           changed(u"uuid", Value(7))}) {
    EXPECT_FALSE(Shortcut::decode(bad));
  }
  Shortcut other = shortcut;
  other.uuid = platform::makeUuid();
  EXPECT_FALSE(other == shortcut);
}

TEST(Shortcut, ListEncodesOnlyItsListAndFailsWhole) {
  ShortcutList list;
  list.original = {palette()};
  list.list = {palette(), palette()};
  const Value encoded = list.encode();
  EXPECT_EQ(encoded.dictionary()->size(), 1u);
  auto back = ShortcutList::decode(encoded);
  ASSERT_TRUE(back);
  EXPECT_TRUE(back->original.empty());
  EXPECT_EQ(back->list, list.list);

  // The first element stays valid, so a decoder that skipped bad entries would return a list of
  // one here.
  Value broken = encoded;
  (*broken.find(u"list")->array())[1] = Value(u"not a shortcut");
  EXPECT_FALSE(ShortcutList::decode(broken));
  EXPECT_FALSE(ShortcutList::decode(Value(Value::Dictionary{})));
}

}  // namespace
}  // namespace qv
