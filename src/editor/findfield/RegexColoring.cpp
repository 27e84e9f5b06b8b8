/*
 * Cuts a field's text into tokens, gives each a category and marks the invalid ones. A regular
 * expression first becomes a REWorkTokenTree, because a group can only be judged by its whole run;
 * replacement templates and plain texts need no tree and are coloured token by token. The validity
 * checks mostly hand small pieces of the pattern to ICU. Each tokenizer is built on first use and
 * then kept, taking a new text on every call.
 */
#include "editor/findfield/RegexColoring.h"

#include <unicode/uregex.h>

#include <algorithm>

#include "editor/findfield/REWorkToken.h"
#include "platform/Regex.h"

namespace qv::editor {

namespace {

using platform::Tokenizer;

// Fixed texts become symbols and delimited elements become comments, so that "\p{L}" arrives as
// one token. Whitespace and comments must be reported, or the coloured ranges would have gaps.
std::unique_ptr<Tokenizer> makeRegexTokenizer() {
  auto tokenizer = std::make_unique<Tokenizer>();
  tokenizer->setReportsWhitespace(true);
  tokenizer->setWordCharacters(u'0', u'9', true);
  for (const auto& [text, kind] : RETokenInfo::tokenTable()) tokenizer->addSymbol(text);
  for (const auto& [start, delimited] : RETokenInfo::multiCharTokenTable()) {
    tokenizer->addComment(start, delimited.endMarker);
    tokenizer->setState(start.front(), start.front(), Tokenizer::State::Comment);
  }
  tokenizer->setState(u'w', u'w', Tokenizer::State::Word);
  // The quotes stay symbols (the tokenizer's default), so that they start no quoted string.
  tokenizer->setReportsComments(true);
  return tokenizer;
}

std::unique_ptr<Tokenizer> makeReplaceTokenizer() {
  auto tokenizer = std::make_unique<Tokenizer>();
  tokenizer->setReportsWhitespace(true);
  tokenizer->setAllowsFractions(false);
  for (const auto& [text, kind] : RETokenInfo::replaceTemplateTokenTable()) tokenizer->addSymbol(text);
  for (const String& prefix : RETokenInfo::replaceTemplateValueTokenList()) {
    tokenizer->addComment(prefix, RETokenInfo::replaceValueTokenSuffix());
  }
  // Both variable prefixes begin with "$", so this one character is enough to start them.
  tokenizer->setState(u'$', u'$', Tokenizer::State::Comment);
  tokenizer->setReportsComments(true);
  tokenizer->setState(u'w', u'w', Tokenizer::State::Word);
  return tokenizer;
}

// The length is passed explicitly, so the view needs no terminating null. The pattern is compiled
// only for its status and closed again at once.
bool compiles(StringView pattern) {
  UErrorCode status = U_ZERO_ERROR;
  URegularExpression* regex =
      uregex_open(pattern.data(), static_cast<int32_t>(pattern.size()), 0, nullptr, &status);
  if (regex != nullptr) uregex_close(regex);
  return U_SUCCESS(status);
}

// The anchors make the whole token count, so "$v{a" fails, while an empty name as in "$v{}"
// passes.
bool isWellFormedVariable(StringView raw) {
  static const auto pattern = platform::Regex::make(u"\\A\\$v\\{(.*?)\\}\\z");
  return pattern.ok() && pattern.value().firstMatch(raw, {0, static_cast<int64_t>(raw.size())}).has_value();
}

bool validateToken(const REWorkTokenTree& tree, size_t index, StringView text) {
  const REWorkToken& token = tree.token(index);
  const int category = RETokenInfo::categoryForTokenKind(token.tokenKind());
  if (token.isCollection()) {
    // A group cut out of its expression may refer to a group outside the run. In "(a)(b\2)" the
    // second run, "(b\2)", has only one group, so the second attempt compiles "(b\1)" instead.
    return compiles(tree.rawText(index, text, false)) || compiles(tree.rawText(index, text, true));
  }
  const String raw = tree.rawText(index, text, false);
  if (category == CategoryCharClass || category == CategoryProperty || category == CategoryName) return compiles(raw);
  // A quantifier needs something to repeat, so "a" stands in for it: "{2,3}" is tested as
  // "a{2,3}", and "{3,2}" is refused because its limits are reversed.
  if (category == CategoryOperator || category == CategoryCountLimits) return compiles(u"a" + raw);
  if (token.tokenKind() == KindVariable) return isWellFormedVariable(raw);
  // The tree stores a closing token inside the group it closes. A stray ")" therefore has another
  // parent, such as the root, and is invalid.
  if (token.tokenKind() == KindGroupClose) return tree.token(tree.parentOf(index)).tokenKind() == KindGroupOpen;
  return true;
}

}  // namespace

RegexColoring::RegexColoring() = default;
RegexColoring::~RegexColoring() = default;

std::vector<ColoredToken> RegexColoring::regexPattern(StringView text) {
  if (text.empty()) return {};
  if (!regexTokenizer_) regexTokenizer_ = makeRegexTokenizer();
  regexTokenizer_->setText(text);
  const REWorkTokenTree tree(regexTokenizer_->remainingTokens());
  // The tree keeps text order, so colouring each level with its groups' contents after the group
  // token is one pass over the nodes.
  std::vector<ColoredToken> colored;
  // The root is never coloured, which is why one entry fewer is reserved and the loop starts at 1.
  colored.reserve(tree.size() - 1);
  for (size_t index = 1; index < tree.size(); ++index) {
    const REWorkToken& token = tree.token(index);
    ColoredToken entry{token.sourceToken().range, RETokenInfo::categoryForTokenKind(token.tokenKind())};
    if (!validateToken(tree, index, text)) entry.marking = ColoredToken::Marking::InvalidBackground;
    colored.push_back(entry);
  }
  return colored;
}

std::vector<ColoredToken> RegexColoring::replaceTemplate(StringView text) {
  return replacement(text, &RETokenInfo::categoryForReplaceTokenKind);
}

std::vector<ColoredToken> RegexColoring::textPattern(StringView text) {
  return replacement(text, &RETokenInfo::categoryForTextTokenKind);
}

// Both modes share the tokens and the validity check and differ only in the lookup: "$1" is a
// capture in a template and ordinary text in a plain text.
std::vector<ColoredToken> RegexColoring::replacement(StringView text, int (*categoryLookup)(int)) {
  if (text.empty()) return {};
  if (!replaceTokenizer_) replaceTokenizer_ = makeReplaceTokenizer();
  replaceTokenizer_->setText(text);
  std::vector<ColoredToken> colored;
  for (platform::Token token = replaceTokenizer_->nextToken(); !token.isEndOfInput();
       token = replaceTokenizer_->nextToken()) {
    token.kind = RETokenInfo::replaceTemplateTokenKindForString(token.text);
    ColoredToken entry{token.range, categoryLookup(token.kind)};
    if (!validateReplacementToken(token)) entry.marking = ColoredToken::Marking::InvalidForeground;
    colored.push_back(entry);
  }
  return colored;
}

// Reads token.kind, so the caller must classify the token first; any kind other than 4 passes
// unchecked. Spaces are dropped from a copy, so "$v{a} " still counts as closed.
bool RegexColoring::validateReplacementToken(const platform::Token& token) {
  if (token.kind != ReplaceKindVariable) return true;
  String compact = token.text;
  std::erase(compact, u' ');
  const auto& prefixes = RETokenInfo::replaceTemplateValueTokenList();
  const bool opensVariable =
      std::any_of(prefixes.begin(), prefixes.end(), [&](const String& prefix) { return compact.starts_with(prefix); });
  return !opensVariable || compact.ends_with(RETokenInfo::replaceValueTokenSuffix());
}

}  // namespace qv::editor
