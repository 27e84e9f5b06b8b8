// Tokenizer splits a text into tokens, one after the other, by routing the character at the current
// position to one of its states: whitespace, word, number, symbol or delimited comment.
//
// What callers may rely on:
//  - Every character of the text lies in exactly one token, in order, except the whitespace and
//    comment runs while they are not reported (the defaults): those are skipped. With both reported,
//    the texts of the tokens up to the end-of-input token join to exactly the text.
//  - A symbol token is the longest added symbol that begins at its position, else one character
//    (a surrogate pair stays whole).
//  - A comment token runs from the longest comment start marker at its position to its end marker
//    inclusive, or to the end of the text when the end marker never comes. A character routed to the
//    comment state where no start marker begins is read by the symbol state.
//  - Defaults: whitespace characters go to the whitespace state, letters to the word state, digits to
//    the number state (which reads a decimal fraction), everything else (the quotes too) to the
//    symbol state. Words continue with letters only.
//
// Cost: each token costs its length plus the markers and symbols that begin with its first
// character. Not thread-safe: the tokenizer holds its text and position.
#pragma once

#include <array>
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "platform/String.h"

namespace qv::platform {

enum class TokenType { EndOfInput, Whitespace, Word, Number, Symbol, Comment };

struct Token {
  TokenType type = TokenType::EndOfInput;
  String text;
  Range range{0, 0};  // where the token lies in the tokenizer's text
  double value = 0;   // a number token's value
  int kind = 0;       // free for the caller's own classification

  static Token make(TokenType type, String text, double value = 0);
  bool isEndOfInput() const { return type == TokenType::EndOfInput; }
};

class Tokenizer {
 public:
  enum class State { Whitespace, Word, Number, Symbol, Comment };

  Tokenizer();

  // Routes the characters `first` to `last` (inclusive; ASCII only) to `state`.
  void setState(char16_t first, char16_t last, State state);
  // Whether the characters `first` to `last` (ASCII only) continue a word once it has begun.
  void setWordCharacters(char16_t first, char16_t last, bool continuesWord);
  void addSymbol(StringView symbol);  // REQUIRES: not empty
  void addComment(StringView startMarker, StringView endMarker);  // REQUIRES: start not empty
  void setReportsWhitespace(bool reports) { reportsWhitespace_ = reports; }
  void setReportsComments(bool reports) { reportsComments_ = reports; }
  void setAllowsFractions(bool allows) { allowsFractions_ = allows; }

  // Starts reading `text` from its beginning. The tokenizer keeps a copy.
  void setText(StringView text);
  // The next token; the end-of-input token once the text is used up, and every time after.
  Token nextToken();
  // Every token from the current position, without the end-of-input token.
  std::vector<Token> remainingTokens();

 private:
  struct Marker {
    String start;
    String end;
  };
  State stateAt(size_t position) const;
  bool continuesWord(size_t position) const;
  size_t symbolEnd(size_t position) const;
  size_t codePointEnd(size_t position) const;
  const Marker* commentAt(size_t position) const;

  std::array<State, 128> states_;
  std::array<bool, 128> wordCharacters_;
  // Symbols and comment markers by their first character, longest first.
  std::unordered_map<char16_t, std::vector<String>> symbols_;
  std::unordered_map<char16_t, std::vector<Marker>> comments_;
  bool reportsWhitespace_ = false;
  bool reportsComments_ = false;
  bool allowsFractions_ = true;
  String text_;
  size_t position_ = 0;
};

}  // namespace qv::platform
