/*
 * Changes the characters of an attributed text while carrying its attributes along, with two
 * action classes that each switch on their own type. Reversals go to the shared string helpers;
 * the other cases run transformText, and the net-friendly ones first swap a few symbols through
 * replaceCharacters. Both of these functions read from the untouched source while they build the
 * result and assign it last, so a transform that fails partway leaves the text as that function
 * received it.
 */
#include "actions/TransformTextAction.h"

#include <algorithm>
#include <initializer_list>
#include <optional>
#include <utility>
#include <vector>

#include "helpers/KQAttributedStringUtil.h"
#include "platform/AttributedStringBuilder.h"
#include "platform/Transliteration.h"

namespace qv {
namespace {

struct CharacterReplacement {
  char16_t character;
  StringView replacement;
};

// Every character of the table replaced by its text, with the attributes of the character.
void replaceCharacters(AttributedString& text, std::initializer_list<CharacterReplacement> table) {
  const String& characters = text.string();
  // The pointer leads into the caller's braced list, which lives until the call returns. Null
  // means the unit is kept; if a character stood in two rows, the first would win.
  auto replacementOf = [&](char16_t unit) -> const StringView* {
    for (const CharacterReplacement& row : table) {
      if (row.character == unit) return &row.replacement;
    }
    return nullptr;
  };
  AttributedStringBuilder builder(text.length());
  int64_t copied = 0;
  for (int64_t index = 0; index < text.length(); ++index) {
    const StringView* replacement = replacementOf(characters[index]);
    if (replacement == nullptr) continue;
    builder.appendCopy(text, {copied, index - copied});
    builder.append(*replacement, text.attributes(index));
    copied = index + 1;
  }
  // A match sets this to at least 1, so 0 means that nothing matched and the text can stay as it
  // is.
  if (copied == 0) return;
  builder.appendCopy(text, {copied, text.length() - copied});
  text = builder.finish();
}

// Applies the transforms in order to the whole text (a word split between runs is one word to
// them); each piece of the result takes the attributes of the run it came from. An unknown
// transform changes nothing.
void transformText(AttributedString& text, std::initializer_list<StringView> transforms, bool reverse = false) {
  // A trial on no text finds an unknown transform before any runs are gathered, whatever its place
  // in the list.
  for (StringView transform : transforms) {
    if (!platform::transliterate(u"", transform, reverse)) return;
  }
  std::vector<Range> runs;
  // The attributes call fills in the run that holds the index, and its end is the next index, so
  // the runs cover the text in order without gaps.
  for (int64_t index = 0; index < text.length(); index = runs.back().end()) {
    runs.emplace_back();
    text.attributes(index, &runs.back());
  }
  // With one look throughout, no origins need tracking: the replacement takes the attributes of
  // the first replaced character. An empty text, which has no runs, also ends here.
  if (runs.size() <= 1) {
    String converted = text.string();
    for (StringView transform : transforms) {
      std::optional<String> next = platform::transliterate(converted, transform, reverse);
      if (!next) return;
      converted = std::move(*next);
    }
    text.replaceCharacters({0, text.length()}, converted);
    return;
  }
  // One tag per UTF-16 unit, holding the index of its run: runs of lengths 2 and 3 give 0 0 1 1 1.
  // The tagged transliteration passes the tags on to the units it produces, so they still name the
  // source run when lengths change.
  platform::TaggedText converted{text.string(), std::vector<uint32_t>(static_cast<size_t>(text.length()))};
  for (size_t run = 0; run < runs.size(); ++run) {
    std::fill_n(converted.tags.begin() + runs[run].location, runs[run].length, static_cast<uint32_t>(run));
  }
  for (StringView transform : transforms) {
    std::optional<platform::TaggedText> next = platform::transliterate(converted, transform, reverse);
    if (!next) return;
    converted = std::move(*next);
  }
  AttributedStringBuilder builder(static_cast<int64_t>(converted.text.size()));
  // Neighbouring units with equal tags are appended as one piece. Tags 0 0 0 1 give two pieces,
  // units 0 to 2 with the look of run 0 and unit 3 with that of run 1.
  for (size_t start = 0; start < converted.tags.size();) {
    size_t end = start + 1;
    while (end < converted.tags.size() && converted.tags[end] == converted.tags[start]) ++end;
    // The tag leads back to a position in the old text, so that text must not change before the
    // builder is finished.
    builder.append(StringView(converted.text).substr(start, end - start),
                   text.attributes(runs[converted.tags[start]].location));
    start = end;
  }
  text = builder.finish();
}

// Type 7 is the one case in which performAction reads the stored transform.
std::shared_ptr<TransformTextAction> withTransform(String transform) {
  auto action = std::make_shared<TransformTextAction>(7);
  action->setTransform(std::move(transform));
  return action;
}

}  // namespace

// The number a factory passes is the case label in performAction, so the two must change together.
std::shared_ptr<TransformTextAction> TransformTextAction::reverseCharactersAction() {
  return std::make_shared<TransformTextAction>(0);
}
std::shared_ptr<TransformTextAction> TransformTextAction::reverseWordOrderAction() {
  return std::make_shared<TransformTextAction>(1);
}
std::shared_ptr<TransformTextAction> TransformTextAction::reverseCharsInEachWordAction() {
  return std::make_shared<TransformTextAction>(2);
}
std::shared_ptr<TransformTextAction> TransformTextAction::makeUnicodeNamesAction() {
  return std::make_shared<TransformTextAction>(3);
}
std::shared_ptr<TransformTextAction> TransformTextAction::makeLatinScriptAction() {
  return std::make_shared<TransformTextAction>(4);
}
std::shared_ptr<TransformTextAction> TransformTextAction::stripDiacriticsAction() {
  return std::make_shared<TransformTextAction>(5);
}
std::shared_ptr<TransformTextAction> TransformTextAction::netFriendlyTextAction() {
  return std::make_shared<TransformTextAction>(6);
}
std::shared_ptr<TransformTextAction> TransformTextAction::ICUTransformAction(String transform) {
  return withTransform(std::move(transform));
}
std::shared_ptr<TransformTextAction> TransformTextAction::latinToAsciiTextAction() {
  return withTransform(String(platform::LatinToAsciiTransform));
}

AttributedString TransformTextAction::reverseCharactersInAttributedString(const AttributedString& text) {
  return kq_reversingCharacters(text);
}

AttributedString TransformTextAction::reverseWordOrderInAttributedString(const AttributedString& text) {
  return kq_reversingWordOrder(text);
}

AttributedString TransformTextAction::reverseCharsInEachWordInAttributedString(const AttributedString& text) {
  return kq_reversingCharsInEachWord(text);
}

void TransformTextAction::replaceSpecialCharactersInText(AttributedString& text) {
  replaceCharacters(text, {{u'\u2122', u"(TM)"}, {u'\u2026', u"..."}, {u'\u2013', u" - "}, {u'\u2014', u"--"}});
}

void TransformTextAction::transformTextAsNetFriendlyText(AttributedString& text) {
  // Must come first, or the ASCII transform would meet these characters and apply its own mapping.
  // The replacements stay even if that transform then fails.
  replaceSpecialCharactersInText(text);
  transformText(text, {platform::LatinToAsciiTransform});
}

void TransformTextAction::performAction(AttributedString& text) {
  if (text.empty()) return;
  switch (type_) {
    case 0:
      kq_reverseCharacters(text);
      return;
    case 1:
      text = reverseWordOrderInAttributedString(text);
      return;
    case 2:
      text = reverseCharsInEachWordInAttributedString(text);
      return;
    case 3:
      transformText(text, {platform::ToUnicodeNameTransform});
      return;
    case 4:
      // The second transform works on the output of the first, so it also reaches marks that the
      // first one introduced.
      transformText(text, {platform::ToLatinTransform, platform::StripCombiningMarksTransform});
      return;
    case 5:
      transformText(text, {platform::StripCombiningMarksTransform, platform::StripDiacriticsTransform});
      return;
    case 6:
      transformTextAsNetFriendlyText(text);
      return;
    case 7:
      // The transform comes from the caller; one that is unknown leaves the text unchanged.
      transformText(text, {transform_});
      return;
    default:
      return;
  }
}

void ICUTransformAction::performAction(AttributedString& text) {
  if (text.empty()) return;
  // There is no default case, so a value outside the enumerators leaves the text unchanged.
  switch (type_) {
    case TransformType::reverseCharacters:
      kq_reverseCharacters(text);
      return;
    case TransformType::reverseWordOrder:
      text = kq_reversingWordOrder(text);
      return;
    case TransformType::reverseCharsInEachWord:
      text = kq_reversingCharsInEachWord(text);
      return;
    case TransformType::netFriendlyText:
      // Bullets become hyphens here; ellipses are left to the ASCII transform.
      replaceCharacters(text, {{u'\u2122', u"(TM)"}, {u'\u2013', u" - "}, {u'\u2014', u"--"}, {u'\u2022', u"-"}});
      transformText(text, {platform::LatinToAsciiTransform});
      return;
    case TransformType::toUnicodeNames:
      transformText(text, {platform::ToUnicodeNameTransform});
      return;
    case TransformType::fromUnicodeNames:
      // Same transform as toUnicodeNames, run backwards. The trial in transformText gets the flag
      // too, so it tests the direction that is used.
      transformText(text, {platform::ToUnicodeNameTransform}, true);
      return;
    case TransformType::makeLatinScript:
      transformText(text, {platform::ToLatinTransform, platform::StripCombiningMarksTransform});
      return;
    case TransformType::latinToASCII:
      transformText(text, {platform::LatinToAsciiTransform});
      return;
    case TransformType::stripDiacritics:
      transformText(text, {platform::StripCombiningMarksTransform, platform::StripDiacriticsTransform});
      return;
    case TransformType::icuRawTransform:
      transformText(text, {transform_});
      return;
  }
}

}  // namespace qv
