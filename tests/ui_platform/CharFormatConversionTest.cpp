/*
 * Checks the conversion between the program's text attributes and Qt's character formats in both
 * directions. A format carries the attributes twice: in Qt's own properties, which decide what is
 * drawn, and as a kept copy under KeptAttributes. The first test takes the copy away to see what
 * the Qt properties can express alone; the others check that equal attributes give equal formats
 * and that empty stays empty.
 */
#include "ui_platform/CharFormatConversion.h"

#include <gtest/gtest.h>

#include "ui_platform/CoreMetaTypes.h"

namespace qv::ui {
namespace {

// What a format says through Qt's own properties alone, as for one that Qt made.
Attributes readFromQtAlone(const Attributes& attributes, const platform::FontManager& fonts) {
  QTextCharFormat format = toQTextCharFormat(attributes);
  // With the kept copy in place the way back could answer from it and hide what Qt's properties
  // lose.
  format.clearProperty(KeptAttributes);
  return fromQTextCharFormat(format, fonts);
}

TEST(CharFormatConversion, QtShowsEachAttributeItHasAPlaceFor) {
  auto fonts = platform::FontManager::inMemory({Font{u"Serif-Bold", u"Serif", u"Bold", 12, {true, false}}}, u"Serif", u"Serif");
  const Color red = Color::rgb(1, 0, 0);
  struct Case {
    Attributes given;
    Attributes shown;
  };
  // Where the two sides differ, Qt has less room than the attributes. Superscript keeps only its
  // sign, so 3 comes back as 1 and -2 as -1; the strikethrough keeps its line but not its colour;
  // a link given as a string returns as a Url; obliqueness is lost altogether.
  const Case cases[] = {
      {{{AttributeName::Font, Font{u"Serif-Bold", u"Serif", u"Bold", 14, {true, false}}}},
       {{AttributeName::Font, Font{u"Serif-Bold", u"Serif", u"Bold", 14, {true, false}}}}},
      {{{AttributeName::Color, red}, {AttributeName::BackgroundColor, red}},
       {{AttributeName::Color, red}, {AttributeName::BackgroundColor, red}}},
      {{{AttributeName::Underline, int64_t{0x101}}, {AttributeName::UnderlineColor, red}},
       {{AttributeName::Underline, int64_t{0x101}}, {AttributeName::UnderlineColor, red}}},
      {{{AttributeName::Underline, int64_t{2}}}, {{AttributeName::Underline, int64_t{1}}}},  // thick: no Qt line
      {{{AttributeName::Strikethrough, int64_t{1}}, {AttributeName::StrikethroughColor, red}},
       {{AttributeName::Strikethrough, int64_t{1}}}},
      {{{AttributeName::Link, String(u"x-quorvane9://open")}}, {{AttributeName::Link, Url{u"x-quorvane9://open"}}}},
      {{{AttributeName::SuperScript, int64_t{3}}}, {{AttributeName::SuperScript, int64_t{1}}}},
      {{{AttributeName::SuperScript, int64_t{-2}}}, {{AttributeName::SuperScript, int64_t{-1}}}},
      {{{AttributeName::BaselineOffset, 6.0}}, {{AttributeName::BaselineOffset, 6.0}}},
      {{{AttributeName::Kern, -0.5}}, {{AttributeName::Kern, -0.5}}},
      {{{AttributeName::Obliqueness, 0.2}}, {}},
      {{{AttributeName::ParagraphStyle, ParagraphStyle()}}, {}},  // the block's, not the character's
  };
  for (const Case& c : cases) {
    // A failure is labelled with the first attribute name of the given set, so a case with two
    // attributes shows only one of them.
    EXPECT_EQ(readFromQtAlone(c.given, *fonts), c.shown)
        << std::string(c.given.begin()->first.begin(), c.given.begin()->first.end());
  }
}

TEST(CharFormatConversion, EqualAttributesMakeEqualFormats) {
  // The document shares one entry between equal formats; unequal kept copies would make one per run.
  const Attributes attributes{{AttributeName::Shadow, Shadow{1, 2, 3, Color::rgb(0, 0, 0, 0.5)}},
                              {AttributeName::Font, Font{u"Serif-Bold", u"Serif", u"Bold", 14, {true, false}}}};
  // The second format is built from a separate copy of the attributes, so they have to compare by
  // value and not by identity.
  EXPECT_EQ(toQTextCharFormat(attributes), toQTextCharFormat(Attributes(attributes)));
  Attributes other = attributes;
  // Only the shadow differs from the first set, which proves that it takes part in the comparison
  // of formats.
  other[AttributeName::Shadow] = Shadow{1, 2, 4, std::nullopt};
  EXPECT_NE(toQTextCharFormat(attributes), toQTextCharFormat(other));
}

TEST(CharFormatConversion, AFormatWithoutPropertiesHasNoAttributes) {
  auto fonts = platform::FontManager::inMemory({}, u"Serif", u"Serif");
  EXPECT_TRUE(fromQTextCharFormat(QTextCharFormat(), *fonts).empty());
  // An empty set must add no property at all, not even an empty kept copy, or the format would
  // differ from a default one.
  EXPECT_EQ(toQTextCharFormat({}), QTextCharFormat());
}

}  // namespace
}  // namespace qv::ui
