#include "actions/MakeParagraphsAction.h"

#include <vector>

#include "engine/RegexAction.h"
#include "platform/AttributedString.h"

namespace qv {
namespace {

void performAll(const ActionList& actions, AttributedString& text) {
  for (const ActionPtr& action : actions) action->performAction(text);
}

}  // namespace

MakeParagraphsAction::MakeParagraphsAction()
    : beforeJoining_{
          // The marks are noncharacters, which no text is meant to hold; any the input brings would
          // be taken for marks.
          RegexAction::actionWithRegex(uR"([\x{FDD0}\x{FDD1}])", u""),
          // The three passes below start only where their run starts (the look-behind): a run not
          // followed by a line break fails alike from each of its characters, and trying them all
          // would cost the square of its length.
          // A rule that ends a line stands between line breaks.
          RegexAction::actionWithRegex(uR"((?<![-|_~=])[-|_|~|=]{4,}\n)", uR"(\n$0\n)"),
          // Trailing blanks, tabs and no-break spaces; no "|" in this class, which would delete
          // vertical bars at the ends of lines.
          RegexAction::actionWithRegex(uR"((?<![\x{20}\t\x{a0}])([\x{20}\t\x{a0}]{1,})\n)", uR"(\n)"),
          // The paragraph break after a "-" or "=" rule survives the joining as two markers.
          RegexAction::actionWithRegex(uR"((?<![-|=])([\x{2D}|\x{3D}]{4,})\n)", uR"($0\x{FDD1}\x{FDD1}\n)"),
          // Numbered and bulleted lines get the list marker.
          RegexAction::actionWithRegexLines(uR"(^[\x{20}|\t|\x{a0}]{0,}\d{1,}[\x{2e}|)])", uR"(\x{FDD0}$0)"),
          RegexAction::actionWithRegexLines(uR"(^[\x{20}|\t|\x{a0}]{0,}[\x{2a}|\x{2b}|\x{2d}|\x{b7}])",
                                            uR"(\x{FDD0}$0)"),
      },
      afterJoining_{
          RegexAction::actionWithRegex(uR"(\x{FDD0})", u""),
          RegexAction::actionWithRegex(uR"(\x{FDD1}\x{FDD1})", uR"(\n)"),
          // Undoes the first pass where nothing else came between.
          RegexAction::actionWithRegex(uR"(\n([-|_|~|=]{4,}\n)\n)", uR"($1)"),
      } {}

void MakeParagraphsAction::performAction(AttributedString& text) {
  performAll(beforeJoining_, text);
  stripReturns(text);
  performAll(afterJoining_, text);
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
