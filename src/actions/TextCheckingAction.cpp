#include "actions/TextCheckingAction.h"

#include <algorithm>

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
  AttributedString copy = text;
  const auto checker = platform::SpellChecker::shared();
  const String plain = text.string();
  const std::vector<Range> misspelled = checker->misspelledWordRanges(plain);
  // Last to first, so that a replacement never moves a word still to be visited.
  for (auto word = misspelled.rbegin(); word != misspelled.rend(); ++word) {
    const StringView letters = StringView(plain).substr(word->location, word->length);
    const auto guess = splittingGuess(letters, checker->guesses(letters));
    if (!guess) continue;
    // Insert only the spaces, so that each letter keeps its own attributes even in a word styled
    // in parts; the spaces take those of the word's first character.
    const AttributedString space(u" ", text.attributes(word->location, nullptr));
    for (size_t i = guess->size(); i-- > 0;)
      if ((*guess)[i] == u' ')
        copy.insert(space, word->location + static_cast<int64_t>(i - spacesBefore(*guess, i)));
  }
  return copy;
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
