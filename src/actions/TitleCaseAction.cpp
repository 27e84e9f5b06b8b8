#include "actions/TitleCaseAction.h"

#include <unicode/uchar.h>
#include <unicode/uloc.h>
#include <unicode/utf16.h>

#include <algorithm>
#include <set>

#include "engine/QV9ParamKey.h"
#include "helpers/StringRegex.h"
#include "helpers/StringUtilities.h"
#include "platform/AttributedString.h"
#include "platform/AttributedStringBuilder.h"
#include "platform/CaseMapping.h"
#include "platform/RegexClasses.h"
#include "platform/TextBreaks.h"

namespace qv {
namespace {

std::string_view currentLocale() { return uloc_getDefault(); }

// The patterns of one word are matched by hand, a code point at a time with the classes of
// RegexClasses.h, giving what the patterns named in the comments give: a search per pattern and
// word would cost most of a title-casing.

// The code point at `i`, moving `i` past it; a lone surrogate is one code point, as in a search.
char32_t nextCodePoint(StringView text, size_t& i) {
  UChar32 character;
  U16_NEXT(text.data(), i, text.size(), character);
  return static_cast<char32_t>(character);
}

// Where the run of code points from `start` that pass `test` ends.
template <class Test>
size_t endOfRun(StringView text, size_t start, Test test) {
  size_t end = start;
  for (size_t next = end; end < text.size() && test(nextCodePoint(text, next)); end = next) {
  }
  return end;
}

// Where the first code point that passes `test` starts; npos when none does.
template <class Test>
size_t firstWhere(StringView text, Test test) {
  for (size_t i = 0; i < text.size();) {
    const size_t start = i;
    if (test(nextCodePoint(text, i))) return start;
  }
  return StringView::npos;
}

bool isDash(char32_t character) { return u_charType(static_cast<UChar32>(character)) == U_DASH_PUNCTUATION; }

// A word as "(\W*)(\w\S*)" splits it: `leading` the characters before the first word character,
// `rest` from there up to any white space, `whole` both. Nothing without a word character.
struct WordParts {
  StringView whole;
  StringView leading;
  StringView rest;
};

std::optional<WordParts> wordParts(StringView word) {
  const size_t first = firstWhere(word, platform::isRegexWordCharacter);
  if (first == StringView::npos) return std::nullopt;
  const size_t end = endOfRun(word, first, [](char32_t c) { return !platform::isRegexWhiteSpace(c); });
  return WordParts{word.substr(0, end), word.substr(0, first), word.substr(first, end - first)};
}

// The first run of word characters, as group 2 of "(\W*)(\w+)"; empty when there is none.
StringView firstLetters(StringView word) {
  const size_t first = firstWhere(word, platform::isRegexWordCharacter);
  if (first == StringView::npos) return {};
  return word.substr(first, endOfRun(word, first, platform::isRegexWordCharacter) - first);
}

// Whether a full stop is followed by a word character ("\.\w"): a file name or an abbreviation.
bool hasFullStopBeforeLetter(StringView word) {
  for (size_t stop = word.find(u'.'); stop != StringView::npos; stop = word.find(u'.', stop + 1)) {
    size_t next = stop + 1;
    if (next < word.size() && platform::isRegexWordCharacter(nextCodePoint(word, next))) return true;
  }
  return false;
}

// The first dash ("[:DashPunctuation:]"); empty when there is none.
StringView firstDash(StringView word) {
  const size_t dash = firstWhere(word, isDash);
  if (dash == StringView::npos) return {};
  size_t end = dash;
  nextCodePoint(word, end);
  return word.substr(dash, end - dash);
}

// The letter that "(\W|_*)(\w)(\S*)" takes as group 2: the first word character, except that
// a word starting with "_" takes the character after its run of "_" when that is a word character
// (else the last "_"). Its range; none without a word character.
std::optional<Range> initialLetter(StringView word) {
  size_t first = 0;
  if (!word.empty() && word[0] == u'_') {
    const size_t underscores = word.find_first_not_of(u'_');
    size_t next = underscores;
    if (underscores == StringView::npos || !platform::isRegexWordCharacter(nextCodePoint(word, next))) {
      const size_t last = (underscores == StringView::npos ? word.size() : underscores) - 1;
      return Range{static_cast<int64_t>(last), 1};
    }
    first = underscores;
  } else {
    first = firstWhere(word, platform::isRegexWordCharacter);
    if (first == StringView::npos) return std::nullopt;
  }
  size_t end = first;
  nextCodePoint(word, end);
  return Range{static_cast<int64_t>(first), static_cast<int64_t>(end - first)};
}

bool matchesSomewhere(const platform::Regex* regex, StringView text) {
  return regex != nullptr && regex->firstMatch(text, {0, static_cast<int64_t>(text.size())}).has_value();
}

// A set pattern ("[...]"), asked of the pattern once per character of the BMP and remembered.
// A pattern that does not compile holds nothing.
class RememberedSet {
 public:
  explicit RememberedSet(StringView source) {
    auto made = platform::Regex::make(source);
    if (made) regex_ = std::move(made).value();
  }

