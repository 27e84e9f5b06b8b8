/*
 * Rewraps and quotes short texts and compares the exact result, line breaks included. An action
 * comes from one of the factory functions or from explicit parameters, and the fixture's helper
 * applies it to a temporary attributed string and returns the characters. Before each case the
 * fixture installs new in-memory user defaults, so a width stored by one case cannot change the
 * wrapping in another. The last case works on an attributed string directly because it also
 * compares attributes.
 */
#include "actions/WrapAction.h"

#include <gtest/gtest.h>

#include "engine/QV9ParamKey.h"
#include "helpers/QVPrefs.h"
#include "platform/AttributedString.h"
#include "platform/Log.h"
#include "platform/UserDefaults.h"

namespace qv {
namespace {

class WrapActionTest : public ::testing::Test {
 protected:
  void SetUp() override { platform::UserDefaults::setStandard(platform::UserDefaults::inMemory()); }

  static String wrapped(const std::shared_ptr<WrapAction>& action, const String& text) {
    AttributedString attributed(text);
    action->performAction(attributed);
    return attributed.string();
  }
};

TEST_F(WrapActionTest, JoinsAndBreaksAtBlanksKeepingBlankLines) {
  const String text = u"one two three\nfour five six seven\neight\n\nnine ten eleven twelve thirteen\n";
  // Single breaks count as blanks and the words are laid out afresh. "one two three four" takes 18
  // characters and " five" would make 23, so the line ends there. "five six seven eight" is
  // exactly 20 and still fits, so the width itself is allowed.
  EXPECT_EQ(wrapped(WrapAction::actionWrapTextAt(20), text),
            u"one two three four\nfive six seven eight\n\nnine ten eleven\ntwelve thirteen\n");
  // A word longer than the width stays whole on its own line.
  EXPECT_EQ(wrapped(WrapAction::actionWrapTextAt(5), u"a abcdefghijkl b"), u"a\nabcdefghijkl\nb");
}

TEST_F(WrapActionTest, WidthComesFromTheUsersOptionsWhenNotGiven) {
  const String words = u"aaaa bbbb cccc dddd";
  EXPECT_EQ(wrapped(WrapAction::actionWrapText(), words), words);  // registered 70
  // "aaaa bbbb" is 9 characters long and just fits. The action below is created after the option
  // is stored, so the case holds whether the width is read at creation or when the action runs.
  QVPrefs::set(Value(Value::Dictionary{{u"wrap_amount", Value(9)}}), QVPrefKey::TextWrapOptions);
  EXPECT_EQ(wrapped(WrapAction::actionWrapText(), words), u"aaaa bbbb\ncccc dddd");
}

TEST_F(WrapActionTest, QuotesEveryLineButFollowsNoFinalBreak) {
  // Quoting joins the lines first, so a single break disappears and one quoted line remains. In
  // the next text the blank line separates paragraphs and gets a quote of its own, while nothing
  // follows the final break.
  EXPECT_EQ(wrapped(WrapAction::actionQuoteText(), u"hello\nworld"), u" > hello world");
  EXPECT_EQ(wrapped(WrapAction::actionQuoteText(), u"hello\n\nworld\n"), u" > hello\n > \n > world\n");
  EXPECT_EQ(wrapped(WrapAction::actionQuoteTextAtLevel(2), u"a"), u" >> a");
  // The number of markers stops at ten, however high the level. Level 0 below adds no quote at all
  // but still joins the lines.
  EXPECT_EQ(wrapped(WrapAction::actionQuoteTextAtLevel(25), u"a"), u" >>>>>>>>>> a");
  EXPECT_EQ(wrapped(WrapAction::actionQuoteTextAtLevel(0), u"a\nb"), u"a b");
  // Increasing the quote puts one more in front of the lines as they stand; unlike the calls above
  // it does not join them.
  EXPECT_EQ(wrapped(WrapAction::actionIncreaseQuote(), u"> a\n> b\n"), u" > > a\n > > b\n");
}

TEST_F(WrapActionTest, QuotesAtTheLevelOfTheFirstLine) {
  platform::Log::Capture log;
  // Level 99 takes the level from the text itself. ">> one" has two markers and one space, so the
  // old quotes are taken off, the words joined, and the result quoted at level 2.
  EXPECT_EQ(wrapped(WrapAction::actionQuoteTextAtLevel(99), u">> one\n>> two\n"), u" >> one two\n");
  // This has to come before the next call, since the comparison expects exactly one logged entry.
  EXPECT_EQ(log.systemLines(), (std::vector<std::string>{"Quote Level: 2\nSpaces after quote:1"}));
  EXPECT_EQ(wrapped(WrapAction::actionQuoteTextAtLevel(99), u"plain\n"), u"plain\n");
}

TEST_F(WrapActionTest, QuoteTextsAreInsertedAsTyped) {
  // Template characters in a quote stay themselves; an empty quote string loses no line.
  const auto dollar = std::make_shared<WrapAction>(UserBaseAction::Parameters{
      {String(QV9ParamKey::quoteLevel), Value(1)}, {String(QV9ParamKey::quoteMarker), Value(u"$1\\")},
      {String(QV9ParamKey::wrapAmount), Value(3)}});
  // The marker is three characters: a dollar sign, a "1" and a backslash. The finished quote is
  // longer than the width of 3, yet "ab" still fits after it, so the width measures the text
  // without its quote.
  EXPECT_EQ(wrapped(dollar, u"ab cd"), u" $1\\ ab\n $1\\ cd");
  const auto empty = std::make_shared<WrapAction>(UserBaseAction::Parameters{
      {String(QV9ParamKey::quoteLevel), Value(1)}, {String(QV9ParamKey::quoteMarker), Value(u"")},
      {String(QV9ParamKey::quotePrefix), Value(u"")}, {String(QV9ParamKey::quotePostfix), Value(u"")},
      {String(QV9ParamKey::wrapAmount), Value(3)}});
  EXPECT_EQ(wrapped(empty, u"ab cd ef"), u"ab\ncd\nef");
}

TEST_F(WrapActionTest, BreaksKeepTheAttributesOfTheBlanksTheyReplace) {
  const Attributes bold = {{u"b", AttributeValue(1)}};
  AttributedString text(u"aaa");
  text.append(u" ", bold);
  text.append(u"bbb", {});
  // At width 3 the text has to break at its one blank. The break takes over the bold attribute of
  // that blank, while the words on both sides stay plain.
  WrapAction::actionWrapTextAt(3)->performAction(text);
  AttributedString expected(u"aaa");
  expected.append(u"\n", bold);
  expected.append(u"bbb", {});
  EXPECT_EQ(text, expected);
}

}  // namespace
}  // namespace qv
