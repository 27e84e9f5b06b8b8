/*
 * Checks the repair of words that were run together, such as "thecat", by inserting the spaces
 * that a spelling guess suggests. The fixture tests run the repair against a shared checker that
 * SetUp installs, while the last test passes guesses straight to the function that chooses among
 * them. Together they cover the resulting characters, the attributes around an inserted space, and
 * the cases in which nothing may change.
 */
#include "actions/TextCheckingAction.h"

#include <gtest/gtest.h>

#include "platform/SpellChecker.h"

namespace qv {
namespace {

const Font kBold{u"Helvetica-Bold", u"Helvetica", u"Bold", 14, {true, false}};

// Every test checks against the small fixture dictionary, never the installed one.
class TextCheckingActionTest : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::SpellChecker::installShared(
        std::make_shared<platform::SpellChecker>(QV_FIXTURE_DIR "/hunspell", "test"));
  }
  // The checker is shared state, so it is taken out again to keep the fixture dictionary from
  // reaching other tests.
  void TearDown() override { platform::SpellChecker::installShared(nullptr); }
};

TEST_F(TextCheckingActionTest, SplitsEveryJammedWordAndKeepsAttributesOnTheirCharacters) {
  AttributedString text(u"thecat ");
  text.append(u"sat", {{AttributeName::Font, kBold}});
  text.append(u" dogsat dgo", {});
  const AttributedString original = text;
  const AttributedString repaired = TextCheckingAction::fixJammedWordsInAttributedString(text);
  EXPECT_EQ(text, original);  // the input is not changed
  // "dgo" has only a letter-correcting guess and stays.
  EXPECT_EQ(repaired.string(), u"the cat sat dog sat dgo");
  Range bold;
  // "sat" began at index 7 in the input; the space inserted into "thecat" moves it to 8, and its
  // bold range must move with it.
  EXPECT_EQ(repaired.attributes(8, &bold), (Attributes{{AttributeName::Font, kBold}}));
  EXPECT_EQ(bold, (Range{8, 3}));

  // The action edits its text in place and has to agree with the function above, which returns a
  // new text.
  TextCheckingAction::fixJammedWordsAction()->performAction(text);
  EXPECT_EQ(text, repaired);
}

TEST_F(TextCheckingActionTest, InsertedSpacesTakeTheAttributesOfTheWordsFirstCharacter) {
  // The letters of a word styled in parts keep their own styles.
  AttributedString text(u"the", {{AttributeName::Font, kBold}});
  text.append(u"cat", {});
  TextCheckingAction::fixJammedWordsAction()->performAction(text);
  EXPECT_EQ(text.string(), u"the cat");
  Range bold;
  text.attributes(0, &bold);
  // The bold range grows from 3 to 4 because the inserted space takes the style of "t". The plain
  // "cat" then starts at index 4.
  EXPECT_EQ(bold, (Range{0, 4}));
  EXPECT_TRUE(text.attributes(4, nullptr).empty());
}

TEST_F(TextCheckingActionTest, LeavesEmptyTextAndOtherTypesAlone) {
  AttributedString empty;
  TextCheckingAction::fixJammedWordsAction()->performAction(empty);
  EXPECT_EQ(empty.length(), 0);
  AttributedString text(u"thecat");
  // A checking type of 1 is not the jammed-word repair, so even a word that could be split stays.
  TextCheckingAction(1).performAction(text);
  EXPECT_EQ(text.string(), u"thecat");
}

TEST_F(TextCheckingActionTest, LeavesTextUnchangedWithoutAChecker) {
  // This replaces the checker from SetUp with one for a language that has no dictionary; TearDown
  // still removes it.
  platform::SpellChecker::installShared(
      std::make_shared<platform::SpellChecker>(QV_FIXTURE_DIR "/hunspell", "xx_NONE"));
  AttributedString text(u"thecat");
  TextCheckingAction::fixJammedWordsAction()->performAction(text);
  EXPECT_EQ(text.string(), u"thecat");
}

TEST(TextCheckingAction, UsesTheFirstGuessThatOnlyAddsSpaces) {
  struct Case {
    String word;
    std::vector<String> guesses;
    std::optional<String> expected;
  };
  const std::vector<Case> cases = {
      {u"thecat", {u"the cat", u"th ecat"}, u"the cat"},
      {u"thecat", {u"theca", u"th ecat", u"the cat"}, u"th ecat"},
      {u"thecat", {u"the cab"}, std::nullopt},       // corrects a letter
      {u"Thecat", {u"the cat"}, std::nullopt},       // differs in case
      {u"thecat", {u"thecat"}, std::nullopt},        // no space at all
      {u"thecat", {}, std::nullopt},
  };
  // Guesses are tried in order. In the second row "theca" is passed over because it drops a
  // letter, and "th ecat" then wins although "the cat" follows.
  for (const Case& c : cases) EXPECT_EQ(TextCheckingAction::splittingGuess(c.word, c.guesses), c.expected);
}

}  // namespace
}  // namespace qv
