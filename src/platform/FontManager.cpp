/*
 * Finds fonts by name, family and traits, and converts a font by swapping it for another face of a
 * family. The public methods of FontManager hold the rules on sizes and traits and get their faces
 * from four virtual lookups. One implementation answers those from a fixed list, the other from
 * fontconfig. The fontconfig one keeps what it has looked up in caches that share one mutex, so a
 * repeated question does not reach fontconfig again.
 */
#include "platform/FontManager.h"

#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <mutex>
#include <string>
#include <tuple>

#include "platform/CaseMapping.h"
#include "platform/PlatformServices.h"

namespace qv::platform {
namespace {

// NaN, infinities, 0 and negative sizes become 12; 0.5 stays 0.5.
double usableSize(double size) { return std::isfinite(size) && size > 0 ? size : FontManager::kDefaultSize; }

Font sized(Font font, double size) {
  font.pointSize = size;
  return font;
}

// Comparing lengths first spares the lowercase copies for most pairs, and means that names of
// different length never match.
bool sameName(StringView a, StringView b) { return a.size() == b.size() && lowercase(a) == lowercase(b); }

// `names` without empty names and with each name once.
std::vector<String> distinct(std::vector<String> names) {
  std::erase(names, String());
  // unique drops only neighbouring repeats, so the sort has to come first.
  std::sort(names.begin(), names.end());
  names.erase(std::unique(names.begin(), names.end()), names.end());
  return names;
}

// Known faces only: the stand-in tests install.
class InMemoryFontManager final : public FontManager {
 public:
  InMemoryFontManager(std::vector<Font> faces, String userFamily, String fixedPitchFamily)
      : faces_(std::move(faces)), userFamily_(std::move(userFamily)), fixedPitchFamily_(std::move(fixedPitchFamily)) {}

  std::vector<String> availableFontFamilies() const override { return namesOfFaces(&Font::familyName); }
  std::vector<String> availableFonts() const override { return namesOfFaces(&Font::postScriptName); }

 protected:
  // Keeps the order of faces_, on which the conversions rely: they take the first face that fits.
  std::vector<Font> facesOfFamily(StringView family) const override {
    std::vector<Font> found;
    for (const Font& face : faces_) {
      if (sameName(face.familyName, family)) found.push_back(face);
    }
    return found;
  }

  std::optional<Font> faceNamed(StringView name) const override {
    for (const Font& face : faces_) {
      // A face of family "Helvetica" and face name "Bold" is also found as "helvetica bold".
      if (sameName(face.postScriptName, name) || sameName(face.familyName + u" " + face.faceName, name)) return face;
    }
    return std::nullopt;
  }

  Font userFace() const override { return firstFace(userFamily_); }
  Font fixedPitchFace() const override { return firstFace(fixedPitchFamily_); }

 private:
  std::vector<String> namesOfFaces(String Font::*name) const {
    std::vector<String> names;
    for (const Font& face : faces_) names.push_back(face.*name);
    return distinct(std::move(names));
  }

  Font firstFace(const String& family) const {
    auto faces = facesOfFamily(family);
    // Without a face of that family, its name serves as PostScript name and family name alike, so
    // callers still get a font.
    return faces.empty() ? Font{family, family, u"Regular", kDefaultSize, {}} : faces.front();
  }

  std::vector<Font> faces_;
  String userFamily_;
  String fixedPitchFamily_;
};

// The system's fonts through fontconfig.
class FontconfigFontManager final : public FontManager {
 public:
  // The configuration belongs to this object and may be null when loading fails; list and match
  // check for that and answer no faces or the fallback font.
  FontconfigFontManager() : config_(FcInitLoadConfigAndFonts()) {}
  ~FontconfigFontManager() override {
    if (config_) FcConfigDestroy(config_);
  }
  FontconfigFontManager(const FontconfigFontManager&) = delete;
  FontconfigFontManager& operator=(const FontconfigFontManager&) = delete;

  std::vector<String> availableFontFamilies() const override { return installedNames().families; }
  std::vector<String> availableFonts() const override { return installedNames().fonts; }

 protected:
  std::vector<Font> facesOfFamily(StringView family) const override {
    // Held across the fontconfig query too, so two threads asking for one family do not both list
    // it.
    std::lock_guard lock(mutex_);
    // The key is the spelling asked for: "Arial" and "arial" get an entry each. A family that is
    // not installed is kept as an empty list.
    auto cached = families_.find(family);
    if (cached != families_.end()) return cached->second;
    // The family goes in twice: as the value to match, and as the name to report for fonts that
    // carry several family names.
    std::vector<Face> faces = list(FC_FAMILY, family, family);
    // Stable, so faces of equal rank keep the order fontconfig gave them.
    std::stable_sort(faces.begin(), faces.end(), [](const Face& a, const Face& b) { return a.order() < b.order(); });
    std::vector<Font> fonts;
    for (const Face& face : faces) {
      // One PostScript name can come from several font files. As the faces are sorted by now, the
      // most regular one is kept.
      bool seen = std::any_of(fonts.begin(), fonts.end(), [&](const Font& f) {
        return f.postScriptName == face.font.postScriptName;
      });
      if (!seen) fonts.push_back(face.font);
    }
    return families_.emplace(String(family), std::move(fonts)).first->second;
  }

