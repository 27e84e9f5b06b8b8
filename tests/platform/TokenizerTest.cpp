/*
 * Checks how the tokenizer cuts text under different settings for symbols, comment markers,
 * character states and reporting. Each test configures one Tokenizer, then compares the token
 * texts in order. Settings outlast a change of text, so later expectations in a test build on the
 * earlier setup.
 */
#include "platform/Tokenizer.h"

#include <gtest/gtest.h>

namespace qv::platform {
namespace {

// Setting the text starts a new run, so one tokenizer can serve several calls.
std::vector<String> texts(Tokenizer& tokenizer, StringView text) {
  tokenizer.setText(text);
  std::vector<String> result;
  for (const Token& token : tokenizer.remainingTokens()) result.push_back(token.text);
  return result;
}

TEST(Tokenizer, ReadsTheLongestSymbolAtEachPosition) {
  Tokenizer tokenizer;
  tokenizer.addSymbol(u"(");
  tokenizer.addSymbol(u"(?<=");
  tokenizer.addSymbol(u"(?");
  // The symbols were added out of length order, which must not matter. The last bracket is
  // followed by x, so only the one-character symbol fits there.
  EXPECT_EQ(texts(tokenizer, u"(?<=(?(x"), (std::vector<String>{u"(?<=", u"(?", u"(", u"x"}));
}

TEST(Tokenizer, ReadsADelimitedRunToItsEndMarkerOrToTheEndOfTheText) {
  Tokenizer tokenizer;
  tokenizer.setReportsComments(true);
  tokenizer.addSymbol(u"\\d");
  tokenizer.addComment(u"\\Q", u"\\E");
  tokenizer.setState(u'\\', u'\\', Tokenizer::State::Comment);
  EXPECT_EQ(texts(tokenizer, u"\\Qa)\\E\\d\\Qb"), (std::vector<String>{u"\\Qa)\\E", u"\\d", u"\\Qb"}));
  // Where no start marker begins, the comment state hands over to the symbol state.
  EXPECT_EQ(texts(tokenizer, u"\\d\\k"), (std::vector<String>{u"\\d", u"\\", u"k"}));
}

TEST(Tokenizer, SkipsWhitespaceAndCommentsUnlessTheyAreReported) {
  Tokenizer tokenizer;
  tokenizer.addComment(u"#", u"\n");
  tokenizer.setState(u'#', u'#', Tokenizer::State::Comment);
  EXPECT_EQ(texts(tokenizer, u"a #x\nb  c"), (std::vector<String>{u"a", u"b", u"c"}));
  tokenizer.setReportsWhitespace(true);
  tokenizer.setReportsComments(true);
  // The end marker belongs to the comment, so the line break yields no whitespace token of its
  // own.
  EXPECT_EQ(texts(tokenizer, u"a #x\nb  c"), (std::vector<String>{u"a", u" ", u"#x\n", u"b", u"  ", u"c"}));
}

TEST(Tokenizer, ReadsWordsAndNumbersAsConfigured) {
  Tokenizer tokenizer;
  tokenizer.setText(u"ab12 3.25");
  std::vector<Token> tokens = tokenizer.remainingTokens();
  ASSERT_EQ(tokens.size(), 3u);
  EXPECT_EQ(tokens[0].text, u"ab");
  EXPECT_EQ(tokens[1].type, TokenType::Number);
  EXPECT_DOUBLE_EQ(tokens[2].value, 3.25);
  EXPECT_TRUE(tokenizer.nextToken().isEndOfInput());

  // Digits now continue a word but do not start one: ab12 stays whole while 3 is still read apart.
  tokenizer.setWordCharacters(u'0', u'9', true);
  tokenizer.setAllowsFractions(false);
  EXPECT_EQ(texts(tokenizer, u"ab12 3.25"), (std::vector<String>{u"ab12", u"3", u".", u"25"}));
}

TEST(Tokenizer, KeepsSurrogatePairsAndOtherScriptsWhole) {
  Tokenizer tokenizer;
  tokenizer.setReportsWhitespace(true);
  EXPECT_EQ(texts(tokenizer, u"\U0001F600\u00A0\u00e9t\u00e9"), (std::vector<String>{u"\U0001F600", u"\u00A0", u"\u00e9t\u00e9"}));
}

}  // namespace
}  // namespace qv::platform
