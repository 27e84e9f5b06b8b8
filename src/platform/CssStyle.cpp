/*
 * Parses the text of a style attribute into name and value pairs, then turns single values into
 * colours, sizes and flags. The constructor does the splitting and stores names in lower case; a
 * caller looks a property up with value and hands the text to the matching reader. The readers use
 * only their arguments, and those returning an optional answer nothing for text they don't
 * understand, so a caller can keep what it had.
 */
#include "platform/CssStyle.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace qv::platform {
namespace {

bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f'; }

// The result is a view into the caller's text, so that text must outlive it.
std::string_view trimmed(std::string_view text) {
  while (!text.empty() && isBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && isBlank(text.back())) text.remove_suffix(1);
  return text;
}

// Changes ASCII letters only, whatever the process locale; bytes of UTF-8 sequences pass through
// untouched.
std::string lowered(std::string_view text) {
  std::string result(text);
  for (char& c : result) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return result;
}

// The parts of `text` between blanks, blanks inside parentheses kept ("rgb(1, 2, 3) url(x)").
std::vector<std::string_view> blankSeparated(std::string_view text) {
  std::vector<std::string_view> parts;
  // npos means that no part is open, so a run of blanks yields no empty parts.
  size_t start = std::string_view::npos;
  int depth = 0;
  // Goes one step past the last character so that a part reaching the end is closed by the same
  // code.
  for (size_t i = 0; i <= text.size(); ++i) {
    const bool end = i == text.size();
    if (!end && text[i] == '(') ++depth;
    if (!end && text[i] == ')' && depth > 0) --depth;
    if (end || (isBlank(text[i]) && depth == 0)) {
      if (start != std::string_view::npos) parts.push_back(text.substr(start, i - start));
      start = std::string_view::npos;
    } else if (start == std::string_view::npos) {
      start = i;
    }
  }
  return parts;
}

// A number at the start of `text` and what follows it; nothing when there is none or it is not finite.
std::optional<std::pair<double, std::string_view>> leadingNumber(std::string_view text) {
  // from_chars refuses a leading plus sign, which CSS allows.
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  double number = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
  // from_chars also reads "inf" and "nan", hence the finite check. An "e" counts as an exponent
  // only when digits follow, so "2em" gives 2 and the rest "em".
  if (error != std::errc() || !std::isfinite(number)) return std::nullopt;
  return std::pair{number, text.substr(static_cast<size_t>(end - text.data()))};
}

// A number alone, or a percentage of `hundredPercent`.
std::optional<double> numberOrPercentage(std::string_view text, double hundredPercent) {
  const auto number = leadingNumber(text);
  if (!number) return std::nullopt;
  if (number->second.empty()) return number->first;
  if (number->second == "%") return number->first * hundredPercent / 100;
  return std::nullopt;
}

// Knows lower-case digits only; color lowers the text before it gets here.
int hexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

std::optional<Color> hexColor(std::string_view digits) {
  if (digits.size() != 3 && digits.size() != 4 && digits.size() != 6 && digits.size() != 8) return std::nullopt;
  // Three or four digits are one per component, six or eight are two. Without a fourth component
  // alpha stays 1.
  const size_t width = digits.size() <= 4 ? 1 : 2;
  double components[4] = {0, 0, 0, 1};
  for (size_t component = 0; component * width < digits.size(); ++component) {
    int value = 0;
    for (size_t i = 0; i < width; ++i) {
      const int digit = hexDigit(digits[component * width + i]);
      if (digit < 0) return std::nullopt;
      value = value * 16 + digit;
    }
    // A single digit stands for itself doubled: "8" is 8 * 17 = 136, the same as "88".
    components[component] = (width == 1 ? value * 17 : value) / 255.0;
  }
  return Color::rgb(components[0], components[1], components[2], components[3]);
}

// The inside of "rgb(...)": three components, and an alpha after a comma or a "/".
std::optional<Color> functionalColor(std::string_view arguments) {
  // The parts below are views into this copy, so it has to live until they have been read.
  std::string separated(arguments);
  std::replace(separated.begin(), separated.end(), ',', ' ');
  std::replace(separated.begin(), separated.end(), '/', ' ');
  const std::vector<std::string_view> parts = blankSeparated(separated);
  if (parts.size() != 3 && parts.size() != 4) return std::nullopt;
  double components[4] = {0, 0, 0, 1};
  for (size_t i = 0; i < parts.size(); ++i) {
    const bool alpha = i == 3;
    // Colour components count to 255 and alpha to 1, so "50%" is 127.5 for red, then 0.5 after the
    // division, and 0.5 directly for alpha. Values out of range are clamped: "300" becomes 1.
    const std::optional<double> value = numberOrPercentage(parts[i], alpha ? 1 : 255);
    if (!value) return std::nullopt;
    components[i] = std::clamp(alpha ? *value : *value / 255, 0.0, 1.0);
  }
  return Color::rgb(components[0], components[1], components[2], components[3]);
}

struct NamedColor {
  std::string_view name;
  unsigned rgb;
};
// Names must be in lower case here, since they are compared with lowered text.
constexpr NamedColor NamedColors[] = {
    {"black", 0x000000}, {"silver", 0xc0c0c0}, {"gray", 0x808080}, {"grey", 0x808080}, {"white", 0xffffff},
    {"maroon", 0x800000}, {"red", 0xff0000}, {"purple", 0x800080}, {"fuchsia", 0xff00ff}, {"green", 0x008000},
    {"lime", 0x00ff00}, {"olive", 0x808000}, {"yellow", 0xffff00}, {"navy", 0x000080}, {"blue", 0x0000ff},
    {"teal", 0x008080}, {"aqua", 0x00ffff}, {"orange", 0xffa500},
};

// The table of these is searched by name in fontSize and indexed by position in fontElementSize,
// so its order matters as much as its names.
struct SizeKeyword {
  std::string_view name;
  double points;
};
// The absolute sizes of CSS (16 px for medium), in points.
constexpr SizeKeyword SizeKeywords[] = {
    {"xx-small", 6.75}, {"x-small", 7.5}, {"small", 9.75}, {"medium", 12},
    {"large", 13.5},    {"x-large", 18},  {"xx-large", 24}, {"xxx-large", 36},
};

double withinLimits(double points) { return std::clamp(points, CssStyle::MinimumPoints, CssStyle::MaximumPoints); }

// `value` without a final "!important".
std::string_view withoutImportant(std::string_view value) {
  // Blanks after the mark are accepted, as in "red ! important". Any other text after the last "!"
  // leaves the value whole.
  const size_t bang = value.rfind('!');
  if (bang == std::string_view::npos || lowered(trimmed(value.substr(bang + 1))) != "important") return value;
  return trimmed(value.substr(0, bang));
}

}  // namespace

