#include "actions/LineAction.h"

#include <algorithm>

#include "engine/QV9Identifier.h"
#include "engine/QV9ParamKey.h"
#include "helpers/KQArrayUtilities.h"
#include "helpers/KQAttributedStringUtil.h"
#include "helpers/LiteralCharacters.h"

namespace qv {
namespace {

enum class Operation { AddPrefix, RemovePrefix, AddSuffix, RemoveSuffix, Reverse, Randomize, None };

Operation operationFor(StringView identifier, bool atEnd) {
  if (identifier == QV9Identifier::lineAddTo) return atEnd ? Operation::AddSuffix : Operation::AddPrefix;
  if (identifier == QV9Identifier::lineRemoveFrom) {
    return atEnd ? Operation::RemoveSuffix : Operation::RemovePrefix;
  }
  if (identifier == u"line.prefix.add") return Operation::AddPrefix;
  if (identifier == u"line.prefix.remove") return Operation::RemovePrefix;
  if (identifier == u"line.suffix.add") return Operation::AddSuffix;
  if (identifier == u"line.suffix.remove") return Operation::RemoveSuffix;
  if (identifier == u"LINE_REVERSE") return Operation::Reverse;
  if (identifier == u"LINE_RANDOMIZE") return Operation::Randomize;
  return Operation::None;
}

}  // namespace

std::shared_ptr<LineAction> LineAction::actionWithIdentifier(StringView identifier, Parameters params) {
  params.insert_or_assign(String(QV9ParamKey::identifier), Value(identifier));
  return std::make_shared<LineAction>(std::move(params));
}

void LineAction::performAction(AttributedString& text) {
  const Operation operation =
      operationFor(stringParam(QV9ParamKey::identifier), integerParam(QV9ParamKey::option) != 0);
  if (operation == Operation::None) return;
  String piece = stringParam(QV9ParamKey::text);
  if (!piece.empty()) piece = kq_stringByProcessingLiteralCharacters(piece);

  if (operation == Operation::Reverse || operation == Operation::Randomize) {
    LineRanges lines = kq_lineRanges(text);
    if (operation == Operation::Reverse) {
      invertLines(lines);
    } else {
      lines = randomizeWithLines(std::move(lines));
    }
    text = kq_joiningRanges(text, lines, u"\n");
    return;
  }
  Lines lines = kq_mutableLineArray(text);
  switch (operation) {
    case Operation::AddPrefix: addPrefix(piece, lines); break;
    case Operation::RemovePrefix: removePrefix(piece, lines); break;
    case Operation::AddSuffix: addSuffix(piece, lines); break;
    case Operation::RemoveSuffix: removeSuffix(piece, lines); break;
    default: return;
  }
  text = combineLineArray(lines);
}

void LineAction::addPrefix(StringView prefix, Lines& lines) {
  if (prefix.empty()) return;
  // Inserting at 0 takes the attributes of the line's first character.
  for (AttributedString& line : lines) line.replaceCharacters({0, 0}, prefix);
}

void LineAction::removePrefix(StringView prefix, Lines& lines) {
  if (prefix.empty()) return;
  const auto length = static_cast<int64_t>(prefix.size());
  for (AttributedString& line : lines) {
    if (line.length() >= length && line.substring({0, length}) == prefix) line.deleteCharacters({0, length});
  }
}

void LineAction::addSuffix(StringView suffix, Lines& lines) {
  if (suffix.empty()) return;
  for (AttributedString& line : lines) kq_appendString(line, suffix);
}

void LineAction::removeSuffix(StringView suffix, Lines& lines) {
  if (suffix.empty()) return;
  const auto length = static_cast<int64_t>(suffix.size());
  for (AttributedString& line : lines) {
    const Range end{line.length() - length, length};
    if (line.length() >= length && line.substring(end) == suffix) line.deleteCharacters(end);
  }
}

void LineAction::invertLines(LineRanges& lines) { std::reverse(lines.begin(), lines.end()); }

LineAction::LineRanges LineAction::randomizeWithLines(LineRanges lines) {
  kq_randomize(lines);
  return lines;
}

AttributedString LineAction::combineLineArray(const Lines& lines) {
  return kq_attributedStringByJoiningArray(lines, u"\n");
}

}  // namespace qv
