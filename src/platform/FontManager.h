// FontManager knows the installed fonts: it makes a font from its name, gives the user's default
// fonts, and converts fonts to another family, size or set of traits.
//
// What callers may rely on:
//  - A conversion that cannot be made (no installed face of the family with the wanted traits, a
//    font that is not installed, a size of 0 or below) answers the given font unchanged. A converted
//    font keeps the point size of the given one.
//  - fontWithName finds an installed face by its PostScript name ("DejaVuSans-Bold") or its full
//    name ("DejaVu Sans Bold"), ignoring case; nothing when no face has that name. Family aliases
//    ("Helvetica" standing for another font) are not names.
//  - Among the faces of a family, the most regular one that has the wanted traits is chosen: normal
//    width before condensed or expanded, regular (or bold) weight before light or black.
//  - Sizes of 0 or below given to fontWithName and the user fonts mean 12 points.
//  - availableFontFamilies and availableFonts name each installed family and each face's PostScript
//    name once, in no promised order; every name they give is found again by convertFontToFamily
//    and fontWithName.
//  - shared() is the system's manager on fontconfig, made on first use; tests install a manager of
//    known faces with setShared(inMemory(...)) so that nothing depends on the machine's fonts.
//
// Lookups of the system's manager are cached for the life of the manager. Thread-safe.
#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "platform/Font.h"
#include "platform/String.h"

namespace qv::platform {

class FontManager {
 public:
  static constexpr double kDefaultSize = 12;

  virtual ~FontManager() = default;

  static std::shared_ptr<FontManager> shared();
  // nullptr brings back the system's manager on the next shared().
  static void setShared(std::shared_ptr<FontManager> manager);
  // A manager whose installed fonts are `faces` (each family's faces listed most regular first; a
  // face's full name is its family and face names joined by a blank); the user fonts are the first
  // faces of `userFamily` and `fixedPitchFamily`, or fonts of that family name alone when it has none.
  static std::shared_ptr<FontManager> inMemory(std::vector<Font> faces, String userFamily, String fixedPitchFamily);

  std::optional<Font> fontWithName(StringView name, double size) const;
  Font userFontOfSize(double size) const;
  Font userFixedPitchFontOfSize(double size) const;

  virtual std::vector<String> availableFontFamilies() const = 0;
  virtual std::vector<String> availableFonts() const = 0;

  Font convertFontToFamily(const Font& font, StringView family) const;
  Font convertFontToSize(const Font& font, double size) const;
  // The face of the font's family that has the font's traits plus (or minus) the given ones.
  Font convertFontToHaveTrait(const Font& font, FontTraits traits) const;
  Font convertFontToNotHaveTrait(const Font& font, FontTraits traits) const;

 protected:
  // The installed faces of `family` (matched ignoring case), most regular first; empty when the
  // family is not installed. Point sizes of faces carry no meaning.
  virtual std::vector<Font> facesOfFamily(StringView family) const = 0;
  virtual std::optional<Font> faceNamed(StringView name) const = 0;
  virtual Font userFace() const = 0;
  virtual Font fixedPitchFace() const = 0;

 private:
  // The first face of the font's family with exactly `traits`, at the font's size; `font` when none.
  Font faceWithTraits(const Font& font, FontTraits traits) const;
};

}  // namespace qv::platform
