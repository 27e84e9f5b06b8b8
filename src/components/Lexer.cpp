#include "components/Lexer.h"

#include <algorithm>
#include <charconv>
#include <optional>
#include <string>

#include "helpers/StringRegex.h"
#include "platform/TextBreaks.h"

namespace qv {
namespace {

using TokenGenerator = std::optional<Token> (*)(StringView matched);

struct TokenRow {
  StringView pattern;
  TokenGenerator generator;
};

std::optional<Token> identifierOrDefine(StringView matched) {
  if (matched == u"def") return Token(Token::Kind::Define);
  return Token(Token::Kind::Identifier, String(matched));
}

// The value of the longest leading part that reads as a decimal number, 0 when there is none.
// The matched text is ASCII digits and dots only.
std::optional<Token> number(StringView matched) {
  const std::string ascii(matched.begin(), matched.end());
  float value = 0;
  std::from_chars(ascii.data(), ascii.data() + ascii.size(), value, std::chars_format::fixed);
  return Token(Token::Kind::Number, {}, value);
}

const TokenRow tokenTable[] = {
    {u"[ \t\n]", [](StringView) -> std::optional<Token> { return std::nullopt; }},
    {u"[a-zA-Z][a-zA-Z0-9]*", identifierOrDefine},
    {u"[0-9.]+", number},
    {u"\\(", [](StringView) -> std::optional<Token> { return Token(Token::Kind::ParensOpen); }},
    {u"\\)", [](StringView) -> std::optional<Token> { return Token(Token::Kind::ParensClose); }},
    {u",", [](StringView) -> std::optional<Token> { return Token(Token::Kind::Comma); }},
    {u"\\\\p\\{[[:letter:] _]+\\}",
     [](StringView matched) -> std::optional<Token> { return Token(Token::Kind::Property, String(matched)); }},
};

// The number of UTF-16 units that the first `clusters` user-perceived characters of `text` take.
int64_t unitsOfClusters(StringView text, int64_t clusters) {
  int64_t units = 0;
  platform::enumerateUnits(text, {0, static_cast<int64_t>(text.size())}, platform::TextUnit::GraphemeCluster,
                           [&](Range unit, Range) {
                             if (clusters-- <= 0) return false;
                             units = unit.end();
                             return true;
                           });
  return units;
}

int64_t clusterCount(StringView text) {
  int64_t count = 0;
  platform::enumerateUnits(text, {0, static_cast<int64_t>(text.size())}, platform::TextUnit::GraphemeCluster,
                           [&](Range, Range) {
                             ++count;
                             return true;
                           });
  return count;
}

}  // namespace

std::vector<Token> Lexer::tokenize() const {
  std::vector<Token> tokens;
  StringView remaining = input_;
  while (!remaining.empty()) {
    std::optional<int64_t> consumed;
    for (const TokenRow& row : tokenTable) {
      const std::optional<String> matched = firstMatch(remaining, row.pattern);
      if (!matched) continue;
      if (std::optional<Token> token = row.generator(*matched)) tokens.push_back(std::move(*token));
      // Every pattern matches at least one unit, so the text always shrinks.
      consumed = unitsOfClusters(remaining, clusterCount(*matched));
      break;
    }
    if (!consumed) {
      consumed = unitsOfClusters(remaining, 1);
      tokens.push_back(Token(Token::Kind::Other, String(remaining.substr(0, *consumed))));
    }
    // At least one unit, also past the 2^31 units that break iteration sees.
    remaining.remove_prefix(static_cast<size_t>(std::max<int64_t>(*consumed, 1)));
  }
  return tokens;
}

}  // namespace qv
