/*
 * Feeds short texts to Lexer and compares the full token list, covering keywords, names, numbers,
 * properties and leftovers. The helpers build the expected tokens, so each case reads as the
 * sequence it should produce.
 */
#include "components/Lexer.h"

#include <gtest/gtest.h>

#include <vector>

namespace qv {
namespace {

using Kind = Token::Kind;

Token identifier(String text) { return Token(Kind::Identifier, std::move(text)); }
Token other(String text) { return Token(Kind::Other, std::move(text)); }
// A number token has empty text and carries its value as a float.
Token number(float value) { return Token(Kind::Number, {}, value); }
Token property(String text) { return Token(Kind::Property, std::move(text)); }
Token of(Kind kind) { return Token(kind); }

struct LexerCase {
  String input;
  std::vector<Token> tokens;
};

TEST(Lexer, SplitsTextIntoTokens) {
  // Only the exact word "def" is a keyword. Digits and dots are taken as one run and the leading
  // number in it counts, so "1.2.3" is 1.2 and "..." is 0. A letter outside ASCII becomes an Other
  // token.
  const LexerCase cases[] = {
      {u"", {}},
      {u" \t\n ", {}},
      {u"def f(x, 2.5)",
       {of(Kind::Define), identifier(u"f"), of(Kind::ParensOpen), identifier(u"x"), of(Kind::Comma), number(2.5f),
        of(Kind::ParensClose)}},
      {u"define DEF def1", {identifier(u"define"), identifier(u"DEF"), identifier(u"def1")}},
      {u"abc123 12ab", {identifier(u"abc123"), number(12), identifier(u"ab")}},
      {u"...", {number(0)}},
      {u"1.2.3", {number(1.2f)}},
      {u".5", {number(0.5f)}},
      {u"x=1", {identifier(u"x"), other(u"="), number(1)}},
      {u"a_b", {identifier(u"a"), other(u"_"), identifier(u"b")}},
      {u"\\p{Lowercase Letter}", {property(u"\\p{Lowercase Letter}")}},
      {u"\\q", {other(u"\\"), identifier(u"q")}},
      {u"\r\n", {other(u"\r\n")}},          // one user-perceived character
      {u"e\u0301", {identifier(u"e")}},     // the mark goes with the letter it follows
      {u"\u00e9t\u00e9", {other(u"\u00e9"), identifier(u"t"), other(u"\u00e9")}},
      {u"x;", {identifier(u"x"), other(u";")}},
  };
  for (const LexerCase& c : cases) {
    EXPECT_EQ(Lexer(c.input).tokenize(), c.tokens) << toUtf8(c.input);
  }
}

TEST(Lexer, GivesTheSameTokensEveryTime) {
  // The lexer is const and tokenize runs twice, so no reading position may be left over from the
  // first call.
  const Lexer lexer(u"f(1)");
  EXPECT_EQ(lexer.tokenize(), lexer.tokenize());
  EXPECT_EQ(lexer.input(), u"f(1)");
}

}  // namespace
}  // namespace qv