  std::optional<Font> faceNamed(StringView name) const override {
    std::lock_guard lock(mutex_);
    auto cached = names_.find(name);
    if (cached != names_.end()) return cached->second;
    // The PostScript name takes precedence; the full name is tried only when no face has it.
    std::vector<Face> faces = list(FC_POSTSCRIPT_NAME, name);
    if (faces.empty()) faces = list(FC_FULLNAME, name);
    std::optional<Font> found;
    if (!faces.empty()) found = faces.front().font;
    // A miss is stored as well, as an empty optional, so an unknown name is looked up once.
    return names_.emplace(String(name), found).first->second;
  }

  Font userFace() const override { return matched("sans-serif"); }
  Font fixedPitchFace() const override { return matched("monospace"); }

 private:
  struct InstalledNames {
    std::vector<String> families;
    std::vector<String> fonts;
  };

  // Every installed face's first family name and its PostScript name, read once.
  const InstalledNames& installedNames() const {
    std::lock_guard lock(mutex_);
    // Once filled, installed_ is not changed again, so the reference answered stays valid after
    // the lock is released, as long as the manager lives.
    if (installed_) return *installed_;
    InstalledNames names;
    std::vector<Face> faces = list(nullptr, {});
    for (const Face& face : faces) {
      names.families.push_back(face.font.familyName);
      names.fonts.push_back(face.font.postScriptName);
    }
    names.families = distinct(std::move(names.families));
    names.fonts = distinct(std::move(names.fonts));
    return installed_.emplace(std::move(names));
  }

  struct Face {
    Font font;
    int width = FC_WIDTH_NORMAL;
    int weight = FC_WEIGHT_REGULAR;

    // Normal width first, then the weight nearest to regular (or to bold for a bold face).
    std::tuple<int, int> order() const {
      // Width is compared before weight. Against a regular face at {0, 0}, a light one (weight 50,
      // regular being 80) gives {0, 30} and a condensed regular one (width 75, normal being 100)
      // gives {25, 0}, so light comes before condensed. Bold faces are measured from bold, so a
      // plain bold face also ranks {0, 0}.
      int wanted = font.traits.bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR;
      return {std::abs(width - FC_WIDTH_NORMAL), std::abs(weight - wanted)};
    }
  };

  // A property can hold several values, such as a family name per language. Walks them until
  // fontconfig reports no more and answers the one equal to `preferred`, in the font's own
  // spelling, else the first, else an empty string.
  static String stringOf(FcPattern* pattern, const char* object, StringView preferred = {}) {
    FcChar8* value = nullptr;
    String first;
    for (int i = 0; FcPatternGetString(pattern, object, i, &value) == FcResultMatch; ++i) {
      String text = fromUtf8(reinterpret_cast<const char*>(value));
      if (i == 0) first = text;
      if (!preferred.empty() && sameName(text, preferred)) return text;
    }
    return first;
  }

  // A property that is missing or cannot be read as an integer gives the fallback.
  static int integerOf(FcPattern* pattern, const char* object, int fallback) {
    int value = fallback;
    return FcPatternGetInteger(pattern, object, 0, &value) == FcResultMatch ? value : fallback;
  }

  static Face faceOf(FcPattern* pattern, StringView family = {}) {
    Face face;
    face.font.postScriptName = stringOf(pattern, FC_POSTSCRIPT_NAME);
    face.font.familyName = stringOf(pattern, FC_FAMILY, family);
    face.font.faceName = stringOf(pattern, FC_STYLE);
    face.font.pointSize = kDefaultSize;
    face.weight = integerOf(pattern, FC_WEIGHT, FC_WEIGHT_REGULAR);
    face.width = integerOf(pattern, FC_WIDTH, FC_WIDTH_NORMAL);
    // Demibold and heavier count as bold, medium does not.
    face.font.traits.bold = face.weight >= FC_WEIGHT_DEMIBOLD;
    // Oblique faces count as italic too, as does any slant other than roman.
    face.font.traits.italic = integerOf(pattern, FC_SLANT, FC_SLANT_ROMAN) != FC_SLANT_ROMAN;
    return face;
  }

  // The installed faces whose `object` equals `value` (every face when `object` is null), named by
  // the family `preferred` when it is one of theirs. REQUIRES: mutex_ held.
  std::vector<Face> list(const char* object, StringView value, StringView preferred = {}) const {
    std::vector<Face> faces;
    // An empty name matches no face, but with a null object the value is empty by design and has
    // to pass.
    if (!config_ || (object != nullptr && value.empty())) return faces;
    std::string utf8 = toUtf8(value);
    FcPattern* pattern = FcPatternCreate();
    if (object != nullptr) FcPatternAddString(pattern, object, reinterpret_cast<const FcChar8*>(utf8.c_str()));
    // The listed patterns carry only the properties named here, so whatever faceOf reads must be
    // among them. The cast matters: a variadic call needs a real null pointer to end the list.
    FcObjectSet* objects = FcObjectSetBuild(FC_FAMILY, FC_STYLE, FC_POSTSCRIPT_NAME, FC_WEIGHT, FC_SLANT, FC_WIDTH,
                                            static_cast<char*>(nullptr));
    FcFontSet* set = FcFontList(config_, pattern, objects);
    if (set) {
      for (int i = 0; i < set->nfont; ++i) faces.push_back(faceOf(set->fonts[i], preferred));
      // The faces hold copies of the strings, so the patterns can go.
      FcFontSetDestroy(set);
    }
    FcObjectSetDestroy(objects);
    FcPatternDestroy(pattern);
    return faces;
  }

