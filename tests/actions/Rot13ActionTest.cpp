#include "actions/Rot13Action.h"

#include <gtest/gtest.h>

#include "platform/AttributedString.h"

namespace qv {
namespace {

const Font kBold{u"Helvetica-Bold", u"Helvetica", u"Bold", 14, {true, false}};

TEST(Rot13Action, RotatesLettersRunByRunAndRestoresWhenAppliedTwice) {
  AttributedString text(u"Hello, ");
  text.append(u"World!", {{AttributeName::Font, kBold}});
  const AttributedString original = text;
  Rot13Action rot13;
  rot13.performAction(text);
  EXPECT_EQ(text.string(), u"Uryyb, Jbeyq!");
  Range bold;
  EXPECT_EQ(text.attributes(7, &bold), (Attributes{{AttributeName::Font, kBold}}));
  EXPECT_EQ(bold, (Range{7, 6}));
  rot13.performAction(text);
  EXPECT_EQ(text, original);
}

TEST(Rot13Action, LeavesCharactersThatAreNotPlainLettersAlone) {
  // A letter carrying a combining accent is one character, not a letter of the map.
  EXPECT_EQ(Rot13Action().rot13(u"z9 \u00e9 e\u0301 Zz"), u"m9 \u00e9 e\u0301 Mm");
  EXPECT_EQ(Rot13Action().rot13Mapped().size(), 52u);
}

}  // namespace
}  // namespace qv
