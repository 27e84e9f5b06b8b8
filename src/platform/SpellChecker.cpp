/*
 * Splits text into word units and asks one hunspell dictionary about each, converting between
 * UTF-16 and UTF-8 on the way. The constructor leaves hunspell_ null when it cannot use the
 * dictionary, and both queries test that before they take the lock around their hunspell calls.
 * The process-wide checker lives in a platformServices slot, which shared() reads through made()
 * and installShared() overwrites.
 */
#include "platform/SpellChecker.h"

#include <hunspell/hunspell.hxx>
#include <unicode/uchar.h>
#include <unicode/utf16.h>

#include <filesystem>

#include "platform/PlatformServices.h"
#include "platform/TextBreaks.h"

namespace qv::platform {

namespace {

// U16_NEXT moves `i` by one or two units, so a letter stored as a surrogate pair counts too, and a
// lone surrogate does not.
bool containsLetter(StringView word) {
  for (size_t i = 0; i < word.size();) {
    UChar32 c;
    U16_NEXT(word.data(), i, word.size(), c);
    if (u_isalpha(c)) return true;
  }
  return false;
}

}  // namespace

SpellChecker::SpellChecker(const std::string& folder, const std::string& language) : language_(language) {
  const std::filesystem::path base = std::filesystem::path(folder) / language;
  const std::string aff = base.string() + ".aff";
  const std::string dic = base.string() + ".dic";
  std::error_code error;
  // With an error code passed in, a path that cannot be examined counts as a missing dictionary
  // instead of throwing.
  if (!std::filesystem::is_regular_file(aff, error) || !std::filesystem::is_regular_file(dic, error)) return;
  auto hunspell = std::make_unique<Hunspell>(aff.c_str(), dic.c_str());
  // Words are handed over as UTF-8; a dictionary in another encoding would misread them.
  if (hunspell->get_dict_encoding() != "UTF-8") return;
  hunspell_ = std::move(hunspell);
}

SpellChecker::~SpellChecker() = default;

std::shared_ptr<SpellChecker> SpellChecker::shared() {
  return platformServices().made(&PlatformServices::spellChecker, [] {
    return std::make_shared<SpellChecker>(kDefaultFolder, kDefaultLanguage);
  });
}

void SpellChecker::installShared(std::shared_ptr<SpellChecker> checker) {
  platformServices().spellChecker = std::move(checker);
}

std::vector<Range> SpellChecker::misspelledWordRanges(StringView text) const {
  std::vector<Range> misspelled;
  if (!hunspell_) return misspelled;
  std::lock_guard lock(mutex_);
  enumerateUnits(text, Range{0, static_cast<int64_t>(text.size())}, TextUnit::Word, [&](Range word, Range) {
    const StringView letters = text.substr(word.location, word.length);
    // The length test comes first, so an over-long word is neither scanned for letters nor
    // converted.
    if (word.length <= kMaxWordLength && containsLetter(letters) && !hunspell_->spell(toUtf8(letters)))
      misspelled.push_back(word);
    return true;
  });
  return misspelled;
}

std::vector<String> SpellChecker::guesses(StringView word) const {
  std::vector<String> guesses;
  if (!hunspell_ || word.empty() || static_cast<int64_t>(word.size()) > kMaxWordLength) return guesses;
  std::lock_guard lock(mutex_);
  const std::string utf8 = toUtf8(word);
  if (hunspell_->spell(utf8)) return guesses;
  for (const std::string& guess : hunspell_->suggest(utf8)) guesses.push_back(fromUtf8(guess));
  return guesses;
}

}  // namespace qv::platform
