#include "actions/TextCheckingAction.h"

#include <algorithm>
#include <unordered_map>

#include "platform/AttributedStringBuilder.h"
#include "platform/SpellChecker.h"

namespace qv {

namespace {

// The spaces in guess[0, end).
size_t spacesBefore(const String& guess, size_t end) {
  return static_cast<size_t>(std::count(guess.begin(), guess.begin() + static_cast<std::ptrdiff_t>(end), u' '));
}

}  // namespace

std::shared_ptr<TextCheckingAction> TextCheckingAction::fixJammedWordsAction() {
  return std::make_shared<TextCheckingAction>(0);
}

void TextCheckingAction::performAction(AttributedString& text) {
  if (type_ != 0) return;
  text = fixJammedWordsInAttributedString(text);
}

AttributedString TextCheckingAction::fixJammedWordsInAttributedString(const AttributedString& text) {
  const auto checker = platform::SpellChecker::shared();
  const String plain = text.string();
  // A guess costs far more than a check, and a long text repeats its misspelled words: ask once each.
  std::unordered_map<String, std::optional<String>> guessed;
  AttributedStringBuilder builder(text.length());
  int64_t copied = 0;
  for (const Range& word : checker->misspelledWordRanges(plain)) {
    const String letters = plain.substr(static_cast<size_t>(word.location), static_cast<size_t>(word.length));
    auto found = guessed.find(letters);
    if (found == guessed.end()) found = guessed.emplace(letters, splittingGuess(letters, checker->guesses(letters))).first;
    const std::optional<String>& guess = found->second;
    if (!guess) continue;
    // Insert only the spaces, so that each letter keeps its own attributes even in a word styled
    // in parts; the spaces take those of the word's first character.
    const Attributes& spaceAttributes = text.attributes(word.location);
    for (size_t i = 0; i < guess->size(); ++i) {
      if ((*guess)[i] != u' ') continue;
      const int64_t at = word.location + static_cast<int64_t>(i - spacesBefore(*guess, i));
      builder.appendCopy(text, {copied, at - copied});
      builder.append(u" ", spaceAttributes);
      copied = at;
    }
  }
  if (copied == 0) return text;
  builder.appendCopy(text, {copied, text.length() - copied});
  return builder.finish();
}

std::optional<String> TextCheckingAction::splittingGuess(StringView word, const std::vector<String>& guesses) {
  for (const String& guess : guesses) {
    if (guess.find(u' ') == String::npos) continue;
    String joined = guess;
    std::erase(joined, u' ');
    if (joined == word) return guess;
  }
  return std::nullopt;
}

}  // namespace qv
