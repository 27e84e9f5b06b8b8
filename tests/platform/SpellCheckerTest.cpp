/*
 * Exercises SpellChecker with a small fixture dictionary: which ranges it reports, what it
 * suggests, and how it behaves without a dictionary. The last test swaps the shared checker and
 * puts the default back.
 */
#include "platform/SpellChecker.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace qv::platform {
namespace {


TEST(SpellChecker, FindsMisspelledWordsInTextOrderAndSkipsWordsWithoutLetters) {
  const SpellChecker checker(QV_FIXTURE_DIR "/hunspell", "test");
  ASSERT_TRUE(checker.isAvailable());
  EXPECT_EQ(checker.language(), "test");
  // "42" has no letter; the punctuation between words is no word.
  EXPECT_EQ(checker.misspelledWordRanges(u"the cat, thecat 42 dgo!"),
            (std::vector<Range>{{9, 6}, {19, 3}}));
  EXPECT_TRUE(checker.misspelledWordRanges(u"").empty());
}

TEST(SpellChecker, GuessesSplitsAndCorrectionsButNothingForCorrectOrOverlongWords) {
  const SpellChecker checker(QV_FIXTURE_DIR "/hunspell", "test");
  const auto split = checker.guesses(u"thecat");
  // Searches the list instead of comparing it whole, so further suggestions or another order do
  // not break the test.
  EXPECT_NE(std::find(split.begin(), split.end(), u"the cat"), split.end());
  const auto corrected = checker.guesses(u"dgo");
  EXPECT_NE(std::find(corrected.begin(), corrected.end(), u"dog"), corrected.end());
  EXPECT_TRUE(checker.guesses(u"cat").empty());
  // One unit over the limit: such a word is neither reported as misspelled nor given guesses.
  const String overlong(SpellChecker::kMaxWordLength + 1, u'x');
  EXPECT_TRUE(checker.guesses(overlong).empty());
  EXPECT_TRUE(checker.misspelledWordRanges(overlong).empty());
}

TEST(SpellChecker, MissingDictionaryMakesAnUnavailableCheckerThatFindsNothing) {
  const SpellChecker checker(QV_FIXTURE_DIR "/hunspell", "xx_NONE");
  EXPECT_FALSE(checker.isAvailable());
  EXPECT_TRUE(checker.misspelledWordRanges(u"thecat").empty());
  EXPECT_TRUE(checker.guesses(u"thecat").empty());
}

TEST(SpellChecker, SharedCheckerCanBeReplacedAndRestored) {
  auto mine = std::make_shared<SpellChecker>(QV_FIXTURE_DIR "/hunspell", "test");
  SpellChecker::installShared(mine);
  EXPECT_EQ(SpellChecker::shared(), mine);
  // Null brings back a checker for the default language. Without this step, later tests in the
  // process would see the fixture checker.
  SpellChecker::installShared(nullptr);
  EXPECT_EQ(SpellChecker::shared()->language(), SpellChecker::kDefaultLanguage);
}

}  // namespace
}  // namespace qv::platform
