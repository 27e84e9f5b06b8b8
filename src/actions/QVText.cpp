/*
 * Gives a script forgiving edits on one attributed string, whatever range or index it passes.
 * Operations that take a position run it through clipped or clippedIndex first, so the attributed
 * string receives positions that lie in the text and do not cut a surrogate pair. The two
 * find-and-replace calls build a handler and share replaceAllCounting. The enumerations work in
 * two passes: they collect unit ranges from the unchanged text, then replaceUnits calls the
 * caller's function on each unit and writes the answers back, correcting positions as lengths
 * change.
 */
#include "actions/QVText.h"

#include <algorithm>
#include <limits>

#include <unicode/utf16.h>

#include "engine/CleanEntry.h"
#include "engine/FindReplaceHandler.h"
#include "engine/RegexFindReplaceHandler.h"
#include "helpers/KQAttributedStringUtil.h"
#include "platform/TextBreaks.h"

namespace qv {

namespace {

// "/pattern/" written the way scripts often quote a pattern loses its slashes.
String withoutSlashes(const String& text) {
  // The size test keeps a lone "/", which is both first and last unit. "//" becomes empty: as a
  // find text it replaces nothing, as a replacement it deletes the matches.
  if (text.size() >= 2 && text.front() == u'/' && text.back() == u'/') return text.substr(1, text.size() - 2);
  return text;
}

int64_t replaceAllCounting(FindReplaceHandler& handler, AttributedString& text) {
  if (handler.findString().empty()) return 0;  // an empty find would swallow the whole text
  handler.calcAllMatchesInString(text.string());
  // Read before replaceAll, while the matches still describe the text as it stands.
  const int64_t count = handler.matchCount();
  if (count > 0) handler.replaceAll(text);
  return count;
}

platform::TextUnit textUnitOf(QVText::Unit unit) {
  switch (unit) {
    case QVText::Unit::Lines: return platform::TextUnit::Line;
    case QVText::Unit::Paragraphs: return platform::TextUnit::Paragraph;
    case QVText::Unit::ComposedChars: return platform::TextUnit::GraphemeCluster;
    case QVText::Unit::Words: return platform::TextUnit::Word;
    case QVText::Unit::Sentences: return platform::TextUnit::Sentence;
  }
  // Reached by a value outside the enumerators, which a cast from an integer code can produce; it
  // counts as lines.
  return platform::TextUnit::Line;
}

}  // namespace

// True when `index` falls between the two halves of a surrogate pair.
bool QVText::splitsPair(int64_t index) const {
  const String& units = string();
  // The bounds tests come first, so both units read lie in the text; index 0 and the end never
  // split a pair.
  return index > 0 && index < length() && U16_IS_LEAD(units[index - 1]) && U16_IS_TRAIL(units[index]);
}

// Moves back, never forward: in "a" + a surrogate pair + "b" (4 units), index 2 lies between the
// halves and becomes 1, while 9 becomes 4.
int64_t QVText::clippedIndex(int64_t index) const {
  const int64_t clamped = std::clamp<int64_t>(index, 0, length());
  return splitsPair(clamped) ? clamped - 1 : clamped;
}

// The part of `range` that lies in the text, widened to whole surrogate pairs; an empty range at
// the nearest end when none lies in it.
Range QVText::clipped(Range range) const {
  const int64_t start = clippedIndex(range.location);
  const int64_t count = std::max<int64_t>(range.length, 0);
  // The end is computed from the location as given, not from `start`, so {-3, 5} covers units 0
  // and 1 and gives {0, 2}. Comparing with the maximum minus `count` avoids signed overflow for
  // huge lengths; `count` is already at least 0 here.
  int64_t end = std::clamp<int64_t>(range.location > std::numeric_limits<int64_t>::max() - count
                                        ? std::numeric_limits<int64_t>::max()
                                        : range.location + count,
                                    0, length());
  // With a pair at units 1 and 2, {1, 1} ends between the halves, so the end moves from 2 to 3 and
  // the result is {1, 2}.
  if (splitsPair(end)) ++end;
  return {start, std::max<int64_t>(end - start, 0)};
}

String QVText::stringWithRange(Range range) const { return text_.substring(clipped(range)); }
String QVText::leftString(int64_t count) const { return stringWithRange({0, count}); }
String QVText::rightString(int64_t count) const {
  // A negative count gives an empty string, one beyond the length the whole text. When the cut
  // falls inside a pair, clipping moves the start back, so the answer can be one unit longer than
  // `count`.
  const int64_t n = std::clamp<int64_t>(count, 0, length());
  return stringWithRange({length() - n, n});
}

QVText QVText::textWithRange(Range range) const { return QVText(text_.attributedSubstring(clipped(range))); }
QVText QVText::leftText(int64_t count) const { return textWithRange({0, count}); }
QVText QVText::rightText(int64_t count) const {
  const int64_t n = std::clamp<int64_t>(count, 0, length());
  return textWithRange({length() - n, n});
}

void QVText::insertStringAtIndex(const String& text, int64_t index) {
  text_.insert(AttributedString(text), clippedIndex(index));
}

void QVText::replaceCharactersWithString(Range range, const String& text) {
  text_.replaceCharacters(clipped(range), text);
}

void QVText::deleteCharacters(Range range) { text_.deleteCharacters(clipped(range)); }

void QVText::insertTextAtIndex(const QVText& text, int64_t index) {
  const AttributedString copy = text.text_;  // `text` may be this very object
  text_.insert(copy, clippedIndex(index));
}

void QVText::replaceCharactersWithText(Range range, const QVText& text) {
  const AttributedString copy = text.text_;
  text_.replaceCharacters(clipped(range), copy);
}

void QVText::setFontInfo(const Value::Dictionary& info, Range range) { kq_setFontInfo(text_, info, clipped(range)); }

void QVText::setFontFamily(const String& family, const String& typeface, int64_t size, Range range) {
  Value::Dictionary info;
  info[u"font-family"] = Value(family);
  // A negative size must become 0 before the cast, or it would wrap to a huge unsigned number.
  info[u"font-size"] = Value(static_cast<uint64_t>(std::max<int64_t>(size, 0)));
  info[u"font-traits"] = Value(typeface);
  setFontInfo(info, range);
}

void QVText::adjustFontSize(int64_t delta, Range range) { kq_adjustFontSize(text_, delta, clipped(range)); }

int64_t QVText::regexFindReplace(const String& find, const String& replace) {
  RegexFindReplaceHandler handler(withoutSlashes(find), withoutSlashes(replace), true, uint64_t{0});
  return replaceAllCounting(handler, text_);
}

int64_t QVText::findReplace(const String& find, const String& replace) {
  FindReplaceHandler handler(find, replace, true, 0);
  return replaceAllCounting(handler, text_);
}

void QVText::applyCleaner(const String& token) { cleanWith(text_, token); }

// `units` must be ascending, must not overlap and must hold positions of the current text. `fn`
// must not edit this object, since the stored positions would then be off.
void QVText::replaceUnits(const std::vector<Range>& units, const UnitFunction& fn, bool reverse) {
  // Forwards, every earlier replacement lies before the unit and moves it by its change in length;
  // backwards, every earlier replacement lies after it and moves nothing.
  int64_t shift = 0;
  auto visit = [&](Range unit) {
    // Example, forwards: in "ab cd" the words are {0, 2} and {3, 2}. Replacing "ab" by four units
    // makes `shift` 2, so "cd" is read and replaced at 5. An empty replacement deletes its unit
    // and lowers `shift`; no replacement leaves it alone.
    const Range at{unit.location + shift, unit.length};
    const std::optional<AttributedString> replacement = fn(text_.attributedSubstring(at));
    if (!replacement) return;
    text_.replaceCharacters(at, *replacement);
    if (!reverse) shift += replacement->length() - unit.length;
  };
  if (reverse) {
    std::for_each(units.rbegin(), units.rend(), visit);
  } else {
    std::for_each(units.begin(), units.end(), visit);
  }
}

void QVText::enumerateText(Unit unit, const UnitFunction& fn, bool reverse) {
  std::vector<Range> units;
  platform::enumerateUnits(text_.string(), {0, length()}, textUnitOf(unit), [&](Range found, Range) {
    units.push_back(found);
    return true;
  });
  replaceUnits(units, fn, reverse);
}

void QVText::enumerateByStyle(const UnitFunction& fn, bool reverse) {
  std::vector<Range> units;
  // Runs are collected front to back even when `reverse` is set, because replaceUnits expects
  // ascending order and does the reversing itself.
  text_.enumerateAttributes({0, length()}, AttributedString::Enumeration::Forward,
                            [&](const Attributes&, Range run, bool&) { units.push_back(run); });
  replaceUnits(units, fn, reverse);
}

void QVText::enumerateByAttributeRaw(StringView name, const UnitFunction& fn, bool reverse) {
  std::vector<Range> units;
  text_.enumerateAttribute(name, {0, length()}, AttributedString::Enumeration::Forward,
                           [&](const AttributeValue*, Range run, bool&) { units.push_back(run); });
  replaceUnits(units, fn, reverse);
}

}  // namespace qv
