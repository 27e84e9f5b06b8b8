/*
 * Converts keys between camel case and snake case without keeping any state. Towards snake case,
 * the key is decoded into code points, cut into word ranges, and each range is mapped back to a
 * UTF-16 slice that is lower-cased. Towards camel case, the outer underscores are set aside and
 * only the pieces between them change case. A round trip can lose capitals: "myURL" gives
 * "my_url", which comes back as "myUrl".
 */
#include "components/SnakeCase.h"

#include <unicode/uchar.h>
#include <unicode/utf16.h>

#include <vector>

#include "platform/CaseMapping.h"

namespace qv {

namespace {

bool isUpperCaseLetter(UChar32 c) {
  int8_t type = u_charType(c);
  return type == U_UPPERCASE_LETTER || type == U_TITLECASE_LETTER;
}

bool isLowerCaseLetter(UChar32 c) { return u_charType(c) == U_LOWERCASE_LETTER; }

}  // namespace

String snakeCased(StringView key) {
  if (key.empty()) return String(key);
  // Positions below are indexes of characters; `offsets` maps them to UTF-16 offsets.
  std::vector<UChar32> characters;
  std::vector<size_t> offsets;
  for (size_t i = 0; i < key.size();) {
    offsets.push_back(i);
    UChar32 c;
    U16_NEXT(key.data(), i, key.size(), c);
    characters.push_back(c);
  }
  // The extra entry gives a word that runs to the last character an end offset as well.
  offsets.push_back(key.size());
  auto find = [&](size_t from, bool (*test)(UChar32)) {
    while (from < characters.size() && !test(characters[from])) ++from;
    return from;
  };

  std::vector<std::pair<size_t, size_t>> words;
  size_t wordStart = 0;
  size_t searchStart = 1;
  while (true) {
    size_t upper = find(searchStart, isUpperCaseLetter);
    if (upper >= characters.size()) break;
    words.emplace_back(wordStart, upper);
    size_t lower = find(upper, isLowerCaseLetter);
    // No lower-case letter follows, so the rest stays one word: [2, 5) in "myURL".
    if (lower >= characters.size()) {
      wordStart = upper;
      break;
    }
    if (lower == upper + 1) {
      wordStart = upper;
    } else {
      // In "myURLProperty" upper is 2 and lower is 6, so "URL" is [2, 5) and the next word starts
      // at 5, with the "P".
      words.emplace_back(upper, lower - 1);
      wordStart = lower - 1;
    }
    searchStart = lower + 1;
  }
  words.emplace_back(wordStart, characters.size());

  String result;
  for (size_t i = 0; i < words.size(); ++i) {
    if (i > 0) result.push_back(u'_');
    auto [start, end] = words[i];
    result += platform::lowercase(key.substr(offsets[start], offsets[end] - offsets[start]));
  }
  return result;
}

String keyFromSnakeCase(StringView key) {
  size_t first = key.find_first_not_of(u'_');
  if (first == StringView::npos) return String(key);
  size_t last = key.find_last_not_of(u'_');
  StringView middle = key.substr(first, last - first + 1);

  std::vector<StringView> pieces;
  for (size_t start = 0; start <= middle.size();) {
    size_t end = middle.find(u'_', start);
    if (end == StringView::npos) end = middle.size();
    // Doubled underscores give empty pieces, which are dropped. The middle starts and ends with
    // another character, so at least one piece remains for front().
    if (end > start) pieces.push_back(middle.substr(start, end - start));
    start = end + 1;
  }
  if (pieces.size() == 1) return String(key);

  String result(key.substr(0, first));
  result += platform::lowercase(pieces.front());
  for (size_t i = 1; i < pieces.size(); ++i) result += platform::capitalized(pieces[i]);
  result += key.substr(last + 1);
  return result;
}

}  // namespace qv
