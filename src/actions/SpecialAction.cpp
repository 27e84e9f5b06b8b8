/*
 * Carries out one of several separate text operations, picked by a stored number in a single
 * switch. Most of them change or replace the attributed text; three only set the line-ending
 * style. The block operations go through actionMixIn, which splits the text into lines, lets
 * processLines render one block at a time until none is left, and builds a new text from the
 * lines. The property-list operation parses the text and writes it out through the recursive
 * literalOf.
 */
#include "actions/SpecialAction.h"

#include <variant>

#include "actions/MarkdownAction.h"
#include "engine/LineFormatConverter.h"
#include "engine/RegexAction.h"
#include "helpers/StringUtilities.h"
#include "platform/AttributedString.h"
#include "platform/AttributedStringBuilder.h"
#include "platform/FontManager.h"
#include "platform/PropertyList.h"
#include "platform/TextBreaks.h"
#include "platform/Value.h"

namespace qv {

namespace {

constexpr double kMixedInFontSize = 12;

std::vector<String> splitLines(StringView text) {
  std::vector<String> lines;
  for (const Range piece : kq_componentRangesSeparatedByString(text, u"\n")) {
    lines.emplace_back(text.substr(piece.location, piece.length));
  }
  return lines;
}

// Joins the half-open range from `from` up to, but not including, `to`. Line feeds go between
// lines and not after the last, so two lines "a" and "b" give "a\nb", and an empty range gives the
// empty string.
String joinLines(const std::vector<String>& lines, size_t from, size_t to) {
  String joined;
  for (size_t i = from; i < to; ++i) {
    if (i > from) joined += u'\n';
    joined += lines[i];
  }
  return joined;
}

// The source-code literal of a property-list value; dates, data and UIDs have none.
String literalOf(const Value& value) {
  if (const String* string = value.string()) return u"@\"" + *string + u"\"";
  if (value.isNumber() || value.isBool()) return u"@" + value.stringValue();
  if (const Value::Array* items = value.array()) {
    String literal = u"@[\n";
    for (size_t i = 0; i < items->size(); ++i) {
      if (i > 0) literal += u", \n";
      literal += literalOf((*items)[i]);
    }
    return literal + u"\n]";
  }
  if (const Value::Dictionary* entries = value.dictionary()) {
    String literal = u"@{\n";
    bool first = true;
    for (const auto& [key, item] : *entries) {
      if (!first) literal += u", \n";
      first = false;
      // The key is wrapped in a Value so that it takes the string branch: key a with the string b
      // gives @"a": @"b". Nested arrays and dictionaries recurse in the same way.
      literal += literalOf(Value(key)) + u": " + literalOf(item);
    }
    return literal + u"\n}";
  }
  return {};
}

// Edits a copy of each run's style and sets it back over the same run, so fields that `change`
// leaves alone keep their values.
void changeParagraphStyles(AttributedString& text, const std::function<void(ParagraphStyle&)>& change) {
  text.enumerateAttribute(AttributeName::ParagraphStyle, Range{0, text.length()},
                          AttributedString::Enumeration::Forward,
                          [&](const AttributeValue* value, Range run, bool&) {
                            const auto* style = value ? std::get_if<ParagraphStyle>(value) : nullptr;
                            if (style == nullptr) return;
                            ParagraphStyle changed = *style;
                            change(changed);
                            text.addAttribute(AttributeName::ParagraphStyle, changed, run);
                          });
}

}  // namespace

void SpecialAction::performAction(AttributedString& text) {
  switch (actionType_) {
    case 0: actionRemoveHiAscii(text); break;
    case 1: actionRemoveForwardedText(text); break;
    case 2: {
      // The length counts UTF-16 units, and a cluster takes at least one. A text of up to 20480
      // units therefore cannot hold more than 20480 clusters, and the cluster search is needed
      // only for longer ones.
      const int64_t end = text.length() > kTruncateLength
                              ? platform::positionAfterGraphemeClusters(text.string(), 0, kTruncateLength)
                              : text.length();
      text.deleteCharacters(Range{end, text.length() - end});
      break;
    }
    case 3: text.replaceCharacters(Range{0, text.length()}, fromUtf8(QV_VERSION)); break;
    case 4: LineFormatConverter::changeLineFormat(LineFormat::LF); break;
    case 5: LineFormatConverter::changeLineFormat(LineFormat::CR); break;
    case 6: LineFormatConverter::changeLineFormat(LineFormat::CRLF); break;
    case 7: text = AttributedString(text.string()); break;
    case 8: text.deleteCharacters(Range{0, text.length()}); break;
    case 9: actionSetLineSpacing(text, 1.0); break;
    case 10: actionSetLineSpacing(text, 1.5); break;
    case 11: actionSetLineSpacing(text, 2.0); break;
    case 12: actionDefaultSpacingParagraph(text); break;
    case 13: actionMixedInMarkdown(text); break;
    case 14: actionMixedInAppleScriptSrc(text); break;
    case 15: plistToStaticType(text); break;
    default: break;  // 16 needs a resource this system does not install
  }
}

void SpecialAction::actionRemoveHiAscii(AttributedString& text) {
  const String& characters = text.string();
  AttributedStringBuilder kept(text.length());
  int64_t pieceStart = 0;
  // Goes one step past the last index so that the end of the text closes the last kept piece. With
  // "a", "é", "b", the piece at 0 is copied when i is 1, and the piece at 2 when i is 3.
  for (int64_t i = 0; i <= text.length(); ++i) {
    // The index is tested first, so the extra last round does not read a character beyond the end.
    if (i < text.length() && characters[i] < 128) continue;
    if (i > pieceStart) kept.appendCopy(text, Range{pieceStart, i - pieceStart});
    pieceStart = i + 1;
  }
  // Equal lengths mean nothing was dropped, and the text stays untouched. `characters` refers into
  // the text, so the text may be replaced only here, after the loop is done with it.
  if (kept.length() != text.length()) text = kept.finish();
}

void SpecialAction::actionRemoveForwardedText(AttributedString& text) {
  RegexAction::actionWithRegexLines(u"^[>\\t\\x{20}]+.*\n", u"")->performAction(text);
}

void SpecialAction::actionSetLineSpacing(AttributedString& text, double lineHeightMultiple) {
  changeParagraphStyles(text, [&](ParagraphStyle& style) { style.lineHeightMultiple = lineHeightMultiple; });
}

void SpecialAction::actionDefaultSpacingParagraph(AttributedString& text) {
  changeParagraphStyles(text, [](ParagraphStyle& style) {
    style.lineHeightMultiple = 1.0;
    style.lineSpacing = 0;
    style.minimumLineHeight = 0;
    style.paragraphSpacing = 0;
    style.paragraphSpacingBefore = 0;
  });
}

void SpecialAction::actionMixedInMarkdown(AttributedString& text) {
  actionMixIn(text, u"<markdown>", u"</markdown>", MarkdownAction::transformText);
}

void SpecialAction::actionMixedInAppleScriptSrc(AttributedString& text) {
  actionMixIn(text, u"<applescript>", u"</applescript>", processApplescriptSource);
}

bool SpecialAction::processLines(std::vector<String>& lines, StringView start, StringView end,
                                 const BlockFunction& block) {
  // An index equal to the line count means that no start line has been seen yet.
  size_t blockStart = lines.size();
  for (size_t i = 0; i < lines.size(); ++i) {
    const String marker = kq_stringByTrimmingSpaces(lines[i]);
    if (kq_isEqualToStringCaseInsensitive(marker, start)) {
      blockStart = i;
    } else if (blockStart < lines.size() && kq_isEqualToStringCaseInsensitive(marker, end)) {
      // Rendered before the erase, because the block's input is still in `lines`. The range runs
      // from the line after the start marker up to the end marker, so neither marker reaches
      // `block`; adjacent markers pass it an empty string.
      std::vector<String> rendered = splitLines(block(joinLines(lines, blockStart + 1, i)));
      lines.erase(lines.begin() + static_cast<std::ptrdiff_t>(blockStart),
                  lines.begin() + static_cast<std::ptrdiff_t>(i + 1));
      lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(blockStart), rendered.begin(), rendered.end());
      // Returns at once, as the line count and the indexes have changed; the caller starts again
      // from the top for the next block.
      return true;
    }
  }
  return false;
}

