#include "engine/RegexFindReplaceHandler.h"

#include <algorithm>

#include "platform/AttributedString.h"
#include "engine/CaseChangingString.h"
#include "platform/AttributedStringBuilder.h"
#include "platform/UnitReplacement.h"

namespace qv {

uint64_t RegexFindReplaceHandler::optionsFromLetters(StringView letters) {
  uint64_t options = 0;
  for (char16_t letter : letters) {
    switch (letter) {
      case u'm': options |= AnchorsMatchLines; break;
      case u's': options |= DotMatchesLineSeparators; break;
      case u'w': options |= UseUnicodeWordBoundaries; break;
      case u'x': options |= AllowCommentsAndWhitespace; break;
      default: break;
    }
  }
  return options;
}

RegexFindReplaceHandler::RegexFindReplaceHandler(String regex, String replace, bool ignoreCase,
                                                 uint64_t options)
    : FindReplaceHandler(regex, replace, ignoreCase, Granularity::Contains),
      regexOptions_(options | (ignoreCase ? CaseInsensitive : 0)),
      regexFindString_(std::move(regex)),
      regexReplaceString_(std::move(replace)) {}

RegexFindReplaceHandler::RegexFindReplaceHandler(String regex, String replace, bool matchCase,
                                                 StringView regexOptions)
    : RegexFindReplaceHandler(std::move(regex), std::move(replace), !matchCase,
                              optionsFromLetters(regexOptions)) {}

platform::RegexOptions RegexFindReplaceHandler::convertedNSRegexOptions() const {
  return {
      .caseInsensitive = (regexOptions_ & CaseInsensitive) != 0 || ignoreCase(),
      .allowCommentsAndWhitespace = (regexOptions_ & AllowCommentsAndWhitespace) != 0,
      .dotMatchesLineSeparators = (regexOptions_ & DotMatchesLineSeparators) != 0,
      .anchorsMatchLines = (regexOptions_ & AnchorsMatchLines) != 0,
      .useUnicodeWordBoundaries = (regexOptions_ & UseUnicodeWordBoundaries) != 0,
  };
}

bool RegexFindReplaceHandler::compileRegex() {
  if (regex_ || patternFailed_) return true;
  auto compiled = platform::Regex::make(regexFindString(), convertedNSRegexOptions());
  if (compiled) {
    regex_.emplace(std::move(compiled).value());
    regex_->setTimeLimit(timeLimit_);
  } else {
    // Stands for the empty pattern: it matches only empty strings, and those are dropped, so the
    // handler finds nothing, without searching at all.
    patternFailed_ = true;
  }
  return true;
}

void RegexFindReplaceHandler::setTimeLimit(std::chrono::milliseconds limit) {
  timeLimit_ = limit;
  if (regex_) regex_->setTimeLimit(limit);
}

bool RegexFindReplaceHandler::isValid() {
  return platform::Regex::make(regexFindString(), convertedNSRegexOptions()).ok();
}

const platform::Regex* RegexFindReplaceHandler::searchableRegex() {
  if (regexFindString().empty()) return nullptr;
  compileRegex();
  return patternFailed_ ? nullptr : &*regex_;
}

bool RegexFindReplaceHandler::calcAllMatchesInString(StringView text) {
  allMatchesArray_.clear(1);
  const platform::Regex* regex = searchableRegex();
  if (!regex) return false;
  allMatchesArray_.clear(regex->captureGroupCount() + 1);
  regex->forEachMatch(text, {0, static_cast<int64_t>(text.size())}, [this](const platform::RegexMatch& match) {
    if (match.range().length > 0) allMatchesArray_.append(match.groups.data());
    return true;
  });
  return !allMatchesArray_.empty();
}

int64_t RegexFindReplaceHandler::captureMax() const {
  return static_cast<int64_t>(captureStringRanges_.size()) - 1;
}

StringView RegexFindReplaceHandler::capturedValue(int64_t n) const {
  if (n < 0 || n >= static_cast<int64_t>(captureStringRanges_.size())) return {};
  const Range range = captureStringRanges_[static_cast<size_t>(n)];
  if (!range.found() || range.location < 0 ||
      range.end() > static_cast<int64_t>(captureSrc_.size())) {
    return {};
  }
  return captureSrc_.substr(static_cast<size_t>(range.location), static_cast<size_t>(range.length));
}

void RegexFindReplaceHandler::updateCapturedStringsForIndex(int64_t index) {
  captureStringRanges_.clear();
  if (index < 0 || index >= allMatchesArray_.count()) return;
  for (int64_t group = 0; group < allMatchesArray_.groupsPerMatch(); ++group) {
    captureStringRanges_.push_back(allMatchesArray_.group(index, group));
  }
}

void RegexFindReplaceHandler::replaceAllRegex(AttributedString& text) {
  regexReplaceString_ = replaceString();
  const platform::Regex* regex = searchableRegex();
  if (!regex) return;

  // Every captured value is read from the text before any replacement, so each match can be
  // replaced as the search reaches it, in text order, into a new text: the result is that of a
  // last-to-first replacement, without keeping the matches.
  StringView source = text.string();
  const Range whole{0, text.length()};
  captureSrc_ = source;
  const ReplacementStringProcessor processor(replaceString(), this);
  CaseChangingString expansion;
  // A template without "$" reads no group and sets no case: it expands to the same text whatever
  // the match, once.
  std::optional<String> fixed;
  if (!adjustReplacement_ && replaceString().find(u'$') == String::npos) {
    processor.replacementWithSubstitutions(expansion);
    fixed = expansion.stringValue();
    if (text.hasUniformAttributes() && replaceUnitMatches(*regex, text, *fixed)) return;
  }
  std::optional<AttributedStringBuilder> result;
  int64_t replacing = 0;  // where the match being replaced starts
  const int64_t capacityHint = text.length() + text.length() / 4 + static_cast<int64_t>(replaceString().size());
  // When the search never reads behind its last match (but for the unit an anchor looks at), the
  // result is written over the text itself while replacements fit in what they replace; the first
  // that does not moves the result to a text of its own. Each replacement is then expanded whole
  // first, as it may read its own match.
  const bool inPlace = !adjustReplacement_ && regex->readsOnlyAhead(source, whole);
  const int64_t behind = regex->unitsReadBehind();
  if (!adjustReplacement_ && !inPlace) {
    expansion.setSink([&](StringView piece) { result->appendWithSourceAttributes(piece, replacing); });
  }
  // The groups of the last match replaced stay readable. A fixed template reads none while the
  // search runs, so for a pattern without groups only the last match's range is kept.
  const bool keepsLastRangeOnly = fixed && regex->captureGroupCount() == 0;
  Range lastRange = NotFoundRange;
  auto capture = [&](const platform::RegexMatch& match) {
    if (keepsLastRangeOnly) {
      lastRange = match.range();
    } else {
      captureStringRanges_.assign(match.groups.begin(), match.groups.end());
    }
  };
  auto expand = [&](const platform::RegexMatch& match) -> StringView {
    capture(match);
    if (fixed) return *fixed;
    processor.replacementWithSubstitutions(expansion);
    return expansion.text();
  };
  const auto templateLength =
      static_cast<int64_t>(fixed ? fixed->size() : ReplacementStringProcessor::preprocessLiteralCharacters(replaceString()).size());
  if (inPlace && templateLength + behind > regex->minimumMatchLength()) {
    // Replacements that may be longer than their matches: a count pass measures how far ahead
    // the result runs at most, and the text makes that much room in front of itself, so the
    // result still needs no text of its own.
    int64_t ahead = 0;
    int64_t headroom = 0;
    bool found = false;
    regex->forEachMatch(source, whole, [&](const platform::RegexMatch& match) {
      const Range range = match.range();
      if (range.length == 0) return true;
      ahead += static_cast<int64_t>(expand(match).size()) - range.length;
      headroom = std::max(headroom, ahead + behind);
      found = true;
      return true;
    });
    if (!found) {
      captureSrc_ = {};
      return;
    }
    if (headroom > 0) {
      result.emplace(AttributedStringBuilder::overSource(text, headroom));
      source = result->sourceCharacters();
      captureSrc_ = source;
    }
  }
  int64_t copied = 0;
  const auto outcome = regex->forEachMatch(source, whole, [&](const platform::RegexMatch& match) {
    const Range range = match.range();
    if (range.length == 0) return true;
    // Reserved address space is only touched as the result grows, so a generous first guess costs
    // nothing and spares a copy of the whole result when replacements are longer than matches.
    if (!result && inPlace) result.emplace(AttributedStringBuilder::overSource(text));
    if (!result) result.emplace(text, capacityHint);
    result->appendFromSource({copied, range.location - copied});
    replacing = range.location;
    if (adjustReplacement_) {
      captureStringRanges_.assign(match.groups.begin(), match.groups.end());
      processor.replacementWithSubstitutions(expansion);
      result->appendWithSourceAttributes(adjustReplacement_(expansion.stringValue()), range.location);
    } else if (inPlace || fixed) {
      const StringView replacement = expand(match);
      if (inPlace) {
        result->leaveSourceUnlessRoom(static_cast<int64_t>(replacement.size()), range.end() - behind, capacityHint);
      }
      result->appendWithSourceAttributes(replacement, range.location);
    } else {
      captureStringRanges_.assign(match.groups.begin(), match.groups.end());
      processor.replacementWithSubstitutions(expansion);
      expansion.flush();
    }
    copied = range.end();
    return true;
  });
  captureSrc_ = {};
  if (lastRange.found()) captureStringRanges_.assign(1, lastRange);
  // A search that fails part way (a runaway pattern, the stack limit) changes nothing.
  if (!result || outcome == platform::MatchOutcome::Failed) return;
  result->appendFromSource({copied, text.length() - copied});
  text = result->finish();
}

bool RegexFindReplaceHandler::replaceUnitMatches(const platform::Regex& regex, AttributedString& text,
                                                 StringView replacement) {
  const std::optional<platform::SimplePattern::UnitMatches> matches = regex.unitMatches();
  if (!matches) return false;
  const UnitReplacement rewrite = matches->wholeRuns ? UnitReplacement::wholeRuns(matches->unit, matches->minimum)
                                                     : UnitReplacement::eachUnit(matches->unit);
  if (!rewrite.takes(replacement)) return false;
  const Range last = rewrite.replaceAll(text, replacement);
  if (last.found()) captureStringRanges_.assign(1, last);
  captureSrc_ = {};
  return true;
}

}  // namespace qv