  // The face fontconfig picks for a generic name; the name alone when it picks none. Asked once
  // per name: a document reader asks for every element it reads.
  Font matched(const char* generic) const {
    // match takes no lock itself, because mutex_ is not recursive and is already held here.
    std::lock_guard lock(mutex_);
    auto cached = matches_.find(generic);
    if (cached != matches_.end()) return cached->second;
    return matches_.emplace(generic, match(generic)).first->second;
  }

  Font match(const char* generic) const {
    Font fallback{u"", fromUtf8(generic), u"Regular", kDefaultSize, {}};
    if (!config_) return fallback;
    FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>(generic));
    if (!pattern) return fallback;
    // Fontconfig requires both substitutions before FcFontMatch: the first applies the configured
    // aliases and rules, the second fills in what is still unset.
    FcConfigSubstitute(config_, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(config_, pattern, &result);
    // The match is a separate pattern with its own destroy below, so the query can go first.
    FcPatternDestroy(pattern);
    if (!match) return fallback;
    Font font = faceOf(match).font;
    FcPatternDestroy(match);
    return font.familyName.empty() ? fallback : font;
  }

  FcConfig* config_;
  // Guards the caches below, which const lookups fill; hence mutable.
  mutable std::mutex mutex_;
  // The transparent comparison lets find take a StringView without building a String.
  mutable std::map<String, std::vector<Font>, std::less<>> families_;
  mutable std::map<String, std::optional<Font>, std::less<>> names_;
  mutable std::map<std::string, Font, std::less<>> matches_;
  mutable std::optional<InstalledNames> installed_;
};

}  // namespace

std::shared_ptr<FontManager> FontManager::shared() {
  return platformServices().made(&PlatformServices::fonts,
                                 [] { return std::make_shared<FontconfigFontManager>(); });
}

void FontManager::setShared(std::shared_ptr<FontManager> manager) {
  platformServices().fonts = std::move(manager);
}

std::shared_ptr<FontManager> FontManager::inMemory(std::vector<Font> faces, String userFamily,
                                                   String fixedPitchFamily) {
  return std::make_shared<InMemoryFontManager>(std::move(faces), std::move(userFamily), std::move(fixedPitchFamily));
}

// An unknown name answers nothing, while an unusable size is only replaced by the default.
std::optional<Font> FontManager::fontWithName(StringView name, double size) const {
  auto face = faceNamed(name);
  return face ? std::optional<Font>(sized(*face, usableSize(size))) : std::nullopt;
}

Font FontManager::userFontOfSize(double size) const { return sized(userFace(), usableSize(size)); }
Font FontManager::userFixedPitchFontOfSize(double size) const { return sized(fixedPitchFace(), usableSize(size)); }

Font FontManager::convertFontToFamily(const Font& font, StringView family) const {
  std::vector<Font> faces = facesOfFamily(family);
  // Both traits must agree: a bold font moved to a family with no upright bold face stays in its
  // old family.
  auto same = std::find_if(faces.begin(), faces.end(), [&](const Font& face) { return face.traits == font.traits; });
  return same == faces.end() ? font : sized(*same, font.pointSize);
}

Font FontManager::convertFontToSize(const Font& font, double size) const {
  // Unlike usableSize, a bad size changes nothing here: a 14 point font asked for size 0 stays at
  // 14.
  return std::isfinite(size) && size > 0 ? sized(font, size) : font;
}

Font FontManager::convertFontToHaveTrait(const Font& font, FontTraits traits) const {
  // Traits are only added: bold with {italic} asks for bold italic.
  FontTraits wanted{font.traits.bold || traits.bold, font.traits.italic || traits.italic};
  return wanted == font.traits ? font : faceWithTraits(font, wanted);
}

Font FontManager::convertFontToNotHaveTrait(const Font& font, FontTraits traits) const {
  // Only the traits set in the argument are taken away: bold italic less {bold} asks for italic.
  FontTraits wanted{font.traits.bold && !traits.bold, font.traits.italic && !traits.italic};
  // The early return also keeps the exact face: a light font, not bold to begin with, stays light
  // instead of becoming the family's regular face.
  return wanted == font.traits ? font : faceWithTraits(font, wanted);
}

Font FontManager::faceWithTraits(const Font& font, FontTraits traits) const {
  for (const Font& face : facesOfFamily(font.familyName)) {
    if (face.traits == traits) return sized(face, font.pointSize);
  }
  return font;
}

}  // namespace qv::platform