// Collects characters into one declaration and closes it at each semicolon outside quotes and
// parentheses, so "url(a;b)" stays in one piece.
CssStyle::CssStyle(std::string_view attribute) {
  std::string declaration;
  auto finish = [&] {
    // Only the first colon splits, so a value may contain more of them. Text without a colon or
    // without a name is dropped.
    const size_t colon = declaration.find(':');
    if (colon != std::string::npos) {
      std::string name = lowered(trimmed(std::string_view(declaration).substr(0, colon)));
      const std::string_view value = withoutImportant(trimmed(std::string_view(declaration).substr(colon + 1)));
      if (!name.empty()) declarations_.emplace_back(std::move(name), std::string(value));
    }
    declaration.clear();
  };
  char quote = 0;
  int depth = 0;
  for (size_t i = 0; i < attribute.size(); ++i) {
    const char c = attribute[i];
    if (quote == 0 && c == '/' && i + 1 < attribute.size() && attribute[i + 1] == '*') {
      const size_t end = attribute.find("*/", i + 2);
      // An unclosed comment ends the scan; what was collected before it still counts.
      if (end == std::string_view::npos) break;
      i = end + 1;
      // The blank keeps the words on both sides of a comment apart.
      declaration += ' ';
      continue;
    }
    if (quote != 0) {
      // The escaped character is taken along unread, so an escaped quote doesn't end the string.
      if (c == '\\' && i + 1 < attribute.size()) {
        declaration += c;
        declaration += attribute[++i];
        continue;
      }
      if (c == quote) quote = 0;
    } else if (c == '"' || c == '\'') {
      quote = c;
    } else if (c == '(') {
      ++depth;
    } else if (c == ')' && depth > 0) {
      --depth;
    } else if (c == ';' && depth == 0) {
      finish();
      continue;
    }
    // Quotes are kept in the value, because families needs them to tell a comma inside a name from
    // a separator.
    declaration += c;
  }
  // The last declaration needs no semicolon.
  finish();
}

std::optional<std::string_view> CssStyle::value(std::string_view property) const {
  // Searches backwards so that the last declaration of a property wins. `property` must be in
  // lower case, and the answer is a view into the stored text.
  for (auto declaration = declarations_.rbegin(); declaration != declarations_.rend(); ++declaration) {
    if (declaration->first == property) return declaration->second;
  }
  return std::nullopt;
}

std::optional<Color> CssStyle::color(std::string_view value) {
  const std::string text = lowered(trimmed(value));
  if (text.starts_with('#')) return hexColor(std::string_view(text).substr(1));
  for (std::string_view function : {"rgb(", "rgba("}) {
    if (text.starts_with(function) && text.ends_with(')')) {
      // Cuts off the function name and the closing parenthesis: "rgb(1,2,3)" has 10 characters,
      // and 10 - 4 - 1 leaves the 5 of "1,2,3".
      return functionalColor(std::string_view(text).substr(function.size(), text.size() - function.size() - 1));
    }
  }
  if (text == "transparent") return Color::rgb(0, 0, 0, 0);
  for (const NamedColor& named : NamedColors) {
    if (text == named.name) {
      // Red sits in the top byte: orange, 0xffa500, gives 255, 165 and 0, each over 255.
      auto component = [&](int shift) { return ((named.rgb >> shift) & 0xff) / 255.0; };
      return Color::rgb(component(16), component(8), component(0));
    }
  }
  return std::nullopt;
}

