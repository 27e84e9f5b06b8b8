// LineAction rewrites the text line by line: it adds or removes a fixed text at the start or the end
// of every line, reverses the order of the lines, or shuffles them.
//
// The parameter "identifier" chooses the operation:
//   "line.addto"         "option" 0 adds "text" before each line, any other value after it
//   "line.removefrom"    "option" 0 removes "text" from the start of each line, otherwise the end
//   "line.prefix.add", "line.prefix.remove", "line.suffix.add", "line.suffix.remove"
//   "LINE_REVERSE"       reverses the order of the lines
//   "LINE_RANDOMIZE"     shuffles the lines (uniformly, with RandomSource::shared())
// Any other identifier leaves the text unchanged. Escapes typed in "text" ("\t", "\x{..}") are
// resolved first.
//
// Lines are the text's paragraphs without their breaks; the result holds every line followed by an
// attribute-free "\n", the last included, so it always ends with a line break (an empty text stays
// empty). Each line keeps its attributes; added text takes those of the line's first (prefix) or last
// (suffix) character, none on an empty line. Removal compares exactly and removes once per line.
//
// Cost: linear in the text; the result is built in one pass from ranges of the text, without a
// copy of each line. Reversing a plain text (one run without attributes) rewrites it where it lies,
// without a second text.
#pragma once

#include <vector>

#include "engine/UserBaseAction.h"
#include "platform/AttributedString.h"

namespace qv {

class LineAction : public UserBaseAction {
 public:
  // The lines as ranges of the text (kq_lineRanges), in the order they are to be joined.
  using Lines = std::vector<Range>;
  using UserBaseAction::UserBaseAction;

  // An action with `params` (none by default) and "identifier" set to `identifier`.
  static std::shared_ptr<LineAction> actionWithIdentifier(StringView identifier, Parameters params = {});

  void performAction(AttributedString& text) override;

  // Each answers the joined text (combineLineArray) of `text`'s `lines`, changed as the operation says.
  static AttributedString addPrefix(StringView prefix, const AttributedString& text, const Lines& lines);
  static AttributedString removePrefix(StringView prefix, const AttributedString& text, Lines lines);
  static AttributedString addSuffix(StringView suffix, const AttributedString& text, const Lines& lines);
  static AttributedString removeSuffix(StringView suffix, const AttributedString& text, Lines lines);
  static void invertLines(Lines& lines);
  static Lines randomizeWithLines(Lines lines);
  static AttributedString combineLineArray(const AttributedString& text, const Lines& lines);
};

}  // namespace qv
