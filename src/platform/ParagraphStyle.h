// ParagraphStyle is the value of the paragraph-style attribute: alignment, indents, spacing, tab stops
// and writing direction of one paragraph. Measures are typographic points; 0 means "not set" for the
// line-height multiple and the minimum line height, as on the platform it stands in for.
//
// A default-made style is the platform's default style: natural alignment, no indents or spacing,
// twelve left tab stops every 28 points, no default tab interval, natural writing direction.
// Two styles are equal when all their fields are equal (tab stops in order).
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace qv {

enum class TextAlignment { Left, Center, Right, Justified, Natural };

enum class WritingDirection { Natural = -1, LeftToRight = 0, RightToLeft = 1 };

struct TextTab {
  double location = 0;
  TextAlignment alignment = TextAlignment::Left;
  friend bool operator==(const TextTab&, const TextTab&) = default;
};

struct ParagraphStyle {
  TextAlignment alignment = TextAlignment::Natural;
  double firstLineHeadIndent = 0;
  double headIndent = 0;
  double tailIndent = 0;  // positive: from the leading margin; zero or negative: from the trailing one
  double paragraphSpacingBefore = 0;
  double paragraphSpacing = 0;  // after the paragraph
  double lineSpacing = 0;
  double minimumLineHeight = 0;
  double lineHeightMultiple = 0;
  std::vector<TextTab> tabStops = defaultTabStops();
  double defaultTabInterval = 0;
  WritingDirection baseWritingDirection = WritingDirection::Natural;
  // The name of the document's paragraph style the paragraph was given (office documents keep it,
  // so that a heading stays a heading); empty for none.
  std::u16string styleName;

  // The twelve left stops at 28, 56, ... 336 points of the default style.
  static std::vector<TextTab> defaultTabStops();
  // Readers of outside documents keep at most this many tab stops a paragraph.
  static constexpr size_t kMaxTabStops = 256;

  friend bool operator==(const ParagraphStyle&, const ParagraphStyle&) = default;
};

}  // namespace qv
