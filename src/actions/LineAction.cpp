#include "actions/LineAction.h"

#include <algorithm>

#include "engine/QV9Identifier.h"
#include "engine/QV9ParamKey.h"
#include "helpers/KQArrayUtilities.h"
#include "helpers/KQAttributedStringUtil.h"
#include "helpers/LiteralCharacters.h"
#include "platform/AttributedStringBuilder.h"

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

// The joined lines with `piece` before (or after) each one, carrying the attributes of the line's
// first (or last) character; none on an empty line.
AttributedString joinAdding(StringView piece, bool atEnd, const AttributedString& text,
                            const LineAction::Lines& lines) {
  if (piece.empty()) return LineAction::combineLineArray(text, lines);
  static const Attributes none;
  int64_t capacity = 0;
  for (Range line : lines) capacity += line.length + static_cast<int64_t>(piece.size()) + 1;
  AttributedStringBuilder builder(capacity);
  for (Range line : lines) {
    const Attributes& attributes =
        line.length == 0 ? none : text.attributes(atEnd ? line.end() - 1 : line.location);
    if (!atEnd) builder.append(piece, attributes);
    builder.appendCopy(text, line);
    if (atEnd) builder.append(piece, attributes);
    builder.append(u"\n", none);
  }
  return builder.finish();
}

StringView lineText(StringView characters, Range line) {
  return characters.substr(static_cast<size_t>(line.location), static_cast<size_t>(line.length));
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

  Lines lines = kq_lineRanges(text);
  switch (operation) {
    case Operation::AddPrefix: text = addPrefix(piece, text, lines); break;
    case Operation::RemovePrefix: text = removePrefix(piece, text, std::move(lines)); break;
    case Operation::AddSuffix: text = addSuffix(piece, text, lines); break;
    case Operation::RemoveSuffix: text = removeSuffix(piece, text, std::move(lines)); break;
    case Operation::Reverse:
      invertLines(lines);
      text = combineLineArray(text, lines);
      break;
    case Operation::Randomize: text = combineLineArray(text, randomizeWithLines(std::move(lines))); break;
    case Operation::None: return;
  }
}

AttributedString LineAction::addPrefix(StringView prefix, const AttributedString& text, const Lines& lines) {
  return joinAdding(prefix, false, text, lines);
}

AttributedString LineAction::removePrefix(StringView prefix, const AttributedString& text, Lines lines) {
  const StringView characters = text.string();
  const auto length = static_cast<int64_t>(prefix.size());
  if (length == 0) return combineLineArray(text, lines);
  for (Range& line : lines) {
    if (lineText(characters, line).starts_with(prefix)) line = {line.location + length, line.length - length};
  }
  return combineLineArray(text, lines);
}

AttributedString LineAction::addSuffix(StringView suffix, const AttributedString& text, const Lines& lines) {
  return joinAdding(suffix, true, text, lines);
}

AttributedString LineAction::removeSuffix(StringView suffix, const AttributedString& text, Lines lines) {
  const StringView characters = text.string();
  const auto length = static_cast<int64_t>(suffix.size());
  if (length == 0) return combineLineArray(text, lines);
  for (Range& line : lines) {
    if (lineText(characters, line).ends_with(suffix)) line.length -= length;
  }
  return combineLineArray(text, lines);
}

void LineAction::invertLines(Lines& lines) { std::reverse(lines.begin(), lines.end()); }

LineAction::Lines LineAction::randomizeWithLines(Lines lines) {
  kq_randomize(lines);
  return lines;
}

AttributedString LineAction::combineLineArray(const AttributedString& text, const Lines& lines) {
  return kq_attributedStringByJoiningLines(text, lines);
}

}  // namespace qv
