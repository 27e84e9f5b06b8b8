#include "actions/LineAction.h"

#include <algorithm>
#include <cstring>

#include "engine/QV9Identifier.h"
#include "engine/QV9ParamKey.h"
#include "helpers/KQArrayUtilities.h"
#include "helpers/KQAttributedStringUtil.h"
#include "helpers/LiteralCharacters.h"
#include "platform/AttributedStringBuilder.h"
#include "platform/ReverseUnits.h"
#include "platform/UnitScan.h"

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

bool isParagraphBreak(char16_t unit) { return unit == u'\n' || unit == u'\r' || unit == 0x85 || unit == 0x2029; }

// Reverses the units of every line of [begin, end) where it lies and turns each paragraph break into
// "\n", a CR LF into one "\n" with the rest moved up; answers the new length. Units that end a line
// but not a paragraph (\v, \f, U+2028) stay inside their lines.
int64_t reverseEachLine(char16_t* begin, char16_t* end) {
  char16_t* out = begin;
  char16_t* line = begin;
  for (char16_t* at = begin;;) {
    char16_t* const stop = const_cast<char16_t*>(platform::findLineTerminator(at, end));
    if (stop < end && !isParagraphBreak(*stop)) {
      at = stop + 1;
      continue;
    }
    const size_t length = static_cast<size_t>(stop - line);
    if (out != line) std::memmove(out, line, length * sizeof(char16_t));
    platform::reverseUnits(out, out + length);
    out += length;
    if (stop == end) break;
    // The break is read before the "\n" is written, which lands on it once a CR LF has moved the text.
    at = stop + 1;
    if (*stop == u'\r' && at < end && *at == u'\n') ++at;
    *out++ = u'\n';
    line = at;
  }
  return out - begin;
}

// Reverses the order of the lines of a plain text (one run without attributes) where it lies, with
// the result combineLineArray gives: each line is reversed and its break made "\n" (a last line
// without one gets one), then the whole text but its last break is reversed, which puts the lines
// in reverse order and each one's units back in their own. Answers false, changing nothing, for
// any other text. Cost: two passes over the characters and no second text (only a last line
// without a break may make the text grow its buffer).
bool reverseLinesInPlace(AttributedString& text) {
  if (text.empty()) return true;
  if (!text.hasUniformAttributes() || !text.attributes(0).empty()) return false;
  int64_t length = 0;
  text.rewriteCharacters([&](char16_t* begin, char16_t* end) { length = reverseEachLine(begin, end); });
  if (length < text.length()) text.deleteCharacters({length, text.length() - length});
  // No line holds a "\n", so the last unit is one exactly when the text ended with a break.
  if (text.characterAt(length - 1) != u'\n') text.append(u"\n", {});
  text.rewriteCharacters([](char16_t* begin, char16_t* end) { platform::reverseUnits(begin, end - 1); });
  return true;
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

  if (operation == Operation::Reverse && reverseLinesInPlace(text)) return;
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
