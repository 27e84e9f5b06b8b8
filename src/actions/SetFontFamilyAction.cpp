/*
 * Rewrites the fonts of a text run by run. Two of the actions read their parameters into locals,
 * then hand a conversion to a shared walker, which passes it each font and sets the font it
 * answers; no answer leaves the run alone. They put the default font on plain text before the
 * walk, because the walk skips runs without a font. The size adjustment goes to a helper instead.
 */
#include "actions/SetFontFamilyAction.h"

#include <functional>
#include <optional>

#include "actions/AttributeLookup.h"
#include "engine/QV9ParamKey.h"
#include "helpers/KQAttributedStringUtil.h"
#include "helpers/QVPreferences.h"
#include "platform/AttributedString.h"
#include "platform/FontManager.h"

namespace qv {
namespace {

// Only the first character decides: if it has an attribute of some kind, even a colour without a
// font, no default is set. Callers return on empty text first, since index 0 needs a character.
void applyDefaultFontToPlainText(AttributedString& text) {
  if (text.attributes(0).empty()) {
    // The range is the whole text, so later runs that carry a font of their own get the default as
    // well.
    text.addAttribute(AttributeName::Font, QVPreferences::defaultRichFont(), {0, text.length()});
  }
}

// Calls `change` on the font of every run that has one, from the last run to the first; a font it
// answers is set over the run.
void changeFonts(AttributedString& text, const std::function<std::optional<Font>(const Font&)>& change) {
  text.enumerateAttributes({0, text.length()}, AttributedString::Enumeration::Reverse,
                           [&](const Attributes& attributes, Range run, bool&) {
                             const Font* font = attributeOfKind<Font>(attributes, AttributeName::Font);
                             if (font == nullptr) return;
                             if (std::optional<Font> changed = change(*font)) {
                               // Writes only over the run being visited, because the enumeration
                               // is still going on.
                               text.addAttribute(AttributeName::Font, std::move(*changed), run);
                             }
                           });
}

enum class Typeface { unchanged, plain, traits };

}  // namespace

void SetFontFamilyAction::performAction(AttributedString& text) {
  if (text.empty()) return;
  const bool useFamily = boolParam(QV9ParamKey::useFamily);
  const bool useSize = boolParam(QV9ParamKey::useSize);
  const String family = useFamily ? stringParam(QV9ParamKey::fontFamily) : String();
  // Zero means that no size is wanted, as the conversion below asks for at least 1; a stored size
  // of 0 or less is ignored in the same way.
  const int64_t size = useSize ? integerParam(QV9ParamKey::fontSize, 12) : 0;
  Typeface typeface = Typeface::unchanged;
  FontTraits traits;
  if (boolParam(QV9ParamKey::useTypeface)) {
    switch (integerParam(QV9ParamKey::fontTypeface)) {
      case 1: typeface = Typeface::plain; break;
      case 2: typeface = Typeface::traits; traits.bold = true; break;
      case 3: typeface = Typeface::traits; traits.italic = true; break;
      case 4: typeface = Typeface::traits; traits = {true, true}; break;
      default: break;
    }
  }
  applyDefaultFontToPlainText(text);
  const auto manager = platform::FontManager::shared();
  changeFonts(text, [&](const Font& original) -> std::optional<Font> {
    // The conversions build on each other: family, then size, then traits. With a family, size 14
    // and typeface 2, the run gets the bold form of that family at 14 points.
    Font font = original;
    bool changed = false;
    if (useFamily && !family.empty()) {
      font = manager->convertFontToFamily(font, family);
      changed = true;
    }
    if (useSize && size >= 1) {
      font = manager->convertFontToSize(font, static_cast<double>(size));
      changed = true;
    }
    if (typeface == Typeface::plain) return manager->convertFontToNotHaveTrait(font, {true, true});
    if (typeface == Typeface::traits) return manager->convertFontToHaveTrait(font, traits);
    // Without a family, size or typeface to apply, the empty answer keeps the run from being
    // written at all.
    return changed ? std::optional<Font>(font) : std::nullopt;
  });
}

void SetExactFontAction::performAction(AttributedString& text) {
  if (text.empty()) return;
  const String name = boolParam(QV9ParamKey::useFontName) ? stringParam(QV9ParamKey::fontName) : String();
  const int64_t size = boolParam(QV9ParamKey::useSize) ? integerParam(QV9ParamKey::fontSize) : 0;
  applyDefaultFontToPlainText(text);
  // Stands after the default font, so plain text gets that font even when neither a name nor a
  // size is given.
  if (size < 1 && name.empty()) return;
  const auto manager = platform::FontManager::shared();
  changeFonts(text, [&](const Font& font) {
    return manager->fontWithName(name.empty() ? font.postScriptName : name,
                                 size < 1 ? font.pointSize : static_cast<double>(size));
  });
}

void AdjustFontSizeAction::performAction(AttributedString& text) {
  kq_adjustFontSize(text, integerParam(QV9ParamKey::fontSize), {0, text.length()});
}

}  // namespace qv
