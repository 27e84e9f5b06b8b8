/*
 * Each token is read in two steps: the first character picks a state from a table, then that state
 * alone decides how far the token reaches. ASCII characters use two configurable tables, one for
 * starting a token and one for continuing a word, while other characters are classified by ICU's
 * Unicode properties. Symbols and comment markers sit in lists keyed by their first UTF-16 unit,
 * so they are consulted only when the routing leads to them. Configuration survives a new text;
 * only the text and the position are replaced.
 */
#include "platform/Tokenizer.h"

#include <unicode/uchar.h>
#include <unicode/utf16.h>

#include <algorithm>
#include <string>

namespace qv::platform {

namespace {

bool isAsciiLetter(char16_t c) { return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z'); }
bool isAsciiDigit(char16_t c) { return c >= u'0' && c <= u'9'; }

// Needs a position inside the text. An unpaired surrogate comes back as its own value, which ICU
// counts as neither space nor alphanumeric, so it ends up a one-unit symbol.
UChar32 codePointAt(const String& text, size_t position) {
  UChar32 c;
  size_t index = position;
  U16_NEXT(text.data(), index, text.size(), c);
  return c;
}

// Keeps the list in descending length, so the first prefix match in a scan is also the longest.
// With lengths 3 and 1 present, an item of length 2 goes in at index 1; equal lengths keep their
// order of insertion.
template <typename Item>
void insertLongestFirst(std::vector<Item>& items, Item item, size_t (*length)(const Item&)) {
  auto place = std::find_if(items.begin(), items.end(), [&](const Item& other) { return length(other) < length(item); });
  items.insert(place, std::move(item));
}

}  // namespace

Token Token::make(TokenType type, String text, double value) {
  Token token;
  token.type = type;
  token.range = {0, static_cast<int64_t>(text.size())};
  token.text = std::move(text);
  token.value = value;
  return token;
}

Tokenizer::Tokenizer() {
  for (char16_t c = 0; c < 128; ++c) {
    states_[c] = u_isUWhiteSpace(c) ? State::Whitespace
                 : isAsciiLetter(c) ? State::Word
                 : isAsciiDigit(c)  ? State::Number
                                    : State::Symbol;
    wordCharacters_[c] = isAsciiLetter(c);
  }
}

void Tokenizer::setState(char16_t first, char16_t last, State state) {
  // The bound of 128 keeps the index inside the table and also ends the loop when `last` is
  // 0xFFFF, which a 16-bit counter could never exceed.
  for (char16_t c = first; c <= last && c < 128; ++c) states_[c] = state;
}

void Tokenizer::setWordCharacters(char16_t first, char16_t last, bool continuesWord) {
  for (char16_t c = first; c <= last && c < 128; ++c) wordCharacters_[c] = continuesWord;
}

void Tokenizer::addSymbol(StringView symbol) {
  auto& list = symbols_[symbol.front()];
  if (std::find(list.begin(), list.end(), symbol) != list.end()) return;
  insertLongestFirst<String>(list, String(symbol), [](const String& s) { return s.size(); });
}

// Registering a marker does not route its first character: until setState sends that character to
// the comment state, the marker is never looked up.
void Tokenizer::addComment(StringView startMarker, StringView endMarker) {
  auto& list = comments_[startMarker.front()];
  // A start marker has one end marker, so adding it again replaces the earlier pair.
  std::erase_if(list, [&](const Marker& marker) { return marker.start == startMarker; });
  insertLongestFirst<Marker>(list, Marker{String(startMarker), String(endMarker)},
                             [](const Marker& marker) { return marker.start.size(); });
}

void Tokenizer::setText(StringView text) {
  text_.assign(text);
  position_ = 0;
}

Tokenizer::State Tokenizer::stateAt(size_t position) const {
  const char16_t c = text_[position];
  if (c < 128) return states_[c];
  const UChar32 point = codePointAt(text_, position);
  if (u_isUWhiteSpace(point)) return State::Whitespace;
  // Digits outside ASCII count as alphanumeric here, so they begin words, not numbers.
  return u_isalnum(point) ? State::Word : State::Symbol;
}

bool Tokenizer::continuesWord(size_t position) const {
  const char16_t c = text_[position];
  if (c < 128) return wordCharacters_[c];
  const UChar32 point = codePointAt(text_, position);
  return u_isalnum(point) && !u_isUWhiteSpace(point);
}

size_t Tokenizer::codePointEnd(size_t position) const {
  size_t index = position;
  U16_FWD_1(text_.data(), index, text_.size());
  return index;
}

size_t Tokenizer::symbolEnd(size_t position) const {
  if (auto found = symbols_.find(text_[position]); found != symbols_.end()) {
    const StringView rest = StringView(text_).substr(position);
    for (const String& symbol : found->second) {
      if (rest.starts_with(symbol)) return position + symbol.size();
    }
  }
  return codePointEnd(position);
}

const Tokenizer::Marker* Tokenizer::commentAt(size_t position) const {
  auto found = comments_.find(text_[position]);
  if (found == comments_.end()) return nullptr;
  const StringView rest = StringView(text_).substr(position);
  for (const Marker& marker : found->second) {
    if (rest.starts_with(marker.start)) return &marker;
  }
  return nullptr;
}

Token Tokenizer::nextToken() {
  while (position_ < text_.size()) {
    const size_t start = position_;
    State state = stateAt(start);
    const Marker* comment = state == State::Comment ? commentAt(start) : nullptr;
    if (state == State::Comment && comment == nullptr) state = State::Symbol;
    size_t end = start;
    TokenType type = TokenType::Symbol;
    double value = 0;
    switch (state) {
      case State::Whitespace:
        type = TokenType::Whitespace;
        end = codePointEnd(start);
        while (end < text_.size() && stateAt(end) == State::Whitespace) end = codePointEnd(end);
        break;
      case State::Word:
        type = TokenType::Word;
        end = codePointEnd(start);
        while (end < text_.size() && continuesWord(end)) end = codePointEnd(end);
        break;
      case State::Number: {
        type = TokenType::Number;
        end = start + 1;
        while (end < text_.size() && isAsciiDigit(text_[end])) ++end;
        // The point belongs to the number only when a digit follows. "3." gives 3 and then the
        // symbol ".", and "1.2.3" gives 1.2, "." and 3.
        if (allowsFractions_ && end + 1 < text_.size() && text_[end] == u'.' && isAsciiDigit(text_[end + 1])) {
          end += 2;
          while (end < text_.size() && isAsciiDigit(text_[end])) ++end;
        }
        std::string digits;
        for (size_t i = start; i < end; ++i) digits.push_back(static_cast<char>(text_[i]));  // digits and '.'
        value = std::strtod(digits.c_str(), nullptr);
        break;
      }
      case State::Comment: {
        type = TokenType::Comment;
        const size_t close = comment->end.empty() ? String::npos : text_.find(comment->end, start + comment->start.size());
        end = close == String::npos ? text_.size() : close + comment->end.size();
        break;
      }
      case State::Symbol:
        end = symbolEnd(start);
        break;
    }
    // Moving on before the skip below keeps an unreported run from being read again. Every state
    // consumes at least one unit, so the loop ends.
    position_ = end;
    if ((type == TokenType::Whitespace && !reportsWhitespace_) || (type == TokenType::Comment && !reportsComments_)) continue;
    Token token;
    token.type = type;
    token.text = text_.substr(start, end - start);
    token.range = {static_cast<int64_t>(start), static_cast<int64_t>(end - start)};
    token.value = value;
    return token;
  }
  Token end;
  end.range = {static_cast<int64_t>(text_.size()), 0};
  return end;
}

std::vector<Token> Tokenizer::remainingTokens() {
  std::vector<Token> tokens;
  for (Token token = nextToken(); !token.isEndOfInput(); token = nextToken()) tokens.push_back(std::move(token));
  return tokens;
}

}  // namespace qv::platform
