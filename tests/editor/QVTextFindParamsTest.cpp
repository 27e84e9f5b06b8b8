/*
 * Checks the record that describes one search: its defaults, its dictionary and JSON forms, the
 * option letters, equality and the find pasteboard. Case sensitivity is stored twice, as
 * "match_case" and as the letter "i" in "regex_options", so several tests pin down which one wins.
 * Equality and hash look at the find and replace texts and leave out type and options, which
 * matters to code that keeps these records in sets or compares them.
 */
#include "editor/find/QVTextFindParams.h"

#include <gtest/gtest.h>

#include <unordered_set>

#include "editor/find/FindPasteboard.h"

namespace qv::editor {
namespace {

// Gives the braced lists below a definite type, so they become a dictionary and not some other
// kind of value.
Value dictionaryOf(Value::Dictionary entries) { return Value(std::move(entries)); }

TEST(QVTextFindParams, ANewRecordWritesSixKeysCaseSensitiveWithNoLetters) {
  const QVTextFindParams params;
  EXPECT_EQ(params.regexOptions(), u"");
  EXPECT_EQ(params.dictionary(), dictionaryOf({{u"type", Value(0)},
                                               {u"granularity", Value(0)},
                                               {u"match_case", Value(true)},
                                               {u"find", Value(u"")},
                                               {u"replace", Value(u"")},
                                               {u"regex_options", Value(u"")}}));
  // The JSON text has its keys in alphabetical order, so it can be compared as a plain string.
  EXPECT_EQ(params.jsonData(),
            R"({"find":"","granularity":0,"match_case":true,"regex_options":"","replace":"","type":0})");
}

TEST(QVTextFindParams, ReadsMissingKeysAsZeroAndTheLettersLast) {
  const QVTextFindParams onlyFind(dictionaryOf({{u"find", Value(u"x")}}));
  // A missing "match_case" reads as false although a new record starts with true. The letters then
  // contain "i".
  EXPECT_FALSE(onlyFind.matchCase);
  EXPECT_EQ(onlyFind.regexOptions(), u"i");

  // The two entries contradict each other on purpose: "match_case" says true, the letter "i" says
  // false.
  const QVTextFindParams letters(
      dictionaryOf({{u"match_case", Value(true)}, {u"regex_options", Value(u"i,m")}, {u"type", Value(u"1")}}));
  EXPECT_FALSE(letters.matchCase);  // the "i" wins over "match_case"
  EXPECT_TRUE(letters.matchLines);
  EXPECT_FALSE(letters.dotMatchesAll);
  EXPECT_TRUE(letters.isRegex());  // a number stored as text

  // A value that isn't a dictionary leaves the defaults alone, so matchCase stays true, unlike a
  // dictionary that lacks the key.
  const QVTextFindParams notADictionary(Value(u"find"));
  EXPECT_TRUE(notADictionary.matchCase);
}

TEST(QVTextFindParams, SetsOptionsFromLettersAnywhereInAnyCase) {
  struct Case {
    const char16_t* letters;
    bool matchLines, dotMatchesAll, unicodeWords, allowComments, matchCase;
  };
  // Commas aren't needed: "mix" sets m and x and turns matchCase off through its i. Letters
  // without i leave matchCase as it was.
  const Case cases[] = {
      {u"M,X", true, false, false, true, true},
      {u"", false, false, false, false, true},  // clears the options, keeps matchCase
      {u"mix", true, false, false, true, false},
      {u"i,m,s,w,x", true, true, true, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(toUtf8(c.letters));
    QVTextFindParams params;
    // Both start on, so the cases that expect false prove that the letters replace the old options
    // instead of adding to them.
    params.dotMatchesAll = params.unicodeWords = true;
    params.setRegexOptions(c.letters);
    EXPECT_EQ(params.matchLines, c.matchLines);
    EXPECT_EQ(params.dotMatchesAll, c.dotMatchesAll);
    EXPECT_EQ(params.unicodeWords, c.unicodeWords);
    EXPECT_EQ(params.allowComments, c.allowComments);
    EXPECT_EQ(params.matchCase, c.matchCase);
  }
}

TEST(QVTextFindParams, WritesEveryOptionLetterInOrder) {
  QVTextFindParams params;
  params.matchCase = false;
  params.matchLines = params.dotMatchesAll = params.unicodeWords = params.allowComments = true;
  EXPECT_EQ(params.regexOptions(), u"i,m,s,w,x");
}

TEST(QVTextFindParams, RoundTripsEveryFieldThroughItsDictionary) {
  QVTextFindParams params;
  params.type = QVTextFindParams::RegexType;
  params.granularity = 3;
  params.matchCase = false;
  // Four characters: a, backslash, t, b. The stored text keeps the backslash; processedFindValue()
  // turns the pair into a tab.
  params.findValue = u"a\\tb";
  params.replaceValue = u"$1";
  params.dotMatchesAll = params.allowComments = true;

  const QVTextFindParams copy(params.dictionary());
  EXPECT_EQ(copy.dictionary(), params.dictionary());
  EXPECT_EQ(copy.type, 1);
  EXPECT_EQ(copy.granularity, 3);
  EXPECT_FALSE(copy.matchCase);
  EXPECT_TRUE(copy.dotMatchesAll && copy.allowComments && !copy.matchLines && !copy.unicodeWords);
  EXPECT_EQ(copy.processedFindValue(), u"a\tb");
}

TEST(QVTextFindParams, EqualityIsByTheFindAndReplaceTextsInTheirPlaces) {
  QVTextFindParams literal;
  literal.findValue = u"a";
  literal.replaceValue = u"b";
  QVTextFindParams regex = literal;
  regex.type = QVTextFindParams::RegexType;
  regex.matchLines = true;
  EXPECT_EQ(literal, regex);
  // Equal records must have equal hashes, or an unordered set would keep both.
  EXPECT_EQ(literal.hash(), regex.hash());

  QVTextFindParams swapped;  // the texts exchanged: a different search
  swapped.findValue = u"b";
  swapped.replaceValue = u"a";
  EXPECT_NE(literal, swapped);
  // A hash that mixed the two texts without regard to their order would give the same number here.
  EXPECT_NE(literal.hash(), swapped.hash());
  // The regex record equals the literal one and is dropped, which leaves two.
  EXPECT_EQ((std::unordered_set<QVTextFindParams>{literal, regex, swapped}.size()), 2u);
}

TEST(QVTextFindParams, WritesTheFindTextToTheFindPasteboard) {
  QVTextFindParams params;
  params.findValue = u"needle";
  params.writeFindStringToPasteboard();
  EXPECT_EQ(findPasteboard().string(platform::PasteboardTypeString), String(u"needle"));
}

}  // namespace
}  // namespace qv::editor
