/*
 * Takes attributed strings apart, rebuilds them and edits them. Functions that rebuild first
 * collect ranges in UTF-16 units, then copy those ranges into an AttributedStringBuilder in the
 * order the result needs, so each piece brings its attributes along. Functions that edit fonts or
 * attachments walk the attribute runs instead and change the text in place. Collected ranges fit
 * only the text they were computed from, so the source must stay unchanged until the builder has
 * finished.
 */
#include "helpers/KQAttributedStringUtil.h"

#include <algorithm>
#include <utility>

#include "helpers/QVTextToken.h"
#include "helpers/StringRegex.h"
#include "helpers/StringUtilities.h"
#include "platform/AttributedStringBuilder.h"
#include "platform/FontManager.h"
#include "platform/StringSearch.h"
#include "platform/TextBreaks.h"

namespace qv {
namespace {

Range wholeText(const AttributedString& text) { return {0, text.length()}; }

// In "one, two" the first entry has the word {0, 3} and the separator {3, 2}. Text before the
// first word belongs to no entry, so callers copy it themselves.
struct Word {
  Range word;
  Range separator;  // what follows the word up to the next one
};

std::vector<Word> wordsOf(const AttributedString& text) {
  std::vector<Word> words;
  platform::enumerateUnits(text.string(), wholeText(text), platform::TextUnit::Word,
                           [&](Range word, Range enclosing) {
                             words.push_back({word, {word.end(), enclosing.end() - word.end()}});
                             return true;
                           });
  return words;
}

// Each cluster is copied whole, with its units in their own order; just the order of the clusters
// is reversed.
void appendReversedCharacters(AttributedStringBuilder& builder, const AttributedString& text, Range range) {
  platform::enumerateGraphemeClustersBackward(text.string(), range, [&](Range cluster) {
    builder.appendCopy(text, cluster);
    return true;
  });
}

// Changes the font of every run in `range` that has one.
template <typename Convert>
void convertFonts(AttributedString& text, Range range, Convert convert) {
  text.enumerateAttribute(AttributeName::Font, range, AttributedString::Enumeration::Reverse,
                          [&](const AttributeValue* value, Range run, bool&) {
                            const Font* font = value == nullptr ? nullptr : std::get_if<Font>(value);
                            // A run without a font is skipped, so a conversion does not give a
                            // font to text that had none.
                            if (font == nullptr) return;
                            // The conversion is complete before addAttribute changes the run, so
                            // `font` is not read after the text it came from has been edited.
                            Font converted = convert(*font);
                            text.addAttribute(AttributeName::Font, std::move(converted), run);
                          });
}

}  // namespace

// Works in two passes: the search collects the ranges from back to front, then the text is rebuilt
// from front to back. Since the search sees just the old characters, a replacement that contains
// `find` cannot match again.
void kq_find(AttributedString& text, StringView find, StringView replacement, int64_t options) {
  if (find.empty() || text.empty()) return;
  platform::SearchOptions searchOptions;
  searchOptions.literal = true;
  searchOptions.backwards = true;
  searchOptions.caseInsensitive = options == 1;
  const platform::StringSearch search(find, searchOptions);
  const String& characters = text.string();

  std::vector<Range> occurrences;  // from the last to the first
  int64_t end = text.length();
  // Each search is limited to the text before the match found last, so matches cannot overlap. For
  // "aa" in "aaa" the first match is {1, 2}; the next search covers {0, 1}, finds nothing and ends
  // the loop, which leaves the first "a" in place.
  while (end > 0) {
    Range found = search.find(characters, {0, end});
    if (!found.found()) break;
    occurrences.push_back(found);
    end = found.location;
  }
  if (occurrences.empty()) return;

  AttributedStringBuilder builder(text.length());
  int64_t position = 0;
  // The list runs from last to first, so reverse iterators give text order. `position` is the end
  // of the previous occurrence, and the copy before each replacement fills the gap up to the next
  // one; the gap is empty when two occurrences touch.
  for (auto occurrence = occurrences.rbegin(); occurrence != occurrences.rend(); ++occurrence) {
    builder.appendCopy(text, {position, occurrence->location - position});
    builder.append(replacement, text.attributes(occurrence->location));
    position = occurrence->end();
  }
  // Copies what follows the last occurrence. `text` is still the source here and may be assigned
  // only after this copy.
  builder.appendCopy(text, {position, text.length() - position});
  text = builder.finish();
}

AttributedString kq_attributedStringByReplacing(const AttributedString& text, StringView find,
                                                StringView replacement) {
  AttributedString copy = text;
  kq_find(copy, find, replacement);
  return copy;
}

std::vector<Range> kq_componentRangesSeparatedByString(const AttributedString& text, StringView separator) {
  return kq_componentRangesSeparatedByString(StringView(text.string()), separator);
}

std::vector<AttributedString> kq_componentsSeparatedByString(const AttributedString& text, StringView separator) {
  std::vector<AttributedString> pieces;
  for (Range range : kq_componentRangesSeparatedByString(text, separator)) {
    pieces.push_back(text.attributedSubstring(range));
  }
  return pieces;
}

std::vector<AttributedString> kq_splitWithRegex(const AttributedString& text, StringView pattern) {
  // The components are the pieces and separators in text order, one after the other, so each one
  // starts where the one before it ended.
  std::vector<AttributedString> pieces;
  int64_t position = 0;
  for (const String& component : kq_componentsSeparatedByRegularExpression(text.string(), pattern)) {
    const auto length = static_cast<int64_t>(component.size());
    // An empty component takes no room, so skipping it leaves `position` correct. Components "a",
    // ",", "", ",", "b" give the ranges {0, 1}, {1, 1}, {2, 1} and {3, 1}.
    if (length == 0) continue;
    pieces.push_back(text.attributedSubstring({position, length}));
    position += length;
  }
  return pieces;
}

std::vector<Range> kq_lineRanges(const AttributedString& text) {
  std::vector<Range> lines;
  // The first range is the paragraph without its terminator; the enclosing range, passed second,
  // is not used.
  platform::enumerateUnits(text.string(), wholeText(text), platform::TextUnit::Paragraph, [&](Range line, Range) {
    lines.push_back(line);
    return true;
  });
  return lines;
}

std::vector<AttributedString> kq_mutableLineArray(const AttributedString& text) {
  std::vector<AttributedString> lines;
  for (Range line : kq_lineRanges(text)) lines.push_back(text.attributedSubstring(line));
  return lines;
}

AttributedString kq_attributedStringByJoiningArray(const std::vector<AttributedString>& pieces, StringView separator) {
  int64_t capacity = 0;
  // The separator is counted once per piece because the last piece gets one too: "a" and "b"
  // joined with "\n" need 4 units and give "a\nb\n".
  for (const AttributedString& piece : pieces) capacity += piece.length() + static_cast<int64_t>(separator.size());
  AttributedStringBuilder builder(capacity);
  for (const AttributedString& piece : pieces) {
    builder.append(piece);
    builder.append(separator, {});
  }
  return builder.finish();
}

AttributedString kq_attributedStringByJoiningLines(const AttributedString& text, const std::vector<Range>& lines) {
  int64_t capacity = 0;
  for (Range line : lines) capacity += line.length + 1;
  AttributedStringBuilder builder(capacity);
  for (Range line : lines) {
    builder.appendCopy(text, line);
    builder.append(u"\n", {});
  }
  return builder.finish();
}

AttributedString kq_reversingCharacters(const AttributedString& text) {
  AttributedString reversed = text;
  kq_reverseCharacters(reversed);
  return reversed;
}

void kq_reverseCharacters(AttributedString& text) {
  if (text.hasUniformAttributes()) {
    // One run (a plain text): the characters alone are reversed, where they lie, and the run
    // covers them again.
    text.rewriteCharacters(platform::reverseGraphemeClusters);
    return;
  }
  // With several runs each cluster has to take its attributes to its new place, so the text is
  // rebuilt from copies. `text` is read until the last cluster is appended and replaced only then.
  AttributedStringBuilder builder(text.length());
  appendReversedCharacters(builder, text, wholeText(text));
  text = builder.finish();
}

AttributedString kq_reversingWordOrder(const AttributedString& text) {
  std::vector<Word> words = wordsOf(text);
  // front() below needs at least one word, so a text that is empty or holds just punctuation
  // returns here.
  if (words.empty()) return text;
  AttributedStringBuilder builder(text.length());
  builder.appendCopy(text, {0, words.front().word.location});
  // Each separator goes before the word it followed, so a mark at the end of the text moves to the
  // front of the words: "one two." gives ".two one". Every word and separator is copied once.
  for (auto word = words.rbegin(); word != words.rend(); ++word) {
    builder.appendCopy(text, word->separator);
    builder.appendCopy(text, word->word);
  }
  return builder.finish();
}

AttributedString kq_reversingCharsInEachWord(const AttributedString& text) {
  std::vector<Word> words = wordsOf(text);
  if (words.empty()) return text;
  AttributedStringBuilder builder(text.length());
  builder.appendCopy(text, {0, words.front().word.location});
  // Separators are copied forwards and in place, so each word keeps its position and length; only
  // the clusters inside it change order.
  for (const Word& word : words) {
    appendReversedCharacters(builder, text, word.word);
    builder.appendCopy(text, word.separator);
  }
  return builder.finish();
}

AttributedString stringWithoutTokens(const AttributedString& text) {
  AttributedStringBuilder builder(text.length());
  AttributedString source = text;  // enumeration is a member of the mutable text
  // Runs without an attachment matter here too: their text reaches the result only through the
  // callback, which gets a null value for them.
  source.enumerateAttribute(AttributeName::Attachment, wholeText(source), AttributedString::Enumeration::Forward,
                            [&](const AttributeValue* value, Range run, bool&) {
                              const Attachment* attachment =
                                  value == nullptr ? nullptr : std::get_if<Attachment>(value);
                              const String* name = attachment == nullptr ? nullptr
                                                   : !attachment->preferredFileName.empty()
                                                       ? &attachment->preferredFileName
                                                       : &attachment->fileName;
                              // Ordinary text and attachments with no usable name share this
                              // branch and are copied with their attributes.
                              if (name == nullptr || name->empty()) {
                                builder.appendCopy(source, run);
                                return;
                              }
                              // Every character of the run is an attachment of its own.
                              for (int64_t index = 0; index < run.length; ++index) builder.append(*name, {});
                            });
  return builder.finish();
}

void replaceTokensInRange(AttributedString& text, Range range) {
  // Runs are visited from the end because an expression is rarely one unit long; a replacement
  // then shifts only text that has already been handled.
  text.enumerateAttribute(AttributeName::Attachment, range, AttributedString::Enumeration::Reverse,
                          [&](const AttributeValue* value, Range run, bool&) {
                            const Attachment* attachment = value == nullptr ? nullptr : std::get_if<Attachment>(value);
                            if (attachment == nullptr) return;
                            const std::optional<QVTextToken> token = QVTextToken::tokenFromAttachment(*attachment);
                            if (!token) return;
                            // Taken out before the first edit, so the loop below no longer needs
                            // `value` or `attachment`, which come from the text being changed.
                            const String expression = token->expressionString;
                            // Every character of the run is an attachment of its own, all holding this token.
                            for (int64_t index = run.end(); index-- > run.location;) {
                              if (text.string()[static_cast<size_t>(index)] != AttachmentCharacter) continue;
                              text.replaceCharacters({index, 1}, expression);
                              // The new text takes over the attributes of the character it
                              // replaces, the attachment among them, so that one is removed over
                              // the full length of the expression.
                              text.removeAttribute(AttributeName::Attachment, {index, static_cast<int64_t>(expression.size())});
                            }
                          });
}

void kq_appendString(AttributedString& text, StringView addition) {
  // Held as a separate value because append changes the text it was read from. The check for an
  // empty text keeps the index from becoming -1.
  Attributes attributes = text.empty() ? Attributes{} : text.attributes(text.length() - 1);
  text.append(addition, attributes);
}

void kq_setFontInfo(AttributedString& text, const Value::Dictionary& info, Range range) {
  auto entry = [&](StringView key) -> const Value* {
    auto found = info.find(key);
    return found == info.end() ? nullptr : &found->second;
  };
  const Value* familyValue = entry(u"font-family");
  const String* family = familyValue == nullptr ? nullptr : familyValue->string();
  const Value* sizeValue = entry(u"font-size");
  // 0 stands for a missing size; the test for at least 1 below then skips the size conversion.
  const int64_t size = sizeValue == nullptr ? 0 : sizeValue->integerValue();
  const Value* traitsValue = entry(u"font-traits");
  const String* traits = traitsValue == nullptr ? nullptr : traitsValue->string();
  if (traits != nullptr && traits->empty()) traits = nullptr;
  // "plain" wins over the other words: "bold plain" removes both traits and adds none.
  const bool plain = traits != nullptr && traits->find(u"plain") != String::npos;
  FontTraits mask;
  if (traits != nullptr) {
    mask.bold = traits->find(u"bold") != String::npos;
    mask.italic = traits->find(u"italic") != String::npos;
  }

  const auto manager = platform::FontManager::shared();
  // The steps build on one another: the size is applied to the font of the new family, and the
  // traits to the result of both. A step whose entry is missing passes the font on unchanged.
  convertFonts(text, range, [&](Font font) {
    if (family != nullptr) font = manager->convertFontToFamily(font, *family);
    if (size >= 1) font = manager->convertFontToSize(font, static_cast<double>(size));
    if (plain) {
      font = manager->convertFontToNotHaveTrait(font, {.bold = true, .italic = true});
    } else if (mask.bold || mask.italic) {
      font = manager->convertFontToHaveTrait(font, mask);
    }
    return font;
  });
}

void kq_setFontInfo(AttributedString& text, const Value::Dictionary& info) {
  kq_setFontInfo(text, info, wholeText(text));
}

void kq_adjustFontSize(AttributedString& text, int64_t delta, Range range) {
  if (delta == 0) return;
  const auto manager = platform::FontManager::shared();
  // Each run starts from its own size, so differences between runs remain: with a delta of 2, runs
  // of 12 and 18 points become 14 and 20.
  convertFonts(text, range, [&](const Font& font) {
    return manager->convertFontToSize(font, font.pointSize + static_cast<double>(delta));
  });
}

}  // namespace qv
