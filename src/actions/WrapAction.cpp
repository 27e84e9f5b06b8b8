/*
 * Quotes text and breaks its lines at blanks, in a fixed order of steps. The quote is worked out
 * first, since the forwarding marks it may be read from are removed next. Then paragraphs are made
 * unless `noWrap_` is set, the first line gets its quote, long lines are broken, and the further
 * lines are quoted last so that the new breaks get quotes too. A text without a closing line feed
 * is lent one meanwhile.
 */
#include "actions/WrapAction.h"

#include <unicode/utf16.h>

#include <algorithm>
#include <string>
#include <vector>

#include "actions/MakeParagraphsAction.h"
#include "actions/RemoveForwardingMarksAction.h"
#include "engine/QV9ParamKey.h"
#include "helpers/KQDictionaryUtilities.h"
#include "helpers/QVPrefs.h"
#include "platform/AttributedStringBuilder.h"
#include "platform/GraphemeJoining.h"
#include "platform/Log.h"
#include "platform/TextBreaks.h"

namespace qv {
namespace {

constexpr int64_t MaxQuoteLevel = 10;
// A level that asks for the quote depth of the first line; it is compared before the cap of 10
// applies.
constexpr int64_t QuoteLevelOfFirstLine = 99;
constexpr int64_t FirstLineScanLength = 40;

String repeated(StringView text, int64_t times) {
  String result;
  for (int64_t i = 0; i < times; ++i) result += text;
  return result;
}

// Every line break but the last (which ends the text) followed by `quote`, with the break's
// attributes.
void quoteEveryLineAfterTheFirst(AttributedString& text, StringView quote) {
  // "a\nb\n" with the quote "> " becomes "a\n> b\n"; the first line is quoted by `performAction`.
  const String& units = text.string();
  const int64_t last = static_cast<int64_t>(units.size()) - 1;
  AttributedStringBuilder result(text.length());
  int64_t kept = 0;
  for (int64_t i = 0; i < last; ++i) {
    if (units[i] != u'\n') continue;
    result.appendCopy(text, {kept, i + 1 - kept});
    result.append(quote, text.attributes(i));
    kept = i + 1;
  }
  result.appendCopy(text, {kept, text.length() - kept});
  text = result.finish();
}

}  // namespace

WrapAction::WrapAction(Parameters params) : UserBaseAction(std::move(params)) {
  if (hasParameter(QV9ParamKey::wrapAmount)) wrapAmount_ = integerParam(QV9ParamKey::wrapAmount);
  if (hasParameter(QV9ParamKey::quoteLevel)) quoteLevel_ = integerParam(QV9ParamKey::quoteLevel);
  if (hasParameter(QV9ParamKey::quotePrefix)) quotePrefix_ = stringParam(QV9ParamKey::quotePrefix);
  if (hasParameter(QV9ParamKey::quoteMarker)) quoteMarker_ = stringParam(QV9ParamKey::quoteMarker);
  if (hasParameter(QV9ParamKey::quotePostfix)) quotePostfix_ = stringParam(QV9ParamKey::quotePostfix);
}

std::shared_ptr<WrapAction> WrapAction::actionIncreaseQuote() {
  std::shared_ptr<WrapAction> action = actionQuoteTextAtLevel(1);
  action->setNoWrap(true);
  return action;
}

std::shared_ptr<WrapAction> WrapAction::actionWrapTextAt(int64_t width) {
  return std::make_shared<WrapAction>(Parameters{{String(QV9ParamKey::wrapAmount), Value(width)}});
}

std::shared_ptr<WrapAction> WrapAction::actionQuoteTextAtLevel(int64_t level) {
  return std::make_shared<WrapAction>(Parameters{{String(QV9ParamKey::quoteLevel), Value(level)}});
}

int64_t WrapAction::userWrapAmount() {
  Dictionary options = QVPrefs::dictionary(QVPrefKey::TextWrapOptionsDefault);
  // The user's options go over the defaults, so a default counts only for a key the user has not
  // set.
  for (auto& [key, value] : QVPrefs::dictionary(QVPrefKey::TextWrapOptions)) options.insert_or_assign(key, value);
  return integerForKey(options, QV9ParamKey::wrapAmount);
}

String WrapAction::calculateSmartQuoteValues(const AttributedString& text, int64_t& outQuoteLevel) const {
  String prefix = quotePrefix_;
  String marker = quoteMarker_;
  String postfix = quotePostfix_;
  int64_t level = quoteLevel_;
  if (quoteLevel_ == QuoteLevelOfFirstLine) {
    int64_t found = 0;
    int64_t blanks = 0;
    const int64_t scanned = std::min(text.length(), FirstLineScanLength);
    for (int64_t i = 0; i < scanned; ++i) {
      const char16_t c = text.characterAt(i);
      if (c == u'\t' || c == u' ') {
        ++blanks;
      } else if (c == u'>') {
        ++found;
        // Only the blanks after the last ">" count: ">> Hi" gives 2 marks and 1 blank, hence the
        // quote " >> ".
        blanks = 0;
      } else {
        break;
      }
    }
    platform::Log::system("Quote Level: " + std::to_string(found) + "\nSpaces after quote:" + std::to_string(blanks));
    prefix = u" ";
    marker = u">";
    postfix = String(static_cast<size_t>(std::min(blanks, MaxQuoteLevel)), u' ');
    level = found;
  }
  level = std::min(level, MaxQuoteLevel);
  outQuoteLevel = std::max<int64_t>(level, 0);
  return level >= 1 ? prefix + repeated(marker, level) + postfix : String();
}

void WrapAction::performAction(AttributedString& text) {
  const bool breakAdded = text.empty() || text.characterAt(text.length() - 1) != u'\n';
  if (breakAdded) text.append(u"\n", Attributes());
  const int64_t width = wrapAmount_ != 0 ? wrapAmount_ : userWrapAmount();

  int64_t level = 0;
  const String quote = calculateSmartQuoteValues(text, level);
  if (quoteLevel_ == QuoteLevelOfFirstLine) RemoveForwardingMarksAction().performAction(text);
  if (!noWrap_) MakeParagraphsAction().performAction(text);
  // The first line's quote goes in before the breaking, so its characters count towards that
  // line's columns.
  if (level >= 1) text.replaceCharacters({0, 0}, quote);

  const String lineQuote = u"\n" + quote;
  privateWrapText(text, width, lineQuote);
  if (level >= 1) quoteEveryLineAfterTheFirst(text, quote);

  // Takes back only the line feed added above, and looks again because the steps between may have
  // removed it.
  if (breakAdded && !text.empty() && text.characterAt(text.length() - 1) == u'\n') {
    text.deleteCharacters({text.length() - 1, 1});
  }
}

void WrapAction::privateWrapText(AttributedString& text, int64_t width, StringView quote) {
  // Read until the breaks are made, after the walk.
  const StringView original = text.string();
  std::vector<int64_t> breaks;  // the blanks that become line breaks, in order
  const int64_t length = static_cast<int64_t>(original.size());
  // `quote` starts with a line feed, which counts too: without any quote marks this is 1.
  const int64_t quoteLength = platform::graphemeClusterCount(quote, {0, static_cast<int64_t>(quote.size())});
  // Beyond these bounds the result is the same, and the sums below cannot overflow.
  width = std::clamp(width, -(length + quoteLength), length);
  // A blank that a mark joins is part of a wider character, not a place to break.
  const auto isLoneBlank = [&](int64_t at) {
    if (original[at] != u' ') return false;
    if (at + 1 == length) return true;
    size_t next = static_cast<size_t>(at + 1);
    UChar32 code = 0;
    U16_NEXT(original.data(), next, original.size(), code);
    return platform::graphemeJoining(static_cast<char32_t>(code)) != platform::GraphemeJoining::ExtendsBefore;
  };
  int64_t lineStart = 0;
  int64_t lastBlank = -1;  // the last blank or line break seen
  // The characters from the line start to the current one; before the line start (the blanks it
  // skips, each one character), minus their distance.
  int64_t column = 0;
  // Traced for "aaaa bbbb cccc" with width 6 and no quote: the limit is 6 + 1 = 7 and the third
  // "b" stands in column 7, so the blank at 4 becomes a break and that "b" is recounted as the
  // third character of its line. The third "c" does the same with the blank at 9.
  platform::enumerateGraphemeClusters(original, {0, length}, [&](Range character) {
    const int64_t i = character.location;
    if (i <= lineStart) column = i - lineStart;
    const int64_t last = character.end() - 1;  // "\r\n" is one character
    const bool isBreak = original[last] == u'\n';
    if (isBreak || (character.length == 1 && original[i] == u' ')) lastBlank = last;
    if (isBreak || (column >= width + quoteLength && lastBlank >= 0)) {
      const int64_t breakAt = lastBlank;
      // A break already in the text needs no change, and a long word can offer the blank used
      // last, which is recorded once.
      if (original[breakAt] != u'\n' && (breaks.empty() || breaks.back() != breakAt)) breaks.push_back(breakAt);
      // The skipped blanks stay in the text; they just do not count in the new line's columns.
      int64_t next = breakAt + 1;
      while (next < length && isLoneBlank(next)) ++next;
      if (next != lineStart && next <= i) {
        lineStart = next;
        // The count takes in the current character, hence the return before `++column`.
        column = platform::graphemeClusterCount(original, {lineStart, character.end() - lineStart});
        return true;
      }
      // Either the line starts after this character, and the column is set again on reaching it,
      // or the line start has not moved and the count goes on.
      lineStart = next;
    }
    ++column;
    return true;
  });
  // One unit replaces one unit, so the positions still to come stay right.
  for (const int64_t at : breaks) text.replaceCharacters({at, 1}, u"\n");
}

}  // namespace qv
