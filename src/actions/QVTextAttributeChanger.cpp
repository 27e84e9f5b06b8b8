/*
 * Applies one filled-in style change to attributed text or to a single attribute set. The
 * whole-text and range-list forms both end in the single-range form, which walks the attribute
 * runs and gives each its font, colour and line changes in turn. Fonts go through convertedFont in
 * the text forms and in the dictionary form alike, while the colour rules are written out twice,
 * in applyColors and in applyChangesToAttributeDictionary, and have to be kept in step.
 */
#include "actions/QVTextAttributeChanger.h"

#include "actions/AttributeLookup.h"
#include "platform/AttributedString.h"
#include "platform/FontManager.h"

namespace qv {
namespace {

FontTraits traitsOf(uint64_t mask) {
  // The fields are in the order bold, italic, the reverse of the bit values: mask 2 gives {true,
  // false}, mask 1 gives {false, true}. Other bits are ignored.
  return {(mask & QVTextAttributeChanger::kBoldTrait) != 0, (mask & QVTextAttributeChanger::kItalicTrait) != 0};
}

}  // namespace

std::optional<Font> QVTextAttributeChanger::convertedFont(const Font& original) const {
  const auto manager = platform::FontManager::shared();
  Font font = original;
  // Records that a step was requested, not that the font came out different. When it stays false
  // the callers leave the font attribute untouched.
  bool changed = false;
  if (changeFontFamily) {
    font = manager->convertFontToFamily(font, fontFamily);
    changed = true;
  }
  if (changeFontSize && fontSize > 0) {
    font = manager->convertFontToSize(font, fontSize);
    changed = true;
  }
  // At most one of the three trait steps runs. Clearing ignores `fontTraits`, and with it set the
  // add and remove flags have no effect.
  if (clearFontTraits) {
    font = manager->convertFontToNotHaveTrait(font, {true, true});
    changed = true;
  } else if (addFontTraits) {
    font = manager->convertFontToHaveTrait(font, traitsOf(fontTraits));
    changed = true;
  } else if (removeFontTraits) {
    font = manager->convertFontToNotHaveTrait(font, traitsOf(fontTraits));
    changed = true;
  }
  return changed ? std::optional<Font>(font) : std::nullopt;
}

void QVTextAttributeChanger::applyChangesToAttributedString(AttributedString& text) {
  applyChangesToAttributedString(text, Range{0, text.length()});
}

void QVTextAttributeChanger::applyChangesToAttributedString(AttributedString& text, const std::vector<Range>& ranges) {
  for (const Range& range : ranges) applyChangesToAttributedString(text, range);
}

// Only attributes change, never characters, so the positions of runs still to be visited stay
// valid. convertedFont answers a separate value, so `font` is no longer needed once the text is
// modified.
void QVTextAttributeChanger::applyChangesToAttributedString(AttributedString& text, Range range) {
  text.enumerateAttributes(range, AttributedString::Enumeration::Reverse,
                           [&](const Attributes& attributes, Range run, bool&) {
                             if (const Font* font = attributeOfKind<Font>(attributes, AttributeName::Font)) {
                               if (std::optional<Font> changed = convertedFont(*font)) {
                                 text.addAttribute(AttributeName::Font, std::move(*changed), run);
                               }
                             }
                             applyColors(text, run);
                             if (changeUnderline) {
                               applyLine(text, run, underlineStyle, underlinePattern, underlineColor,
                                         AttributeName::Underline, AttributeName::UnderlineColor);
                             }
                             if (changeStrikethrough) {
                               applyLine(text, run, strikethroughStyle, strikethroughPattern, strikethroughColor,
                                         AttributeName::Strikethrough, AttributeName::StrikethroughColor);
                             }
                           });
}

void QVTextAttributeChanger::applyColors(AttributedString& text, Range run) const {
  // With the change flag on but no colour set, nothing happens: the run keeps its colour, and the
  // clear flag is not consulted.
  if (changeTextColor) {
    if (textColor) text.addAttribute(AttributeName::Color, *textColor, run);
  } else if (clearTextColor) {
    text.removeAttribute(AttributeName::Color, run);
  }
  if (changeBackColor) {
    if (backColor) text.addAttribute(AttributeName::BackgroundColor, *backColor, run);
  } else if (clearBackColor) {
    text.removeAttribute(AttributeName::BackgroundColor, run);
  }
}

void QVTextAttributeChanger::applyLine(AttributedString& text, Range run, uint64_t style, uint64_t pattern,
                                       std::optional<Color>& color, const String& name, const String& colorName) {
  // Style 0 means no line, whatever the pattern holds; the line's colour goes too, so none is left
  // behind without a line.
  if (style == 0) {
    text.removeAttribute(name, run);
    text.removeAttribute(colorName, run);
    return;
  }
  // `color` refers to the changer's own property, so the black set here serves the later runs as
  // well. This is why the text forms are not const.
  if (!color) color = Color::black();
  // Style 1 with pattern 0x200 is stored as 0x201, line and colour in one step.
  text.addAttributes({{name, static_cast<int64_t>(style | pattern)}, {colorName, *color}}, run);
}

void QVTextAttributeChanger::applyChangesToAttributeDictionary(Attributes& attributes) const {
  // A set without a font gets none, even when a family or size is requested.
  if (const Font* font = attributeOfKind<Font>(attributes, AttributeName::Font)) {
    if (std::optional<Font> changed = convertedFont(*font)) attributes[AttributeName::Font] = std::move(*changed);
  }
  if (changeTextColor) {
    if (textColor) attributes[AttributeName::Color] = *textColor;
  } else if (clearTextColor) {
    attributes.erase(AttributeName::Color);
  }
  if (changeBackColor) {
    if (backColor) attributes[AttributeName::BackgroundColor] = *backColor;
  } else if (clearBackColor) {
    attributes.erase(AttributeName::BackgroundColor);
  }
}

}  // namespace qv
