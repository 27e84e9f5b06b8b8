#include "actions/TitleCaseAction.h"

#include <unicode/uloc.h>

#include <algorithm>
#include <map>
#include <set>

#include "engine/QV9ParamKey.h"
#include "helpers/StringRegex.h"
#include "helpers/StringUtilities.h"
#include "platform/AttributedString.h"
#include "platform/AttributedStringBuilder.h"
#include "platform/CaseMapping.h"
#include "platform/TextBreaks.h"

namespace qv {
namespace {

std::string_view currentLocale() { return uloc_getDefault(); }

// The fixed patterns, compiled once per thread; nullptr for one that does not compile.
const platform::Regex* pattern(StringView source) {
  thread_local std::map<String, std::optional<platform::Regex>, std::less<>> cache;
  auto found = cache.find(source);
  if (found == cache.end()) {
    auto made = platform::Regex::make(source);
    std::optional<platform::Regex> regex;
    if (auto* compiled = std::get_if<platform::Regex>(&made)) regex = std::move(*compiled);
    found = cache.emplace(String(source), std::move(regex)).first;
  }
  return found->second ? &*found->second : nullptr;
}

// The groups of the first match (empty texts for groups that took no part), or nothing.
std::optional<std::vector<String>> firstGroups(const platform::Regex* regex, StringView text) {
  if (regex == nullptr) return std::nullopt;
  std::optional<platform::RegexMatch> match = regex->firstMatch(text, {0, static_cast<int64_t>(text.size())});
  if (!match) return std::nullopt;
  std::vector<String> groups;
  for (Range group : match->groups) {
    groups.emplace_back(group.found() ? text.substr(group.location, group.length) : StringView());
  }
  return groups;
}

bool matchesSomewhere(const platform::Regex* regex, StringView text) {
  return regex != nullptr && regex->firstMatch(text, {0, static_cast<int64_t>(text.size())}).has_value();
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

String collapsedWhiteSpace(StringView text) {
  String collapsed(text);
  if (const platform::Regex* ends = pattern(uR"(^\s+|\s+$)")) kq_regexReplace(collapsed, *ends, u"");
  if (const platform::Regex* runs = pattern(uR"(\s+)")) kq_regexReplace(collapsed, *runs, u" ");
  return collapsed;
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
  return kq_stringByRegexReplacing(kq_stringByRegexReplacing(list, uR"(^\s+|\s+$)", u""), uR"(\s{2,})", u" ");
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
    if (auto* compiled = std::get_if<platform::Regex>(&made)) smallWordsMatcher_ = std::move(*compiled);
    smallWordsCompiled_ = true;
  }
  std::optional<std::vector<String>> groups = firstGroups(pattern(uR"((\W*)(\w+))"), word);
  if (!groups || !smallWordsMatcher_) return false;
  // Texts repeat their words: the answers are kept, up to a bound that keeps memory small.
  const String& letters = (*groups)[2];
  if (auto known = smallWordAnswers_.find(letters); known != smallWordAnswers_.end()) return known->second;
  const bool small = matchesSomewhere(&*smallWordsMatcher_, letters);
  if (smallWordAnswers_.size() >= MaxSmallWordAnswers) smallWordAnswers_.clear();
  smallWordAnswers_.emplace(letters, small);
  return small;
}

bool TitleCaseAction::shouldCapFollowingSmallWord(StringView leading, StringView previous) const {
  return matchesSomewhere(pattern(uR"([\:[:Quotation_Mark:][:OpenPunctuation:]]$)"), previous) ||
         matchesSomewhere(pattern(uR"([\:[:Quotation_Mark:][:OpenPunctuation:]])"), leading);
}

bool TitleCaseAction::hasDash(StringView word) const {
  return matchesSomewhere(pattern(u"[:DashPunctuation:]"), word);
}

bool TitleCaseAction::hasSlash(StringView word) const { return word.find(u'/') != StringView::npos; }

String TitleCaseAction::capitalizedItem(StringView word) const {
  String result = kq_isOnlyUppercase(word) ? platform::lowercase(word, currentLocale()) : String(word);
  const platform::Regex* first = pattern(uR"((\W|_*)(\w)(\S*))");
  if (first == nullptr) return result;
  std::optional<platform::RegexMatch> match = first->firstMatch(result, {0, static_cast<int64_t>(result.size())});
  if (!match) return result;
  const Range letter = match->group(2);
  result.replace(letter.location, letter.length,
                 platform::uppercase(StringView(result).substr(letter.location, letter.length), currentLocale()));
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
  std::vector<String> words = splitAtBlanks(collapsedWhiteSpace(line));
  const std::vector<String>& special = specialWordsList();
  String previous;
  for (size_t index = 0; index < words.size(); ++index) {
    String& word = words[index];
    const String original = word;
    std::optional<std::vector<String>> groups = firstGroups(pattern(uR"((\W*)(\w\S*))"), word);
    if (!groups) {
      // no word character: as it is
    } else if (kq_isPath((*groups)[0]) || kq_isLink((*groups)[0])) {
      // as it is
    } else if (std::find(special.begin(), special.end(), word) != special.end()) {
      // as it is
    } else if (isSmallWord((*groups)[2])) {
      const bool capital =
          index == 0 || index + 1 == words.size() || shouldCapFollowingSmallWord((*groups)[1], previous) ||
          matchesSomewhere(pattern(uR"([[:Quotation_Mark:][:ClosePunctuation:]-\]])"), (*groups)[2]);
      word = capital ? capitalizedItem(word) : platform::lowercase(word, currentLocale());
    } else if (matchesSomewhere(pattern(uR"(\.\w)"), word)) {
      // a file name or an abbreviation: as it is
    } else if (hasDash(word)) {
      std::optional<std::vector<String>> dash = firstGroups(pattern(u"[:DashPunctuation:]"), word);
      word = processItem(word, (*dash)[0]);
    } else if (hasSlash(word)) {
      word = processItem(word, u"/");
    } else if (!kq_isMixedCase((*groups)[0])) {
      word = capitalizedItem(word);
    }
    previous = original;
  }
  return joined(words, u" ");
}

void TitleCaseAction::performAction(AttributedString& text) {
  if (text.empty()) return;
  const bool endsWithLineBreak = text.characterAt(text.length() - 1) == u'\n';
  const StringView units = text.string();
  AttributedStringBuilder result(text.length());
  // Lines are joined by "\n" without attributes, so a line is written once the next one is known.
  std::optional<Range> pending;
  auto appendLine = [&](Range line) {
    if (line.length > 0) {
      result.append(titleCase(units.substr(line.location, line.length)), text.attributes(line.location));
    }
  };
  platform::enumerateUnits(units, {0, text.length()}, platform::TextUnit::Paragraph, [&](Range line, Range) {
    if (pending) {
      appendLine(*pending);
      result.append(u"\n", {});
    }
    pending = line;
    return true;
  });
  if (pending) {
    appendLine(*pending);
    if (endsWithLineBreak) result.append(u"\n", {});
  }
  text = result.finish();
}

}  // namespace qv
