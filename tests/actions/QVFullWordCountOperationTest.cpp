/*
 * Tests the counting operation by calling main() directly on the test's own thread, and the label
 * that QVWordCounter makes from a dictionary of counts. The table fixes when a range counts as a
 * selection and what is a word, a paragraph and a non-space character. The label test works
 * through ICU's default locale, which belongs to the whole process.
 */
#include "actions/QVFullWordCountOperation.h"

#include <gtest/gtest.h>

#include <unicode/uloc.h>

#include "actions/QVWordCounter.h"

namespace qv {
namespace {

TEST(QVFullWordCountOperation, CountsTheRangeOrTheWholeText) {
  struct Case {
    const char16_t* text;
    // In these rows the length decides: 8 does not exceed the 13 units of text, so {10, 8} stays a
    // selection, cut to the three units "ree", while 99 selects the whole text.
    Range range;
    int64_t words, paragraphs, characters, nonSpace;
    bool isSelection;
  };
  // In the last row the characters are 10 + 2 + 1 + 1 = 14 UTF-16 units; without the space and the
  // three break units 10 remain. The carriage return and line feed make one break, hence three
  // paragraphs.
  const Case cases[] = {
      {u"one two\nthree", {0, 13}, 3, 2, 13, 11, true},
      {u"one two\nthree", {0, 0}, 3, 2, 13, 11, false},    // empty range: the whole text
      {u"one two\nthree", {2, 99}, 3, 2, 13, 11, false},   // longer than the text: the whole text
      {u"one two\nthree", {4, 3}, 1, 1, 3, 3, true},
      {u"one two\nthree", {10, 8}, 1, 1, 3, 3, true},      // clipped to the text's end
      {u"", {0, 0}, 0, 0, 0, 0, false},
      {u" \t\n\n", {0, 0}, 0, 2, 4, 0, false},  // no empty paragraph after the last break
      {u"don't stop\r\n\u2029x", {0, 0}, 3, 3, 14, 10, false},
  };
  for (const Case& c : cases) {
    QVFullWordCountOperation operation;
    operation.text = c.text;
    operation.range = c.range;
    operation.main();
    SCOPED_TRACE(toUtf8(c.text));
    EXPECT_TRUE(operation.isFinished());
    EXPECT_EQ(operation.wordCount, c.words);
    EXPECT_EQ(operation.paragraphCount, c.paragraphs);
    EXPECT_EQ(operation.charCount, c.characters);
    EXPECT_EQ(operation.nospaceCharCount, c.nonSpace);
    EXPECT_EQ(operation.isSelection, c.isSelection);
  }
}

TEST(QVFullWordCountOperation, ACancelledCountStopsAfterItsFirstPass) {
  QVFullWordCountOperation operation;
  operation.text = u"one two\nthree";
  // Cancelled before it starts, the operation still counts the words, then stops before paragraphs
  // and characters, and ends as finished.
  operation.cancel();
  operation.main();
  EXPECT_TRUE(operation.isFinished());
  EXPECT_EQ(operation.wordCount, 3);
  EXPECT_EQ(operation.paragraphCount, 0);
  EXPECT_EQ(operation.charCount, 0);
}

TEST(QVWordCounter, WritesLocalizedNumbersAndTheSelectionMark) {
  UErrorCode status = U_ZERO_ERROR;
  uloc_setDefault("en_US", &status);
  // No non-space count is given, so the parentheses show 0.
  Value::Dictionary counts{{u"word", Value(1234567)}, {u"paragraph", Value(2)}, {u"character", Value(10)}};
  EXPECT_EQ(QVWordCounter::stringFromCountDictionary(Value(counts)),
            u"Paragraphs: 2   Words: 1,234,567   Characters: 10 ( 0 )   ");
  counts[u"forSelection"] = Value(true);
  EXPECT_EQ(QVWordCounter::stringFromCountDictionary(Value(counts)),
            u"Paragraphs: 2   Words: 1,234,567   Characters: 10 ( 0 )   [Selection]");
  // The label follows the default locale at the time of the call. It stays German after this test,
  // so tests that check digit grouping must set their own.
  uloc_setDefault("de_DE", &status);
  counts[u"forSelection"] = Value(false);
  EXPECT_EQ(QVWordCounter::stringFromCountDictionary(Value(counts)),
            u"Paragraphs: 2   Words: 1.234.567   Characters: 10 ( 0 )   ");
}

}  // namespace
}  // namespace qv
