/*
 * Tests font lookup and conversion, first on a small in-memory catalogue and then on the system's
 * fonts. The catalogue lacks some faces on purpose, so that conversions have to fail: a conversion
 * that finds no matching face returns the font it was given, while a lookup that finds none
 * returns nothing. Sizes are not part of the catalogue; they come from the request or from the
 * font being converted.
 */
#include "platform/FontManager.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace qv::platform {
namespace {

// Size 0 is a placeholder, since each lookup sets its own size.
Font face(String postScript, String family, String faceName, bool bold, bool italic) {
  return Font{std::move(postScript), std::move(family), std::move(faceName), 0, {bold, italic}};
}

// Sans has all four trait combinations, Mono only a regular face and Serif only a bold one. The
// last two arguments name the user font and the fixed-pitch user font.
std::shared_ptr<FontManager> knownFonts() {
  return FontManager::inMemory(
      {
          face(u"Sans", u"Sans", u"Regular", false, false),
          face(u"Sans-Bold", u"Sans", u"Bold", true, false),
          face(u"Sans-Italic", u"Sans", u"Italic", false, true),
          face(u"Sans-BoldItalic", u"Sans", u"Bold Italic", true, true),
          face(u"Mono", u"Mono", u"Regular", false, false),
          face(u"Serif-Bold", u"Serif", u"Bold", true, false),
      },
      u"Sans", u"Mono");
}

TEST(FontManager, MakesFontsByNameAndGivesTheUserFonts) {
  auto fonts = knownFonts();
  EXPECT_EQ(fonts->fontWithName(u"Sans-Bold", 14), (Font{u"Sans-Bold", u"Sans", u"Bold", 14, {true, false}}));
  EXPECT_EQ(fonts->fontWithName(u"sans bold italic", 9)->postScriptName, u"Sans-BoldItalic");  // full name, any case
  EXPECT_FALSE(fonts->fontWithName(u"Helvetica", 12));
  EXPECT_FALSE(fonts->fontWithName(u"", 12));
  // A size of zero, or a negative one as below, means the default size.
  EXPECT_EQ(fonts->fontWithName(u"Mono", 0)->pointSize, FontManager::kDefaultSize);
  EXPECT_EQ(fonts->userFontOfSize(13).postScriptName, u"Sans");
  EXPECT_EQ(fonts->userFontOfSize(13).pointSize, 13);
  EXPECT_EQ(fonts->userFixedPitchFontOfSize(-3).postScriptName, u"Mono");
  EXPECT_EQ(fonts->userFixedPitchFontOfSize(-3).pointSize, FontManager::kDefaultSize);
}

TEST(FontManager, ConvertsWithinAndAcrossFamiliesKeepingTheSize) {
  auto fonts = knownFonts();
  Font bold = *fonts->fontWithName(u"Sans-Bold", 14);
  struct Case {
    const char* what;
    Font converted;
    String postScriptName;
  };
  // The true fields of the traits argument name what to add or remove; false fields leave a trait
  // as it is. Adding {false, true} to the bold font asks for {true, true}, which is
  // Sans-BoldItalic. Moving it to Mono asks for a bold Mono, which does not exist, so Sans-Bold
  // comes back. Family names match in any case, as "serif" shows.
  const Case cases[] = {
      {"add italic", fonts->convertFontToHaveTrait(bold, {false, true}), u"Sans-BoldItalic"},
      {"remove bold", fonts->convertFontToNotHaveTrait(bold, {true, false}), u"Sans"},
      {"remove both", fonts->convertFontToNotHaveTrait(bold, {true, true}), u"Sans"},
      {"trait it has", fonts->convertFontToHaveTrait(bold, {true, false}), u"Sans-Bold"},
      {"family keeps traits", fonts->convertFontToFamily(bold, u"serif"), u"Serif-Bold"},
      {"family without the face", fonts->convertFontToFamily(bold, u"Mono"), u"Sans-Bold"},
      {"unknown family", fonts->convertFontToFamily(bold, u"Nothing"), u"Sans-Bold"},
      {"no such face", fonts->convertFontToHaveTrait(*fonts->fontWithName(u"Mono", 14), {true, false}), u"Mono"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(c.converted.postScriptName, c.postScriptName) << c.what;
    // The size stays 14 in refused conversions too.
    EXPECT_EQ(c.converted.pointSize, 14) << c.what;
  }
  EXPECT_EQ(fonts->convertFontToSize(bold, 18).pointSize, 18);
  // Here a size of zero keeps the font's own size, unlike in fontWithName, where it gives the
  // default.
  EXPECT_EQ(fonts->convertFontToSize(bold, 0), bold);
  Font missing{u"Gone-Bold", u"Gone", u"Bold", 11, {true, false}};
  // A font whose family is not in the catalogue comes back unchanged.
  EXPECT_EQ(fonts->convertFontToNotHaveTrait(missing, {true, false}), missing);
}

TEST(FontManager, ListsEachFamilyAndPostScriptNameOnce) {
  auto fonts = knownFonts();
  std::vector<String> families = fonts->availableFontFamilies();
  // Sorted first, so that the test does not depend on the order of the list.
  std::sort(families.begin(), families.end());
  EXPECT_EQ(families, (std::vector<String>{u"Mono", u"Sans", u"Serif"}));
  std::vector<String> names = fonts->availableFonts();
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<String>{u"Mono", u"Sans", u"Sans-Bold", u"Sans-BoldItalic", u"Sans-Italic", u"Serif-Bold"}));
}

// The system's manager, on the one family that deps.sh installs everywhere.
TEST(FontManager, SystemManagerFindsInstalledFaces) {
  auto fonts = FontManager::shared();
  auto bold = fonts->fontWithName(u"DejaVuSans-Bold", 14);
  // Stops the test here, because the lines below dereference the font.
  ASSERT_TRUE(bold) << "fonts-dejavu-core is not installed";
  EXPECT_EQ(bold->familyName, u"DejaVu Sans");
  EXPECT_TRUE(bold->traits.bold);
  EXPECT_FALSE(bold->traits.italic);
  // The full name, family and face together, leads to the same font as the PostScript name.
  EXPECT_EQ(fonts->fontWithName(u"DejaVu Sans Bold", 14), bold);
  Font regular = fonts->convertFontToNotHaveTrait(*bold, {true, false});
  EXPECT_EQ(regular.postScriptName, u"DejaVuSans");
  EXPECT_EQ(regular.pointSize, 14);
  EXPECT_EQ(fonts->convertFontToFamily(regular, u"DejaVu Serif").postScriptName, u"DejaVuSerif");
  EXPECT_FALSE(fonts->fontWithName(u"No Such Font Anywhere", 12));
  EXPECT_FALSE(fonts->userFontOfSize(13).familyName.empty());
  EXPECT_EQ(fonts->userFixedPitchFontOfSize(13).pointSize, 13);

  // Every listed name is one the conversions find again.
  const std::vector<String> families = fonts->availableFontFamilies();
  EXPECT_NE(std::find(families.begin(), families.end(), u"DejaVu Serif"), families.end());
  const std::vector<String> names = fonts->availableFonts();
  ASSERT_NE(std::find(names.begin(), names.end(), u"DejaVuSans-Bold"), names.end());
  for (const String& name : names) EXPECT_TRUE(fonts->fontWithName(name, 12)) << toUtf8(name);
}

}  // namespace
}  // namespace qv::platform
