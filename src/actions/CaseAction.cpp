#include "actions/CaseAction.h"

#include <unicode/uloc.h>
#include <unicode/utf16.h>

#include <algorithm>
#include <filesystem>

#include "engine/FindReplaceAction.h"
#include "platform/AttributedString.h"
#include "platform/AttributedStringBuilder.h"
#include "platform/CaseMapping.h"
#include "platform/FileIO.h"
#include "platform/Regex.h"
#include "platform/ResourceDirectory.h"

namespace qv {
namespace {

constexpr size_t MaxNamesListBytes = 4 << 20;

std::string_view currentLocale() { return uloc_getDefault(); }

bool isLineSeparator(char16_t unit) {
  return unit == u'\n' || unit == u'\r' || unit == 0x85 || unit == 0x2028 || unit == 0x2029;
}

std::vector<StringView> splitAt(StringView text, char16_t separator) {
  std::vector<StringView> pieces;
  size_t start = 0;
  for (size_t end = text.find(separator); end != StringView::npos; end = text.find(separator, start)) {
    pieces.push_back(text.substr(start, end - start));
    start = end + 1;
  }
  pieces.push_back(text.substr(start));
  return pieces;
}

// Code points of the canonical decomposition: UTF-16 order would put U+10000 before U+E000.
std::u32string orderKey(StringView text) {
  String decomposed = platform::normalized(text, platform::NormalizationForm::NFD);
  std::u32string key;
  key.reserve(decomposed.size());
  for (size_t i = 0; i < decomposed.size(); ++i) {
    char32_t unit = decomposed[i];
    if (unit >= 0xD800 && unit < 0xDC00 && i + 1 < decomposed.size() && decomposed[i + 1] >= 0xDC00 &&
        decomposed[i + 1] < 0xE000) {
      unit = 0x10000 + ((unit - 0xD800) << 10) + (decomposed[++i] - 0xDC00);
    }
    key.push_back(unit);
  }
  return key;
}

void sortByFirst(std::vector<TextLineFindItem>& items) {
  std::vector<std::pair<std::u32string, size_t>> keys;
  keys.reserve(items.size());
  for (size_t i = 0; i < items.size(); ++i) keys.emplace_back(orderKey(items[i].first), i);
  std::stable_sort(keys.begin(), keys.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  std::vector<TextLineFindItem> sorted;
  sorted.reserve(items.size());
  for (const auto& key : keys) sorted.push_back(std::move(items[key.second]));
  items = std::move(sorted);
}

void applyItem(AttributedString& text, const TextLineFindItem& item) {
  const String& replacement = item.second.empty() ? item.first : item.second;
  if (!item.options.empty()) {
    FindReplaceAction::initWithRegex(item.first, replacement, item.options)->performAction(text);
    return;
  }
  FindReplaceAction(item.first, replacement, true, item.multiWord ? 4 : 2).performAction(text);
}

// Case mapping and the word rules never look across a line break, so a run is converted in pieces
// that start after one: the converted copy of a large text never exists whole beside it.
constexpr int64_t PieceLength = int64_t{1} << 16;

// The piece of [start, end) that ends at `end`: all of it when short, else from just after the last
// "\n" at least PieceLength before `end` (all of it when there is none).
Range pieceEndingAt(const AttributedString& text, int64_t start, int64_t end) {
  for (int64_t at = end - PieceLength; at >= start; --at) {
    if (text.characterAt(at) == u'\n') return {at + 1, end - at - 1};
  }
  return {start, end - start};
}

// A pattern of this file, which compiles.
platform::Regex pattern(StringView source) { return platform::Regex::make(source).value(); }

// Upper-cases the first character of capture group `group` in every match of `regex`, as a
// replacement "$u$n" would, but in place: every other character, and every character's attributes,
// stay as they are (a replacement of the whole match would give it the look of its first character).
void uppercaseFirstOfGroup(AttributedString& text, const platform::Regex& regex, int64_t group) {
  const StringView units = text.string();
  std::vector<Range> letters;
  regex.forEachMatch(units, {0, text.length()}, [&](const platform::RegexMatch& match) {
    const Range found = match.group(group);
    if (found.location == NotFound || found.length == 0) return true;
    size_t end = static_cast<size_t>(found.location);
    U16_FWD_1(units.data(), end, static_cast<size_t>(found.end()));
    letters.push_back({found.location, static_cast<int64_t>(end) - found.location});
    return true;
  });
  std::optional<AttributedStringBuilder> result;
  int64_t copied = 0;
  for (const Range letter : letters) {
    const StringView before = units.substr(static_cast<size_t>(letter.location), static_cast<size_t>(letter.length));
    const String upper = platform::uppercase(before, currentLocale());
    if (upper == before) continue;
    if (!result) result.emplace(text, text.length() + 8);
    result->appendFromSource({copied, letter.location - copied});
    result->appendWithSourceAttributes(upper, letter.location);
    copied = letter.end();
  }
  if (!result) return;
  result->appendFromSource({copied, text.length() - copied});
  text = result->finish();
}

}  // namespace

TextLineFindItem::TextLineFindItem(StringView line) {
  std::vector<StringView> columns = splitAt(line, u'\t');
  first = String(columns[0]);
  if (columns.size() > 1) second = String(columns[1]);
  if (columns.size() > 2) {
    for (char16_t unit : columns[2]) {
      if (unit != u' ' && unit != u',') options.push_back(unit);
    }
  }
  multiWord = first.find(u' ') != String::npos;
}

bool operator<(const TextLineFindItem& a, const TextLineFindItem& b) { return orderKey(a.first) < orderKey(b.first); }

std::optional<CaseAction::ActionType> CaseAction::actionType(int64_t rawValue) {
  if (rawValue < 0 || rawValue > 7) return std::nullopt;
  return static_cast<ActionType>(rawValue);
}

CaseAction::CaseAction(int64_t conversionType) : conversionType_(conversionType) {}

void CaseAction::performAction(AttributedString& text) {
  const std::optional<ActionType> type = actionType(conversionType_);
  if (!type || text.empty()) return;
  switch (*type) {
    case ActionType::uppercase:
    case ActionType::lowercase:
    case ActionType::capitalizeWords:
      caseConversion(text, conversionType_);
      return;
    case ActionType::capitalizeSentences:
      sentenceConversion(text, false);
      return;
    case ActionType::capitalizeSentencesAlt:
      sentenceConversion(text, true);
      return;
    case ActionType::capitalizeCommonTechNames:
      techNamesFixup(text);
      return;
    case ActionType::capitalizeLines:
      capitalizeLines(text);
      return;
    case ActionType::macosNameFix:
      macosFixup(text);
      return;
  }
}

void CaseAction::caseConversion(AttributedString& text, int64_t type) {
  if (type < 0 || type > 2) return;
  auto convert = [&](StringView characters) {
    return type == 0   ? platform::uppercase(characters, currentLocale())
           : type == 1 ? platform::lowercase(characters, currentLocale())
                       : platform::capitalized(characters, currentLocale());
  };
  text.enumerateAttributes({0, text.length()}, AttributedString::Enumeration::Reverse,
                           [&](const Attributes&, Range run, bool&) {
                             // From the run's end to its start, so that every edit begins where the
                             // previous one ended and the text is walked once.
                             for (int64_t end = run.end(); end > run.location;) {
                               const Range piece = pieceEndingAt(text, run.location, end);
                               const String characters = text.substring(piece);
                               const String converted = convert(characters);
                               if (!converted.empty() && converted != characters) text.replaceCharacters(piece, converted);
                               end = piece.location;
                             }
                           });
}

void CaseAction::sentenceConversion(AttributedString& text, bool forceLower) {
  // Each pass upper-cases one letter of every match; its group says which.
  thread_local const platform::Regex sentenceStarts =
      pattern(uR"((?m)(^|[\.|!|?][:Quotation_Mark:]?[\s]+)([:Quotation_Mark:]?)([\w]{1}?))");
  thread_local const platform::Regex quotedSentences =
      pattern(uR"(([:Quotation_Mark:])([\w]{1}?)(.*?[\.|!|?][:Quotation_Mark:]))");
  if (forceLower) caseConversion(text, 1);
  uppercaseFirstOfGroup(text, sentenceStarts, 3);
  uppercaseFirstOfGroup(text, quotedSentences, 2);
}

void CaseAction::capitalizeLines(AttributedString& text) {
  thread_local const platform::Regex lineStarts = pattern(u"(?m)^(.*?)$");
  uppercaseFirstOfGroup(text, lineStarts, 1);
}

void CaseAction::macosFixup(AttributedString& text) {
  // The longest form first, so that "Mac OS X" becomes "macOS" and not "Mac macOS".
  thread_local const ActionList passes = {
      std::make_shared<FindReplaceAction>(u"Mac OS X", u"macOS", true, 4),
      std::make_shared<FindReplaceAction>(u"OS X", u"macOS", true, 4),
      std::make_shared<FindReplaceAction>(u"Mac OS", u"macOS", true, 4),
      std::make_shared<FindReplaceAction>(u"macos", u"macOS", true, 4),
  };
  for (const ActionPtr& pass : passes) pass->performAction(text);
}

std::vector<TextLineFindItem> CaseAction::namesListItems(StringView contents) {
  std::vector<TextLineFindItem> singleWords;
  std::vector<TextLineFindItem> severalWords;
  size_t start = 0;
  for (size_t end = 0; end <= contents.size(); ++end) {
    if (end < contents.size() && !isLineSeparator(contents[end])) continue;
    if (end > start) {
      TextLineFindItem item(contents.substr(start, end - start));
      (item.multiWord ? severalWords : singleWords).push_back(std::move(item));
    }
    start = end + 1;
  }
  sortByFirst(singleWords);
  sortByFirst(severalWords);
  for (TextLineFindItem& item : severalWords) singleWords.push_back(std::move(item));
  return singleWords;
}

void CaseAction::techNamesFixup(AttributedString& text) {
  const std::filesystem::path path = platform::resourceDirectory() / "namelist.txt";
  const std::optional<std::string> bytes = platform::readFile(path, nullptr, MaxNamesListBytes);
  if (!bytes || !isValidUtf8(*bytes)) return;
  const std::vector<TextLineFindItem> items = namesListItems(fromUtf8(*bytes));
  if (text.hasUniformAttributes()) {
    for (const TextLineFindItem& item : items) applyItem(text, item);
    return;
  }
  // A replacement takes the look of the first letter it replaces, so a name of several looks is
  // fixed on the letters alone; when they keep their length (the list restores letter case), each
  // goes back in place with its own attributes.
  AttributedString letters(text.string());
  for (const TextLineFindItem& item : items) applyItem(letters, item);
  if (letters.length() != text.length()) {
    for (const TextLineFindItem& item : items) applyItem(text, item);
    return;
  }
  if (letters.string() == text.string()) return;
  const StringView fixed = letters.string();
  AttributedStringBuilder result(text, text.length());
  text.enumerateAttributes({0, text.length()}, AttributedString::Enumeration::Forward,
                           [&](const Attributes&, Range run, bool&) {
                             result.appendWithSourceAttributes(
                                 fixed.substr(static_cast<size_t>(run.location), static_cast<size_t>(run.length)),
                                 run.location);
                           });
  text = result.finish();
}

}  // namespace qv
