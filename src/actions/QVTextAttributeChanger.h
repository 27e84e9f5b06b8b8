// QVTextAttributeChanger describes one style change (font family, size and traits, text and
// background colour, underline and strikethrough) that a caller fills in and then applies to a text,
// to chosen ranges of it, or to one attribute set. All flags start off and all values empty or 0.
//
// Fonts: starting from the run's font, the family is converted when `changeFontFamily`, the size when
// `changeFontSize` and `fontSize` > 0, then the traits by the first of `clearFontTraits` (no bold, no
// italic), `addFontTraits`, `removeFontTraits` (of `fontTraits`: italic 1, bold 2). The font manager
// answers a font it cannot convert unchanged. Runs without a font keep having none.
// Colours: a change flag sets its colour, else a clear flag removes it.
// Lines (text forms only): a change flag with a style other than 0 sets style | pattern and the
// line colour (black when unset; the property keeps that black); a style of 0 removes both.
//
// Ranges are walked from the last run to the first. REQUIRES: every range lies within the text.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "platform/AttributeValue.h"

namespace qv {

class AttributedString;

class QVTextAttributeChanger {
 public:
  static constexpr uint64_t kItalicTrait = 1;
  static constexpr uint64_t kBoldTrait = 2;

  bool changeFontFamily = false;
  bool changeFontSize = false;
  bool addFontTraits = false;
  bool removeFontTraits = false;
  bool clearFontTraits = false;
  bool changeTextColor = false;
  bool changeBackColor = false;
  bool clearTextColor = false;
  bool clearBackColor = false;
  bool changeUnderline = false;
  bool changeStrikethrough = false;
  String fontFamily;
  double fontSize = 0;
  uint64_t fontTraits = 0;
  std::optional<Color> textColor;
  std::optional<Color> backColor;
  uint64_t underlineStyle = 0;
  uint64_t underlinePattern = 0;  // already shifted: 0x100 dot, 0x200 dash, 0x300, 0x400
  std::optional<Color> underlineColor;
  uint64_t strikethroughStyle = 0;
  uint64_t strikethroughPattern = 0;
  std::optional<Color> strikethroughColor;
  String userText;  // the caller's; nothing here reads it

  void applyChangesToAttributedString(AttributedString& text);
  void applyChangesToAttributedString(AttributedString& text, const std::vector<Range>& ranges);
  void applyChangesToAttributedString(AttributedString& text, Range range);
  // The font and colour changes only.
  void applyChangesToAttributeDictionary(Attributes& attributes) const;

 private:
  // The converted font; nothing when no step applies.
  std::optional<Font> convertedFont(const Font& font) const;
  void applyColors(AttributedString& text, Range run) const;
  static void applyLine(AttributedString& text, Range run, uint64_t style, uint64_t pattern,
                        std::optional<Color>& color, const String& name, const String& colorName);
};

}  // namespace qv