void SpecialAction::actionMixIn(AttributedString& text, StringView start, StringView end, const BlockFunction& block) {
  std::vector<String> lines = splitLines(text.string());
  // Every block consumes one end line of the text; rendered output that spells markers again
  // cannot make the search go on for ever.
  for (size_t rounds = lines.size(); rounds > 0 && processLines(lines, start, end, block); --rounds) {
  }
  // Also reached when no block was found, so a text without markers loses its old attributes too.
  const Attributes attributes{
      {AttributeName::Font, platform::FontManager::shared()->userFixedPitchFontOfSize(kMixedInFontSize)},
      {AttributeName::Color, Color::black()}};
  text = AttributedString(joinLines(lines, 0, lines.size()), attributes);
}

void SpecialAction::plistToStaticType(AttributedString& text) {
  const auto parsed = platform::readPropertyList(toUtf8(text.string()));
  if (!parsed) return;
  const Value* root = &parsed.value();
  // Stays empty for a root that is neither a dictionary nor an array: the string a becomes @"a";
  // with no variable in front.
  String prefix;
  if (root->isDictionary()) prefix = u"NSDictionary* dict = ";
  if (root->isArray()) prefix = u"NSArray* myarray = ";
  text.replaceCharacters(Range{0, text.length()}, prefix + literalOf(*root) + u";");
}

}  // namespace qv
