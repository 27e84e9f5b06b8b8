// CssStyle reads the CSS of an HTML `style` attribute, and the values the HTML reader takes from it
// and from <font>: colours, font sizes, weights, styles, families and text decorations.
//
// The input is outside data (a web page, another application's clipboard), read defensively:
//  - Declarations are "name: value" separated by ";". Names are matched ignoring ASCII case; values
//    lose the blanks around them and a trailing "!important". Comments ("/* */") are skipped; a ";"
//    inside quotes or parentheses does not end a value; a declaration without a colon or a name is
//    dropped. Of a property declared twice the last declaration counts, as in a browser.
//  - The value readers answer nothing for a value they cannot read (an unknown word, a malformed
//    number, a unit they do not know), so that the caller keeps what it had: nothing is guessed.
//  - Numbers are read without the locale; sizes are kept within [MinimumPoints, MaximumPoints].
//
// Cost: linear in the attribute. Thread-safe.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/Color.h"

namespace qv::platform {

class CssStyle {
 public:
  static constexpr double MinimumPoints = 1;
  static constexpr double MaximumPoints = 1000;

  // The declarations of `attribute` (UTF-8).
  explicit CssStyle(std::string_view attribute);

  // The value of the last declaration of `property` (lower case); nothing when there is none.
  std::optional<std::string_view> value(std::string_view property) const;
  bool empty() const { return declarations_.empty(); }

  // "#rgb", "#rgba", "#rrggbb", "#rrggbbaa", "rgb(...)" and "rgba(...)" (numbers or percentages,
  // separated by commas or blanks, alpha after "," or "/"), "transparent" (alpha 0) and the
  // seventeen named colours of CSS 2.1 (with "grey"). In sRGB.
  static std::optional<Color> color(std::string_view value);
  // The colour among the blank-separated parts of a "background" shorthand.
  static std::optional<Color> backgroundColor(std::string_view value);
  // "font-size" in points: pt, px (3/4 pt), pc, in, cm, mm, em and % (of `inheritedPoints`), rem
  // (of 12 points), the keywords xx-small to xxx-large, larger and smaller.
  static std::optional<double> fontSize(std::string_view value, double inheritedPoints);
  // <font size>: 1 to 7, or relative to 3 ("+1", "-2"), as the keywords x-small to xxx-large.
  static std::optional<double> fontElementSize(std::string_view value);
  // "font-weight": bold or bolder, or 600 and above (true); normal or lighter, or below 600 (false).
  static std::optional<bool> isBold(std::string_view value);
  // "font-style": italic or oblique (true), normal (false).
  static std::optional<bool> isItalic(std::string_view value);
  // "font-family" and <font face>: the family names in order, unquoted.
  static std::vector<std::string> families(std::string_view value);

  // "text-decoration" and "text-decoration-line": the lines it draws ("none" draws none, and
  // takes away none a parent draws, as in a browser).
  struct Decorations {
    bool underline = false;
    bool lineThrough = false;
  };
  static Decorations decorations(std::string_view value);

 private:
  std::vector<std::pair<std::string, std::string>> declarations_;
};

}  // namespace qv::platform
