/*
 * Converts fonts to QFont and back. A QFont carries family, size and traits but not the program's
 * PostScript and face names, so the way back asks a FontManager for the face that matches. The
 * in-memory managers make the tests independent of the fonts installed on the machine.
 */
#include "ui_platform/FontConversion.h"

#include <gtest/gtest.h>

namespace qv::ui {
namespace {

// The size is fixed at 12 while the test asks for 13.5, so the size that comes back must be the
// requested one and not the face's.
Font face(String postScript, String family, String faceName, bool bold, bool italic) {
  return Font{std::move(postScript), std::move(family), std::move(faceName), 12, {bold, italic}};
}

TEST(FontConversion, RoundTripsFamilySizeAndTraitsToTheMatchingFace) {
  auto fonts = platform::FontManager::inMemory(
      {face(u"Serif-Roman", u"Serif", u"Roman", false, false), face(u"Serif-Bold", u"Serif", u"Bold", true, false),
       face(u"Serif-Italic", u"Serif", u"Italic", false, true),
       face(u"Serif-BoldItalic", u"Serif", u"Bold Italic", true, true)},
      u"Serif", u"Serif");
  for (const char16_t* name : {u"Serif-Roman", u"Serif-Bold", u"Serif-Italic", u"Serif-BoldItalic"}) {
    const Font font = *fonts->fontWithName(name, 13.5);
    const QFont qfont = toQFont(font);
    EXPECT_EQ(qfont.family(), QStringLiteral("Serif"));
    EXPECT_EQ(qfont.pointSizeF(), 13.5);
    EXPECT_EQ(fromQFont(qfont, *fonts), font) << qfont.toString().toStdString();
  }
}

TEST(FontConversion, AnUnknownFamilyKeepsItsTraitsWithoutNames) {
  auto fonts = platform::FontManager::inMemory({}, u"Serif", u"Serif");
  QFont qfont(QStringLiteral("Nowhere Sans"));
  qfont.setPointSizeF(9);
  qfont.setItalic(true);
  // The manager holds no faces, so both names stay empty while family, size and italic are kept.
  EXPECT_EQ(fromQFont(qfont, *fonts), (Font{u"", u"Nowhere Sans", u"", 9, {false, true}}));
}

TEST(FontConversion, AFixedPitchFamilyAsksForFixedPitch) {
  // The two fonts differ in nothing but the family, so its name alone decides the answer.
  EXPECT_TRUE(toQFont(Font{u"", u"DejaVu Sans Mono", u"", 12, {}}).fixedPitch());
  EXPECT_FALSE(toQFont(Font{u"", u"DejaVu Sans", u"", 12, {}}).fixedPitch());
}

}  // namespace
}  // namespace qv::ui
