#include "actions/MakeParagraphsAction.h"

#include <unicode/uchar.h>
#include <unicode/utf16.h>

#include <vector>

#include "engine/RegexAction.h"
#include "platform/AttributedString.h"
#include "platform/AttributedStringBuilder.h"

namespace qv {
namespace {

void performAll(const ActionList& actions, AttributedString& text) {
  for (const ActionPtr& action : actions) action->performAction(text);
}

bool isRuleUnit(char16_t unit) {
  return unit == u'-' || unit == u'|' || unit == u'_' || unit == u'~' || unit == u'=';
}
bool isDashOrEqualsRuleUnit(char16_t unit) { return unit == u'-' || unit == u'|' || unit == u'='; }
bool isTrailingBlank(char16_t unit) { return unit == u' ' || unit == u'\t' || unit == u'\u00A0'; }

// The first run of at least `minimum` units that `isMember` takes, from where the run starts, with
// the line break that ends it, found at or after `from`; NotFoundRange when there is none. The
// match of "(?<![S])[S]{minimum,}\n": a run ends at a line break, which is no member, so each unit
// is looked at at most twice.
template <class IsMember>
Range runEndingALine(StringView units, int64_t from, int64_t minimum, IsMember isMember) {
  for (size_t p = units.find(u'\n', static_cast<size_t>(from)); p != StringView::npos; p = units.find(u'\n', p + 1)) {
    size_t start = p;
    while (start > 0 && isMember(units[start - 1])) --start;
    if (static_cast<int64_t>(p - start) >= minimum) {
      return Range{static_cast<int64_t>(start), static_cast<int64_t>(p + 1 - start)};
    }
  }
  return NotFoundRange;
}

// The first rule between a line break and a blank line, found at or after `from`: the match of
// "\n([-|_~=]{4,}\n)\n".
Range ruleBeforeBlankLine(StringView units, int64_t from) {
  for (size_t p = units.find(u'\n', static_cast<size_t>(from)); p != StringView::npos; p = units.find(u'\n', p + 1)) {
    size_t end = p + 1;
    while (end < units.size() && isRuleUnit(units[end])) ++end;
    if (end - p > 4 && end + 1 < units.size() && units[end] == u'\n' && units[end + 1] == u'\n') {
      return Range{static_cast<int64_t>(p), static_cast<int64_t>(end + 2 - p)};
    }
  }
  return NotFoundRange;
}

// The line terminators at which "^" matches under the anchors-match-lines option.
bool isLineTerminator(char16_t unit) {
  return unit == u'\n' || unit == u'\v' || unit == u'\f' || unit == u'\r' || unit == u'\u0085' ||
         unit == u'\u2028' || unit == u'\u2029';
}
bool isListIndent(char16_t unit) { return unit == u' ' || unit == u'|' || unit == u'\t' || unit == u'\u00A0'; }

// The first numbered line's start at or after `from`: the match of "^[ |\t\u00A0]*\d+[.|)]" where
// "^" matches at every line start and "\d" takes every decimal digit. (That "^" does not match
// between "\r" and "\n" changes nothing: no match starts with "\n".) The classes follow one another
// without sharing a character, so each line start has one way to match.
Range numberedLineStart(StringView units, int64_t from) {
  const auto length = static_cast<int64_t>(units.size());
  for (int64_t start = from; start < length; ++start) {
    if (start > 0 && !isLineTerminator(units[start - 1])) continue;
    int64_t at = start;
    while (at < length && isListIndent(units[at])) ++at;
    const int64_t digits = at;
    while (at < length) {
      int64_t next = at;
      UChar32 code = 0;
      U16_NEXT(units.data(), next, length, code);
      if (!u_isdigit(code)) break;
      at = next;
    }
    if (at > digits && at < length && (units[at] == u'.' || units[at] == u'|' || units[at] == u')')) {
      return Range{start, at + 1 - start};
    }
  }
  return NotFoundRange;
}

bool isBullet(char16_t unit) {
  return unit == u'*' || unit == u'|' || unit == u'+' || unit == u'-' || unit == u'\u00B7';
}

// The first bulleted line's start at or after `from`: the match of "^[ |\t\u00A0]*[*|+\-\u00B7]"
// where "^" matches at every line start. The indent gives back what it took until a bullet
// follows, so the match ends after the bullet that follows the indent, or else after the indent's
// last "|", the one character of both classes.
Range bulletedLineStart(StringView units, int64_t from) {
  const auto length = static_cast<int64_t>(units.size());
  for (int64_t start = from; start < length; ++start) {
    if (start > 0 && !isLineTerminator(units[start - 1])) continue;
    int64_t end = start;
    int64_t afterBar = NotFound;
    while (end < length && isListIndent(units[end])) {
      if (units[end++] == u'|') afterBar = end;
    }
    if (end < length && isBullet(units[end])) return Range{start, end + 1 - start};
    if (afterBar != NotFound) return Range{start, afterBar - start};
  }
  return NotFoundRange;
}

// Replaces every match that `next` finds (the first at or after a position) by what `replacement`
// makes of its units, as a replace-all of its pattern does: matches found in the unchanged text,
// each whole replacement with the attributes of its match's first unit, in one pass.
template <class Next, class Replacement>
void replaceEach(AttributedString& text, Next next, Replacement replacement) {
  const StringView units = text.string();
  Range match = next(units, 0);
  if (match.location == NotFound) return;
  AttributedStringBuilder result(text, text.length() + text.length() / 16);
  int64_t kept = 0;
  for (; match.location != NotFound; match = next(units, match.end())) {
    result.appendFromSource({kept, match.location - kept});
    result.appendWithSourceAttributes(replacement(units.substr(static_cast<size_t>(match.location),
                                                               static_cast<size_t>(match.length))),
                                      match.location);
    kept = match.end();
  }
  result.appendFromSource({kept, text.length() - kept});
  text = result.finish();
}

// A rule that ends a line comes to stand between line breaks.
void isolateRules(AttributedString& text) {
  replaceEach(
      text, [](StringView units, int64_t from) { return runEndingALine(units, from, 4, isRuleUnit); },
      [](StringView rule) { return u"\n" + String(rule) + u"\n"; });
}

// Blanks, tabs and no-break spaces before a line break go (not "|": vertical bars stay).
void removeTrailingBlanks(AttributedString& text) {
  replaceEach(
      text, [](StringView units, int64_t from) { return runEndingALine(units, from, 1, isTrailingBlank); },
      [](StringView) { return String(u"\n"); });
}

// The paragraph break after a "-" or "=" rule survives the joining as two markers.
void markBreaksAfterRules(AttributedString& text) {
  replaceEach(
      text, [](StringView units, int64_t from) { return runEndingALine(units, from, 4, isDashOrEqualsRuleUnit); },
      [](StringView rule) { return String(rule) + u"\uFDD1\uFDD1\n"; });
}

// Numbered and bulleted lines get the list marker.
void markListLines(AttributedString& text) {
  const auto marked = [](StringView line) { return MakeParagraphsAction::ListMarker + String(line); };
  replaceEach(text, numberedLineStart, marked);
  replaceEach(text, bulletedLineStart, marked);
}

// Undoes isolateRules where nothing else came between.
void rejoinIsolatedRules(AttributedString& text) {
  replaceEach(text, ruleBeforeBlankLine, [](StringView match) { return String(match.substr(1, match.size() - 2)); });
}

}  // namespace

MakeParagraphsAction::MakeParagraphsAction()
    : removeMarks_{
          // The marks are noncharacters, which no text is meant to hold; any the input brings would
          // be taken for marks.
          RegexAction::actionWithRegex(uR"([\x{FDD0}\x{FDD1}])", u""),
      },
      unmark_{
          RegexAction::actionWithRegex(uR"(\x{FDD0})", u""),
          RegexAction::actionWithRegex(uR"(\x{FDD1}\x{FDD1})", uR"(\n)"),
      } {}

void MakeParagraphsAction::performAction(AttributedString& text) {
  performAll(removeMarks_, text);
  isolateRules(text);
  removeTrailingBlanks(text);
  markBreaksAfterRules(text);
  markListLines(text);
  stripReturns(text);
  performAll(unmark_, text);
  rejoinIsolatedRules(text);
}

void MakeParagraphsAction::stripReturns(AttributedString& text) {
  // Every change is one character for one, so positions found in the plain text stay valid, and the
  // edits, made from the start to the end, walk the text once.
  const String plain = text.string();
  const size_t length = plain.size();
  std::vector<int64_t> joins;
  size_t from = 0;
  while (from < length) {
    const size_t p = plain.find(u'\n', from);
    if (p == String::npos) break;
    if (p + 1 < length && plain[p + 1] != u'\n') {
      if (plain[p + 1] == ListMarker) {
        from = p + 2;
      } else {
        joins.push_back(static_cast<int64_t>(p));
        from = p + 1;
      }
    } else {
      size_t after = p;
      while (after < length && plain[after] == u'\n') ++after;
      from = after + 1;
    }
  }
  for (int64_t position : joins) text.replaceCharacters({position, 1}, u" ");
}

}  // namespace qv
