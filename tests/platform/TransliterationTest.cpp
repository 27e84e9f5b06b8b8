/*
 * Checks that transliterating text piece by piece gives the same result as one ICU call over the
 * whole text. wholeText supplies that reference and randomText the input; the tagged form is then
 * compared with the plain form.
 */
#include "platform/Transliteration.h"

#include <gtest/gtest.h>
#include <unicode/translit.h>

#include <algorithm>
#include <random>

namespace qv::platform {
namespace {

// The whole text through ICU at once: what the piecewise form must give.
String wholeText(StringView text, StringView transform, bool reverse) {
  UErrorCode status = U_ZERO_ERROR;
  // This constructor aliases the characters of transform without copying them, and false says that
  // they need not end in a zero. The view must therefore outlive id.
  icu::UnicodeString id(false, transform.data(), static_cast<int32_t>(transform.size()));
  std::unique_ptr<icu::Transliterator> made(
      icu::Transliterator::createInstance(id, reverse ? UTRANS_REVERSE : UTRANS_FORWARD, status));
  icu::UnicodeString units(text.data(), static_cast<int32_t>(text.size()));
  made->transliterate(units);
  return String(reinterpret_cast<const char16_t*>(units.getBuffer()), static_cast<size_t>(units.length()));
}

// Random text of letters, marks, CJK, Cyrillic, emoji and breaks, long enough to cross many pieces.
String randomText(std::mt19937& random, size_t length) {
  static const String alphabet = u"aeZ \n\t\u00e9\u0301\u0308\u00df\u4e2d\u6587\u0416\u044f\u03a9\u2019\u2026\u00a0";
  String text;
  while (text.size() < length) {
    if (random() % 50 == 0) {
      // The emoji needs two UTF-16 units, so it is added as a whole; the alphabet is picked by
      // single unit and holds only one-unit characters.
      text += u"\U0001F600";
    } else if (random() % 200 == 0) {
      text += String(5000, u'x');  // a run longer than a piece, with no break in it
    } else {
      text += alphabet[random() % alphabet.size()];
    }
  }
  return text;
}

TEST(Transliteration, PiecewiseGivesTheWholeTextResult) {
  // The fixed seed makes a failing text come back on the next run.
  std::mt19937 random(7);
  const StringView transforms[] = {ToUnicodeNameTransform, ToLatinTransform, StripCombiningMarksTransform,
                                   StripDiacriticsTransform, LatinToAsciiTransform, u"Latin-ASCII"};
  for (int round = 0; round < 3; ++round) {
    const String text = randomText(random, 30000);
    for (StringView transform : transforms) {
      const auto result = transliterate(text, transform);
      ASSERT_TRUE(result);
      EXPECT_EQ(*result, wholeText(text, transform, false)) << toUtf8(transform);
    }
  }
}

TEST(Transliteration, ReadsUnicodeNamesBackAcrossPieces) {
  const String text = String(3000, u'a') + u"\u00e9\u4e2d\U0001F600" + String(3000, u' ');
  const auto names = transliterate(text, ToUnicodeNameTransform);
  ASSERT_TRUE(names);
  // The last argument runs the transform in reverse, from names back to characters.
  EXPECT_EQ(transliterate(*names, ToUnicodeNameTransform, true), text);
}

// Tags follow the text in order: no transform here moves text, so tags never go backwards.
TEST(Transliteration, TaggedFormGivesTheSameTextAndTagsInOrder) {
  std::mt19937 random(11);
  const String text = randomText(random, 20000);
  TaggedText tagged{text, {}};
  // Seven neighbouring units share a tag: units 0 to 6 get 0, units 7 to 13 get 1. The tags start
  // in ascending order, so any disorder in the result comes from the transform.
  for (size_t index = 0; index < text.size(); ++index) tagged.tags.push_back(static_cast<uint32_t>(index / 7));
  for (StringView transform : {ToLatinTransform, LatinToAsciiTransform, StripDiacriticsTransform}) {
    const auto result = transliterate(tagged, transform);
    ASSERT_TRUE(result) << toUtf8(transform);
    EXPECT_EQ(result->text, transliterate(text, transform)) << toUtf8(transform);
    ASSERT_EQ(result->tags.size(), result->text.size());
    EXPECT_TRUE(std::is_sorted(result->tags.begin(), result->tags.end())) << toUtf8(transform);
  }
  // Two units with a single tag break the rule of one tag per unit, and the call answers nothing.
  EXPECT_EQ(transliterate(TaggedText{u"ab", {0}}, LatinToAsciiTransform), std::nullopt);
}

TEST(Transliteration, UnknownTransformAnswersNothing) {
  EXPECT_EQ(transliterate(u"abc", u"No-Such-Transform"), std::nullopt);
  // Empty text is a success with an empty string, distinct from the missing value for an unknown
  // transform.
  EXPECT_EQ(transliterate(u"", LatinToAsciiTransform), String());
}

}  // namespace
}  // namespace qv::platform
