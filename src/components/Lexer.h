// Lexer splits a text into tokens with a fixed, ordered table of regular expressions: at each step
// the first row whose pattern matches at the start of the remaining text decides the token, and as
// many user-perceived characters as the match holds are removed. The rows, in order: one blank
// (space, tab or line feed; dropped), an ASCII identifier ("def" alone is Define), a run of digits
// and dots (Number, the float value of its longest leading decimal part, 0 when there is none),
// "(", ")", ",", and a property reference "\p{...}" of letters, spaces and underscores. A character
// no row accepts becomes an Other token of that one character, so every character of the input is
// in exactly one token or dropped as a blank; combining marks go with the character they follow.
//
// tokenize never fails. Cost: each step matches at the start of the remaining text, so the work
// grows with the input length times the number of tokens. Thread-safe (the compiled patterns are
// cached per thread).
#pragma once

#include <utility>
#include <vector>

#include "platform/String.h"

namespace qv {

struct Token {
  // In this order; BaseToken is never produced.
  enum class Kind { Identifier, Number, Property, Other, BaseToken, Define, ParensOpen, ParensClose, Comma };

  explicit Token(Kind kind, String text = {}, float number = 0)
      : kind(kind), text(std::move(text)), number(number) {}

  Kind kind;
  String text;   // Identifier, Property and Other
  float number;  // Number

  friend bool operator==(const Token&, const Token&) = default;
};

class Lexer {
 public:
  explicit Lexer(String input) : input_(std::move(input)) {}

  const String& input() const { return input_; }
  std::vector<Token> tokenize() const;

 private:
  String input_;
};

}  // namespace qv
