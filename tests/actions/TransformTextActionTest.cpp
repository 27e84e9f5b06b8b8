/*
 * Checks text transforms: reversals, removal of accents, conversion to Latin or plain ASCII, and
 * Unicode character names. The first test compares characters only, through a helper that drops
 * attributes. The other two compare whole attributed texts, since a transform may change the
 * length or the order of the characters and must still give each result character the right
 * attributes.
 */
#include "actions/TransformTextAction.h"

#include <gtest/gtest.h>

#include <vector>

namespace qv {
namespace {

Attributes tagged(const char16_t* name) { return {{u"tag", AttributeValue(String(name))}}; }

// Runs the action on a text without attributes and returns just the characters, for cases where
// styling plays no part.
String performed(const ActionPtr& action, const String& text) {
  AttributedString attributed(text);
  action->performAction(attributed);
  return attributed.string();
}

ActionPtr icu(ICUTransformAction::TransformType type) { return std::make_shared<ICUTransformAction>(type); }

TEST(TransformTextAction, TransformsAsEachTypeSays) {
  using Type = ICUTransformAction::TransformType;
  struct Case {
    ActionPtr action;
    const char16_t* text;
    const char16_t* expected;
  };
  // Reversal keeps a letter and its combining accent together, so the pair moves to the front as
  // one unit. Word reversal also moves the separators, which puts the final full stop first, but a
  // text without words comes back as it was: " ,; " does not become " ;, ". An unknown transform
  // name and the type 8 also leave the text alone. The two net-friendly forms differ: one writes a
  // dash with spaces around it, the other writes an em dash as two hyphens.
  const Case cases[] = {
      {TransformTextAction::reverseCharactersAction(), u"abe\u0301", u"e\u0301ba"},
      {TransformTextAction::reverseWordOrderAction(), u"one two three.", u".three two one"},
      {TransformTextAction::reverseCharsInEachWordAction(), u"Hello, World!", u"olleH, dlroW!"},
      {TransformTextAction::reverseCharsInEachWordAction(), u" (ab)", u" (ba)"},
      {TransformTextAction::reverseWordOrderAction(), u" ,; ", u" ,; "},
      {TransformTextAction::stripDiacriticsAction(), u"Crème Brûlée ^`", u"Creme Brulee ^`"},
      {TransformTextAction::makeUnicodeNamesAction(), u"a", u"\\N{LATIN SMALL LETTER A}"},
      {TransformTextAction::makeLatinScriptAction(), u"Αθήνα", u"Athena"},
      {TransformTextAction::ICUTransformAction(u"Latin-ASCII"), u"Æsop’s “œuvre”", u"AEsop's \"oeuvre\""},
      {TransformTextAction::ICUTransformAction(u"No-Such-Transform"), u"é", u"é"},
      {TransformTextAction::latinToAsciiTextAction(), u"Москва", u"Moskva"},
      {TransformTextAction::netFriendlyTextAction(), u"A\u2013B\u2122\u2026", u"A - B(TM)..."},
      {icu(Type::netFriendlyText), u"\u2022 A\u2014B\u2122 é", u"- A--B(TM) e"},
      {icu(Type::fromUnicodeNames), u"\\N{LATIN SMALL LETTER A}b", u"ab"},
      {icu(Type::toUnicodeNames), u"", u""},
      {std::make_shared<TransformTextAction>(8), u"ab", u"ab"},
  };
  for (const Case& c : cases) EXPECT_EQ(performed(c.action, c.text), c.expected) << toUtf8(c.text);
}

TEST(TransformTextAction, KeepsTheAttributesOfEveryRun) {
  AttributedString text(u"ab", tagged(u"A"));
  text.append(u"é\u2013", tagged(u"B"));
  TransformTextAction::netFriendlyTextAction()->performAction(text);
  AttributedString expected(u"ab", tagged(u"A"));
  // Two characters become four, and all four must carry the tag of the run they came from.
  expected.append(u"e - ", tagged(u"B"));
  EXPECT_EQ(text, expected);

  AttributedString reversed(u"ab", tagged(u"A"));
  reversed.append(u" cd", tagged(u"B"));
  TransformTextAction::reverseWordOrderAction()->performAction(reversed);
  AttributedString expectedOrder(u"cd", tagged(u"B"));
  // The space belonged to the run of "cd", so it keeps that tag after the words change places.
  expectedOrder.append(u" ", tagged(u"B"));
  expectedOrder.append(u"ab", tagged(u"A"));
  EXPECT_EQ(reversed, expectedOrder);
}

// Runs of attributes must not cut the text into pieces the transforms see apart.
TEST(TransformTextAction, TransformsAcrossRunsAndCarriesTheAttributesOver) {
  using Type = ICUTransformAction::TransformType;
  // A stretch of text with one tag; a list of them describes a text with several attribute runs.
  struct Piece {
    const char16_t* text;
    const char16_t* tag;
  };
  struct Case {
    ActionPtr action;
    std::vector<Piece> input;
    std::vector<Piece> expected;
  };
  // The first row shows why runs must be joined: the space in "bei jing" appears because both
  // characters are seen together, and it goes to the first run. In the last row a name is split
  // over two runs, and the resulting "a" takes the tag of the run where the name starts.
  const Case cases[] = {
      {icu(Type::netFriendlyText), {{u"北", u"A"}, {u"京", u"B"}}, {{u"bei ", u"A"}, {u"jing", u"B"}}},
      {TransformTextAction::netFriendlyTextAction(),
       {{u"x 北", u"A"}, {u"京\n", u"B"}, {u"y", u"C"}},
       {{u"x bei ", u"A"}, {u"jing\n", u"B"}, {u"y", u"C"}}},
      // The combining accent of the second run is removed with the letter of the first.
      {TransformTextAction::stripDiacriticsAction(), {{u"ae", u"A"}, {u"\u0301b", u"B"}}, {{u"ae", u"A"}, {u"b", u"B"}}},
      {icu(Type::fromUnicodeNames),
       {{u"\\N{LATIN SMALL", u"A"}, {u" LETTER A}b", u"B"}},
       {{u"a", u"A"}, {u"b", u"B"}}},
  };
  for (const Case& c : cases) {
    AttributedString text;
    // Each piece is appended with its own tag, which creates the run boundaries under test.
    for (const Piece& piece : c.input) text.append(piece.text, tagged(piece.tag));
    AttributedString expected;
    for (const Piece& piece : c.expected) expected.append(piece.text, tagged(piece.tag));
    c.action->performAction(text);
    EXPECT_EQ(text, expected) << toUtf8(text.string());
  }
}

}  // namespace
}  // namespace qv
