// SpellChecker finds misspelled words in UTF-16 text and offers ordered correction guesses for them,
// on hunspell with one dictionary (an .aff/.dic pair named after its language, such as "en_US").
//
// Words are the word units of TextBreaks; a word without a letter (a number, say) is never misspelled,
// and a word longer than `kMaxWordLength` units is neither checked nor guessed, so a long run of letters
// cannot make a check slow. Only UTF-8 dictionaries are accepted; a checker whose dictionary is missing
// or unreadable is unavailable: it finds no misspelled word and has no guesses.
//
// Thread-safe: calls on one checker are serialised (hunspell keeps state between calls).
#pragma once

#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/String.h"

class Hunspell;

namespace qv::platform {

class SpellChecker {
 public:
  static constexpr int64_t kMaxWordLength = 100;
  static constexpr const char* kDefaultFolder = "/usr/share/hunspell";
  static constexpr const char* kDefaultLanguage = "en_US";

  // Opens `<folder>/<language>.aff` and `<folder>/<language>.dic`.
  SpellChecker(const std::string& folder, const std::string& language);
  ~SpellChecker();
  SpellChecker(const SpellChecker&) = delete;
  SpellChecker& operator=(const SpellChecker&) = delete;

  // The process-wide checker: the one last installed, else the default language's dictionary in the
  // default folder (opened on first use).
  static std::shared_ptr<SpellChecker> shared();
  // Replaces the process-wide checker (tests, or a user's choice of dictionary); null restores the default.
  static void installShared(std::shared_ptr<SpellChecker> checker);

  bool isAvailable() const { return hunspell_ != nullptr; }
  // The language of the dictionary, such as "en_US".
  const std::string& language() const { return language_; }

  // The ranges of the misspelled words of `text`, in text order.
  std::vector<Range> misspelledWordRanges(StringView text) const;
  // The dictionary's guesses for `word`, best first; none for a correct or over-long word.
  std::vector<String> guesses(StringView word) const;

 private:
  std::string language_;
  std::unique_ptr<Hunspell> hunspell_;
  mutable std::mutex mutex_;
};

}  // namespace qv::platform
