// RegexColoring splits the text of a find or replace field into coloured tokens: a regular
// expression by the role of each element, a replacement template by its capture references, case
// operators and variables, and a plain find text by its escapes and variables. It is the logic of
// RegexSyntaxHighlighter, free of Qt: colours and fonts are the highlighter's, by category.
//
// What callers may rely on:
//  - The ranges of the answer cover the text exactly, in order, without gaps or overlaps: colouring
//    never changes, drops or adds a character. An empty text gives no tokens.
//  - Invalid elements are marked, never reported otherwise: in a regular expression an element that
//    cannot compile (a group, class, property, name, quantifier or operator that ICU refuses, an
//    unbalanced ")", a malformed "$v{...}") is InvalidBackground (label colour on orange); in a
//    replacement or a plain text, a variable opened by "$v{" or "$c{" and never closed is
//    InvalidForeground (the colour of category 99).
//  - Should anything fail inside, the answer is empty (the text stays uncoloured) and the next call
//    starts with fresh tokenizers.
//
// Cost: tokenizing is linear in the text; a regular expression also compiles one pattern for each
// group, class, property, name, quantifier and operator token (a group's pattern is its whole run,
// so deeply nested groups cost the square of their depth). Not thread-safe: the tokenizers hold
// their text.
#pragma once

#include <memory>
#include <vector>

#include "editor/findfield/RETokenInfo.h"
#include "platform/Tokenizer.h"

namespace qv::editor {

struct ColoredToken {
  enum class Marking { Valid, InvalidBackground, InvalidForeground };
  Range range;
  int category = CategoryText;  // 0 takes the regular font, every other category the bold one
  Marking marking = Marking::Valid;

  friend bool operator==(const ColoredToken&, const ColoredToken&) = default;
};

class RegexColoring {
 public:
  RegexColoring();
  ~RegexColoring();

  std::vector<ColoredToken> regexPattern(StringView text);
  std::vector<ColoredToken> replaceTemplate(StringView text);
  // A plain find or replace text: only escapes and variables stand out.
  std::vector<ColoredToken> textPattern(StringView text);
  std::vector<ColoredToken> find(StringView text, bool isRegex) {
    return isRegex ? regexPattern(text) : textPattern(text);
  }
  std::vector<ColoredToken> replace(StringView text, bool isRegex) {
    return isRegex ? replaceTemplate(text) : textPattern(text);
  }

  // Whether a replacement token is well formed: false only for a variable ("$v{" or "$c{", spaces
  // ignored) that does not end with "}".
  static bool validateReplacementToken(const platform::Token& token);

 private:
  std::vector<ColoredToken> replacement(StringView text, int (*categoryLookup)(int));

  std::unique_ptr<platform::Tokenizer> regexTokenizer_;
  std::unique_ptr<platform::Tokenizer> replaceTokenizer_;
};

}  // namespace qv::editor