  bool contains(char32_t character) {
    if (character > 0xFFFF) return asked(character);
    int8_t& known = known_[character];
    if (known < 0) known = asked(character) ? 1 : 0;
    return known == 1;
  }
  bool containsAny(StringView text) {
    for (size_t i = 0; i < text.size();) {
      if (contains(nextCodePoint(text, i))) return true;
    }
    return false;
  }

 private:
  bool asked(char32_t character) const {
    char16_t units[2];
    size_t length = 0;
    U16_APPEND_UNSAFE(units, length, static_cast<UChar32>(character));
    return regex_ && matchesSomewhere(&*regex_, StringView(units, length));
  }

  std::optional<platform::Regex> regex_;
  std::vector<int8_t> known_ = std::vector<int8_t>(0x10000, -1);
};

// Marks after which a small word is capitalised, and those that capitalise the small word holding them.
RememberedSet& openingMarks() {
  thread_local RememberedSet marks(uR"([\:[:Quotation_Mark:][:OpenPunctuation:]])");
  return marks;
}
RememberedSet& closingMarks() {
  thread_local RememberedSet marks(uR"([[:Quotation_Mark:][:ClosePunctuation:]-\]])");
  return marks;
}

// The text before a final line break ("\r\n" or one line terminator), where "$" also matches.
StringView withoutFinalLineBreak(StringView text) {
  if (text.size() >= 2 && text.substr(text.size() - 2) == u"\r\n") return text.substr(0, text.size() - 2);
  if (!text.empty() && StringView(u"\n\v\f\r\u0085\u2028\u2029").find(text.back()) != StringView::npos) {
    return text.substr(0, text.size() - 1);
  }
  return text;
}

// The last code point; 0 for an empty text (no set here holds it).
char32_t lastCodePoint(StringView text) {
  if (text.empty()) return 0;
  size_t end = text.size();
  UChar32 character;
  U16_PREV(text.data(), 0, end, character);
  return static_cast<char32_t>(character);
}

std::vector<String> splitAtBlanks(StringView text) {
  std::vector<String> words;
  if (text.empty()) return words;
  size_t start = 0;
  for (size_t end = text.find(u' '); end != StringView::npos; end = text.find(u' ', start)) {
    words.emplace_back(text.substr(start, end - start));
    start = end + 1;
  }
  words.emplace_back(text.substr(start));
  return words;
}

String joined(const std::vector<String>& words, StringView divider) {
  String result;
  for (size_t i = 0; i < words.size(); ++i) {
    if (i > 0) result += divider;
    result += words[i];
  }
  return result;
}

// The default list, with the user's words added or in their place.
String combinedList(StringView defaults, StringView user, bool append) {
  if (user.empty()) return String(defaults);
  return append ? String(defaults) + u" " + String(user) : String(user);
}

// The words of a line: its runs of characters other than white space.
std::vector<Range> wordRanges(StringView line) {
  std::vector<Range> words;
  int64_t start = -1;
  for (size_t i = 0; i < line.size();) {
    const size_t at = i;
    const bool blank = platform::isRegexWhiteSpace(nextCodePoint(line, i));
    if (!blank && start < 0) start = static_cast<int64_t>(at);
    if (blank && start >= 0) {
      words.push_back({start, static_cast<int64_t>(at) - start});
      start = -1;
    }
  }
  if (start >= 0) words.push_back({start, static_cast<int64_t>(line.size()) - start});
  return words;
}

}  // namespace

TitleCaseAction::TitleCaseAction() = default;

TitleCaseAction::TitleCaseAction(Parameters params)
    : UserBaseAction(std::move(params)),
      smallWordsAppend_(boolParam(QV9ParamKey::smallWordsAppend, false)),
      specialWordsAppend_(boolParam(QV9ParamKey::specialWordsAppend, false)),
      handleVSCase_(boolParam(QV9ParamKey::handleVsCase, true)),
      userSmallWords_(stringParam(QV9ParamKey::smallWordsList)),
      userSpecialWords_(stringParam(QV9ParamKey::specialWordsList)) {}

String TitleCaseAction::vsStringList() const { return handleVSCase_ ? u"v v. vs vs." : u""; }

String TitleCaseAction::defaultSmallWords() { return u"a an and as at but by en for if in of on or the to via"; }

String TitleCaseAction::defaultSpecialWords() { return u"AT&T Q&A"; }

String TitleCaseAction::standardizedStringList(StringView list) {
  // The trailing run of blanks is tried only from its first character: from any other it fails just
  // as from the first, and trying each would cost the square of a long inner run.
  return kq_stringByRegexReplacing(kq_stringByRegexReplacing(list, uR"(^\s+|(?<!\s)\s+$)", u""), uR"(\s{2,})", u" ");
}

String TitleCaseAction::smallWords() const {
  String words = combinedList(defaultSmallWords(), userSmallWords_, smallWordsAppend_) + u" " + vsStringList();
  return platform::lowercase(standardizedStringList(words), currentLocale());
}

String TitleCaseAction::buildSmallWordsRegex() const {
  std::vector<String> unique;
  std::set<String> seen;
  for (const String& word : splitAtBlanks(smallWords())) {
    if (seen.insert(word).second) unique.push_back(platform::Regex::escapedPattern(word));
  }
  return u"(?i)^(" + joined(unique, u"|") + u")$";
}

const String& TitleCaseAction::smallWordsRegex() {
  if (!smallwordsRegex_) smallwordsRegex_ = buildSmallWordsRegex();
  return *smallwordsRegex_;
}

const std::vector<String>& TitleCaseAction::specialWordsList() {
  if (!specialWordsList_) {
    specialWordsList_ = splitAtBlanks(
        standardizedStringList(combinedList(defaultSpecialWords(), userSpecialWords_, specialWordsAppend_)));
  }
  return *specialWordsList_;
}

bool TitleCaseAction::isSmallWord(StringView word) {
  if (!smallWordsCompiled_) {
    auto made = platform::Regex::make(smallWordsRegex());
    if (made) smallWordsMatcher_ = std::move(made).value();
    smallWordsCompiled_ = true;
  }
  const String letters(firstLetters(word));
  if (letters.empty() || !smallWordsMatcher_) return false;
  // Texts repeat their words: the answers are kept, up to a bound that keeps memory small.
  if (auto known = smallWordAnswers_.find(letters); known != smallWordAnswers_.end()) return known->second;
  const bool small = matchesSomewhere(&*smallWordsMatcher_, letters);
  if (smallWordAnswers_.size() >= MaxSmallWordAnswers) smallWordAnswers_.clear();
  smallWordAnswers_.emplace(letters, small);
  return small;
}

bool TitleCaseAction::shouldCapFollowingSmallWord(StringView leading, StringView previous) const {
  const StringView beforeEnd = withoutFinalLineBreak(previous);
  return (!beforeEnd.empty() && openingMarks().contains(lastCodePoint(beforeEnd))) ||
         openingMarks().containsAny(leading);
}

bool TitleCaseAction::hasDash(StringView word) const { return !firstDash(word).empty(); }

bool TitleCaseAction::hasSlash(StringView word) const { return word.find(u'/') != StringView::npos; }

String TitleCaseAction::capitalizedItem(StringView word) const {
  String result = kq_isOnlyUppercase(word) ? platform::lowercase(word, currentLocale()) : String(word);
  const std::optional<Range> letter = initialLetter(result);
  if (!letter) return result;
  result.replace(letter->location, letter->length,
                 platform::uppercase(StringView(result).substr(letter->location, letter->length), currentLocale()));
  return result;
}

String TitleCaseAction::processItem(StringView word, StringView divider) {
  std::vector<String> parts;
  for (Range range : kq_componentRangesSeparatedByString(word, divider)) {
    String part(word.substr(range.location, range.length));
    if (isSmallWord(part)) {
      part = platform::lowercase(part, currentLocale());
    } else if (!kq_isMixedCase(part)) {
      part = platform::capitalized(part, currentLocale());
    }
    parts.push_back(std::move(part));
  }
  return joined(parts, divider);
}

String TitleCaseAction::titleCase(StringView line) {
  std::vector<String> words;
  for (TitledWord& word : titledWords(line)) words.push_back(std::move(word.text));
  return joined(words, u" ");
}

std::vector<TitleCaseAction::TitledWord> TitleCaseAction::titledWords(StringView line) {
  std::vector<TitledWord> words;
  for (Range range : wordRanges(line)) words.push_back({range, String(line.substr(range.location, range.length))});
  const std::vector<String>& special = specialWordsList();
  String previous;
  for (size_t index = 0; index < words.size(); ++index) {
    String& word = words[index].text;
    const String original = word;
    const std::optional<WordParts> parts = wordParts(word);
    if (!parts) {
      // no word character: as it is
    } else if (kq_isPath(parts->whole) || kq_isLink(parts->whole)) {
      // as it is
    } else if (std::find(special.begin(), special.end(), word) != special.end()) {
      // as it is
    } else if (isSmallWord(parts->rest)) {
      const bool capital =
          index == 0 || index + 1 == words.size() || shouldCapFollowingSmallWord(parts->leading, previous) ||
          closingMarks().containsAny(parts->rest);
      word = capital ? capitalizedItem(word) : platform::lowercase(word, currentLocale());
    } else if (hasFullStopBeforeLetter(word)) {
      // a file name or an abbreviation: as it is
    } else if (const StringView dash = firstDash(word); !dash.empty()) {
      word = processItem(word, String(dash));
    } else if (hasSlash(word)) {
      word = processItem(word, u"/");
    } else if (!kq_isMixedCase(parts->whole)) {
      word = capitalizedItem(word);
    }
    previous = original;
  }
  return words;
}

void TitleCaseAction::appendTitledLine(const AttributedString& text, Range line, AttributedStringBuilder& result) {
  const StringView units = StringView(text.string()).substr(line.location, line.length);
  int64_t previousEnd = -1;
  for (const TitledWord& word : titledWords(units)) {
    const int64_t start = line.location + word.source.location;
    // The blank between two words takes the look of the white space it stands for.
    if (previousEnd >= 0) result.appendWithSourceAttributes(u" ", previousEnd);
    previousEnd = start + word.source.length;
    Range run;
    text.attributes(start, &run);
    if (run.end() >= previousEnd) {
      result.appendWithSourceAttributes(word.text, start);
      continue;
    }
    // A word of several looks: each unit takes that of the character it was made from.
    const std::vector<int64_t> origins = platform::caseMappingOrigins(
        units.substr(word.source.location, word.source.length), word.text, currentLocale());
    for (size_t from = 0; from < word.text.size();) {
      text.attributes(start + origins[from], &run);
      size_t to = from + 1;
      while (to < word.text.size() && start + origins[to] < run.end()) ++to;
      result.appendWithSourceAttributes(StringView(word.text).substr(from, to - from), start + origins[from]);
      from = to;
    }
  }
}

void TitleCaseAction::performAction(AttributedString& text) {
  if (text.empty()) return;
  const bool endsWithLineBreak = text.characterAt(text.length() - 1) == u'\n';
  AttributedStringBuilder result(text, text.length());
  // Lines are joined by "\n" with the look of the break it stands for, so a line is written once
  // the next one is known.
  std::optional<Range> pending;
  platform::enumerateUnits(text.string(), {0, text.length()}, platform::TextUnit::Paragraph, [&](Range line, Range) {
    if (pending) {
      appendTitledLine(text, *pending, result);
      result.appendWithSourceAttributes(u"\n", pending->end());
    }
    pending = line;
    return true;
  });
  if (pending) {
    appendTitledLine(text, *pending, result);
    if (endsWithLineBreak) result.appendWithSourceAttributes(u"\n", text.length() - 1);
  }
  text = result.finish();
}

}  // namespace qv