std::optional<Color> CssStyle::backgroundColor(std::string_view value) {
  // Takes the first part that reads as a colour, so "url(x) no-repeat red" gives red.
  for (std::string_view part : blankSeparated(value)) {
    if (std::optional<Color> found = color(part)) return found;
  }
  return std::nullopt;
}

std::optional<double> CssStyle::fontSize(std::string_view value, double inheritedPoints) {
  const std::string text = lowered(trimmed(value));
  for (const SizeKeyword& keyword : SizeKeywords) {
    if (text == keyword.name) return keyword.points;
  }
  if (text == "larger") return withinLimits(inheritedPoints * 1.2);
  if (text == "smaller") return withinLimits(inheritedPoints / 1.2);
  const auto number = leadingNumber(text);
  // Zero passes and is raised to the lower limit if that is higher; negative sizes are refused.
  if (!number || number->first < 0) return std::nullopt;
  // Points per unit, with "em" and "%" relative to the inherited size: "16px" is 12 points, and
  // "1.5em" on 10 inherited points is 15. A bare number matches no unit and gives nothing.
  const struct {
    std::string_view unit;
    double points;
  } units[] = {{"pt", 1},           {"px", 0.75},          {"pc", 12},
               {"in", 72},          {"cm", 72 / 2.54},     {"mm", 72 / 25.4},
               {"em", inheritedPoints}, {"%", inheritedPoints / 100}, {"rem", 12}};
  for (const auto& unit : units) {
    if (number->second == unit.unit) return withinLimits(number->first * unit.points);
  }
  return std::nullopt;
}

std::optional<double> CssStyle::fontElementSize(std::string_view value) {
  const std::string_view text = trimmed(value);
  const bool relative = !text.empty() && (text.front() == '+' || text.front() == '-');
  int size = 0;
  // The plus sign is skipped for from_chars, but a minus sign is left in so that the number comes
  // out negative.
  const char* begin = text.data() + (!text.empty() && text.front() == '+' ? 1 : 0);
  const auto [end, error] = std::from_chars(begin, text.data() + text.size(), size);
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  // A signed size counts from 3, the position of medium: "+1" gives level 4, 13.5 points, and "-1"
  // level 2, 9.75 points. An unsigned "9" is held at 7, 36 points.
  const int level = std::clamp(relative ? 3 + size : size, 1, 7);
  return SizeKeywords[level].points;
}

std::optional<bool> CssStyle::isBold(std::string_view value) {
  const std::string text = lowered(trimmed(value));
  if (text == "bold" || text == "bolder") return true;
  if (text == "normal" || text == "lighter") return false;
  const auto number = leadingNumber(text);
  if (!number || !number->second.empty()) return std::nullopt;
  // Numeric weights split at 600: "500" is not bold, "700" is.
  return number->first >= 600;
}

std::optional<bool> CssStyle::isItalic(std::string_view value) {
  const std::string text = lowered(trimmed(value));
  // The form with a blank lets an angle follow, as in "oblique 10deg".
  if (text == "italic" || text == "oblique" || text.starts_with("oblique ")) return true;
  if (text == "normal") return false;
  return std::nullopt;
}

std::vector<std::string> CssStyle::families(std::string_view value) {
  std::vector<std::string> names;
  std::string name;
  char quote = 0;
  auto finish = [&] {
    // Trimming removes the blank that may remain before a comma; names left empty are skipped.
    const std::string_view family = trimmed(name);
    if (!family.empty()) names.emplace_back(family);
    name.clear();
  };
  // Commas and runs of blanks inside quotes are kept as written, so "'A, B', C   D" gives the two
  // names "A, B" and "C D".
  for (const char c : value) {
    if (quote != 0) {
      if (c == quote) {
        quote = 0;
      } else {
        name += c;
      }
    } else if (c == '"' || c == '\'') {
      quote = c;
    } else if (c == ',') {
      finish();
    } else if (!isBlank(c) || (!name.empty() && name.back() != ' ')) {
      // A name not in quotes is its words with one blank between them.
      name += isBlank(c) ? ' ' : c;
    }
  }
  finish();
  return names;
}

CssStyle::Decorations CssStyle::decorations(std::string_view value) {
  Decorations lines;
  // Both lines can be set by one value, in either order; other words are passed over.
  for (std::string_view part : blankSeparated(value)) {
    const std::string word = lowered(part);
    if (word == "underline") lines.underline = true;
    if (word == "line-through") lines.lineThrough = true;
  }
  return lines;
}

}  // namespace qv::platform
