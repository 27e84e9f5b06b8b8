/*
 * Converts text attributes to a Qt character format and back while keeping what Qt cannot express.
 * toQTextCharFormat sets the properties Qt can show and stores a copy of the attributes beside
 * them under KeptAttributes. On the way back, fromQTextCharFormat works out what that copy would
 * show: if the format still looks the same, the copy is returned as it was; otherwise readShown
 * reads the properties and the copy fills in the rest. Both directions rely on shownFormat, so a
 * property added there also needs its counterpart in readShown and in the list of shown names.
 */
#include "ui_platform/CharFormatConversion.h"

#include <QBrush>
#include <cmath>

#include "ui_platform/ColorConversion.h"
#include "ui_platform/CoreMetaTypes.h"
#include "ui_platform/FontConversion.h"
#include "ui_platform/QtString.h"

namespace qv::ui {
namespace {

// The platform's underline patterns (the style's second byte) and Qt's.
constexpr int64_t kUnderlineSingle = 1;
// Selects the pattern bits alone: 0x301 & 0x700 = 0x300, dash-dot.
constexpr int64_t kPatternMask = 0x700;
constexpr int64_t kPatternDot = 0x100;
constexpr int64_t kPatternDash = 0x200;
constexpr int64_t kPatternDashDot = 0x300;
constexpr int64_t kPatternDashDotDot = 0x400;
constexpr double kDefaultFontSize = 12;

// The attributes Qt's properties show; the others only ride along in the kept copy.
const String* const kShownNames[] = {
    &AttributeName::Font,          &AttributeName::Color,         &AttributeName::BackgroundColor,
    &AttributeName::Underline,     &AttributeName::UnderlineColor, &AttributeName::Strikethrough,
    &AttributeName::Link,          &AttributeName::SuperScript,   &AttributeName::BaselineOffset,
    &AttributeName::Kern,
};

// Decides what a missing attribute means after an edit: a listed one was removed in Qt and stays
// away, while an unlisted one is restored from the kept copy.
bool isShown(const String& name) {
  for (const String* shown : kShownNames) {
    if (*shown == name) return true;
  }
  return false;
}

// Answers null both for a missing attribute and for one that holds another type.
template <typename T>
const T* valueOf(const Attributes& attributes, const String& name) {
  auto found = attributes.find(name);
  return found == attributes.end() ? nullptr : std::get_if<T>(&found->second);
}

// Takes either number type. Missing and non-numeric values give 0, so callers cannot tell them
// from a real zero.
double numberOf(const Attributes& attributes, const String& name) {
  if (const auto* real = valueOf<double>(attributes, name)) return *real;
  if (const auto* integer = valueOf<int64_t>(attributes, name)) return static_cast<double>(*integer);
  return 0;
}

double fontSizeOf(const Attributes& attributes) {
  const Font* font = valueOf<Font>(attributes, AttributeName::Font);
  return font != nullptr && font->pointSize > 0 ? font->pointSize : kDefaultFontSize;
}

// The bits outside the pattern are lost here: 9 & 0x700 = 0 shows as a single underline, just as 1
// does. readShown therefore looks at the kept value before it makes a new one.
QTextCharFormat::UnderlineStyle toQtUnderline(int64_t style) {
  switch (style & kPatternMask) {
    case kPatternDot: return QTextCharFormat::DotLine;
    case kPatternDash: return QTextCharFormat::DashUnderline;
    case kPatternDashDot: return QTextCharFormat::DashDotLine;
    case kPatternDashDotDot: return QTextCharFormat::DashDotDotLine;
    default: return QTextCharFormat::SingleUnderline;
  }
}

// A Qt style without a counterpart, such as WaveUnderline, becomes a plain single underline.
int64_t fromQtUnderline(QTextCharFormat::UnderlineStyle style) {
  switch (style) {
    case QTextCharFormat::DotLine: return kPatternDot | kUnderlineSingle;
    case QTextCharFormat::DashUnderline: return kPatternDash | kUnderlineSingle;
    case QTextCharFormat::DashDotLine: return kPatternDashDot | kUnderlineSingle;
    case QTextCharFormat::DashDotDotLine: return kPatternDashDotDot | kUnderlineSingle;
    default: return kUnderlineSingle;
  }
}

// A colour that has no valid QColor leaves the property unset, so Qt falls back to its own
// default.
void setColor(QTextCharFormat& format, const Attributes& attributes, const String& name,
              void (QTextFormat::*setter)(const QBrush&)) {
  if (const Color* color = valueOf<Color>(attributes, name)) {
    const QColor shown = toQColor(*color);
    if (shown.isValid()) (format.*setter)(QBrush(shown));
  }
}

std::optional<Color> brushColor(const QTextCharFormat& format, int property) {
  if (!format.hasProperty(property)) return std::nullopt;
  const QBrush brush = format.brushProperty(property);
  if (brush.style() == Qt::NoBrush) return std::nullopt;
  return fromQColor(brush.color());
}

// What Qt shows of `attributes`, without the kept copy.
QTextCharFormat shownFormat(const Attributes& attributes) {
  QTextCharFormat format;
  if (const Font* font = valueOf<Font>(attributes, AttributeName::Font)) {
    format.setFont(toQFont(*font), QTextCharFormat::FontPropertiesSpecifiedOnly);
  }
  setColor(format, attributes, AttributeName::Color, &QTextFormat::setForeground);
  setColor(format, attributes, AttributeName::BackgroundColor, &QTextFormat::setBackground);
  if (const auto* underline = valueOf<int64_t>(attributes, AttributeName::Underline); underline && *underline != 0) {
    format.setUnderlineStyle(toQtUnderline(*underline));
  }
  if (const Color* color = valueOf<Color>(attributes, AttributeName::UnderlineColor)) {
    if (const QColor shown = toQColor(*color); shown.isValid()) format.setUnderlineColor(shown);
  }
  if (numberOf(attributes, AttributeName::Strikethrough) != 0) format.setFontStrikeOut(true);
  const String* linkText = valueOf<String>(attributes, AttributeName::Link);
  const Url* linkUrl = valueOf<Url>(attributes, AttributeName::Link);
  if (linkText != nullptr || linkUrl != nullptr) {
    format.setAnchor(true);
    // The attribute holds one type at a time, so exactly one of the two pointers is set here.
    format.setAnchorHref(toQString(linkText != nullptr ? *linkText : linkUrl->absoluteString));
  }
  if (const double level = numberOf(attributes, AttributeName::SuperScript); level != 0) {
    format.setVerticalAlignment(level > 0 ? QTextCharFormat::AlignSuperScript : QTextCharFormat::AlignSubScript);
  }
  if (const double offset = numberOf(attributes, AttributeName::BaselineOffset); offset != 0) {
    // Qt takes the offset as a percentage, reckoned here from the font size: 3 points at size 12
    // give 3 / 12 * 100 = 25. readShown reverses this.
    format.setBaselineOffset(offset / fontSizeOf(attributes) * 100);
  }
  // Tested by presence rather than value, so an explicit kern of 0 still sets the property and can
  // be read back.
  if (attributes.count(AttributeName::Kern) != 0) {
    format.setFontLetterSpacingType(QFont::AbsoluteSpacing);
    format.setFontLetterSpacing(numberOf(attributes, AttributeName::Kern));
  }
  return format;
}

bool sameSign(double a, double b) { return (a > 0 && b > 0) || (a < 0 && b < 0); }

// The attributes Qt's properties show; `kept` supplies the values Qt shows alike.
Attributes readShown(const QTextCharFormat& format, const Attributes& kept, const platform::FontManager& fonts) {
  Attributes attributes;
  // format.font() returns a font even when none was set, so without this test plain text would
  // come back with a font attribute it never had.
  const bool hasFont = format.hasProperty(QTextFormat::FontFamilies) || format.hasProperty(QTextFormat::FontFamily) ||
                       format.hasProperty(QTextFormat::FontPointSize) || format.hasProperty(QTextFormat::FontWeight) ||
                       format.hasProperty(QTextFormat::FontItalic);
  // The font has to be read before the baseline offset, whose conversion takes the size from these
  // new attributes.
  if (hasFont) attributes[AttributeName::Font] = fromQFont(format.font(), fonts);
  if (auto color = brushColor(format, QTextFormat::ForegroundBrush)) attributes[AttributeName::Color] = *color;
  if (auto color = brushColor(format, QTextFormat::BackgroundBrush)) attributes[AttributeName::BackgroundColor] = *color;
  if (format.underlineStyle() != QTextCharFormat::NoUnderline) {
    const int64_t shown = fromQtUnderline(format.underlineStyle());
    const auto* before = valueOf<int64_t>(kept, AttributeName::Underline);
    // Several values look alike in Qt, so the old one stays while its look does: a kept 9 still
    // shown as a single underline stays 9, but after a change to dotted the result is 0x100 | 1 =
    // 0x101.
    const bool keep = before != nullptr && *before != 0 && toQtUnderline(*before) == format.underlineStyle();
    attributes[AttributeName::Underline] = keep ? *before : shown;
  }
  if (format.hasProperty(QTextFormat::TextUnderlineColor)) {
    if (auto color = fromQColor(format.underlineColor())) attributes[AttributeName::UnderlineColor] = *color;
  }
  if (format.fontStrikeOut()) {
    const auto* before = valueOf<int64_t>(kept, AttributeName::Strikethrough);
    attributes[AttributeName::Strikethrough] = before != nullptr && *before != 0 ? *before : int64_t{1};
  }
  if (format.isAnchor() && !format.anchorHref().isEmpty()) {
    String href = fromQString(format.anchorHref());
    const String* before = valueOf<String>(kept, AttributeName::Link);
    // An unchanged link that was a plain string stays a string; a new or edited one becomes a Url.
    if (before != nullptr && *before == href) {
      attributes[AttributeName::Link] = std::move(href);
    } else {
      attributes[AttributeName::Link] = Url{std::move(href)};
    }
  }
  const auto vertical = format.verticalAlignment();
  if (vertical == QTextCharFormat::AlignSuperScript || vertical == QTextCharFormat::AlignSubScript) {
    const double shown = vertical == QTextCharFormat::AlignSuperScript ? 1 : -1;
    auto before = kept.find(AttributeName::SuperScript);
    // Qt shows only the direction, so a kept level of 2 stays 2 while the text is superscript and
    // becomes -1 once it turns subscript.
    const bool keep = before != kept.end() && sameSign(numberOf(kept, AttributeName::SuperScript), shown);
    attributes[AttributeName::SuperScript] = keep ? before->second : AttributeValue{static_cast<int64_t>(shown)};
  }
  if (format.hasProperty(QTextFormat::TextBaselineOffset) && format.baselineOffset() != 0) {
    attributes[AttributeName::BaselineOffset] = format.baselineOffset() * fontSizeOf(attributes) / 100;
  }
  // Percentage spacing, Qt's other kind, is not a distance and so gives no kern.
  if (format.hasProperty(QTextFormat::FontLetterSpacing) && format.fontLetterSpacingType() == QFont::AbsoluteSpacing) {
    attributes[AttributeName::Kern] = format.fontLetterSpacing();
  }
  return attributes;
}

}  // namespace

QTextCharFormat toQTextCharFormat(const Attributes& attributes) {
  Attributes kept = attributes;
  // The paragraph style is neither shown nor kept, so it does not come back from
  // fromQTextCharFormat.
  kept.erase(AttributeName::ParagraphStyle);
  QTextCharFormat format = shownFormat(kept);
  if (!kept.empty()) format.setProperty(KeptAttributes, QVariant::fromValue(kept));
  return format;
}

Attributes fromQTextCharFormat(const QTextCharFormat& format, const platform::FontManager& fonts) {
  Attributes kept;
  // Without the property the copy stays empty, and a format with nothing set then yields no
  // attributes.
  if (const QVariant property = format.property(KeptAttributes); property.canConvert<Attributes>()) {
    kept = property.value<Attributes>();
  }
  QTextCharFormat shown = format;
  // shownFormat never sets this property, so leaving it in would make the comparison below fail
  // for every format that carries a copy.
  shown.clearProperty(KeptAttributes);
  // An attachment's object properties are the document's, not the attributes'.
  for (int property : {int(QTextFormat::ObjectType), int(QTextFormat::ImageName), int(QTextFormat::ImageWidth),
                       int(QTextFormat::ImageHeight)}) {
    shown.clearProperty(property);
  }
  // An untouched format skips the conversion through Qt's types, so its values return exactly as
  // they went in.
  if (shown == shownFormat(kept)) return kept;
  Attributes attributes = readShown(shown, kept, fonts);
  for (const auto& [name, value] : kept) {
    // Skipping the shown names keeps an attribute the user removed, such as a link, from coming
    // back out of the copy.
    if (!isShown(name)) attributes.emplace(name, value);
  }
  return attributes;
}

}  // namespace qv::ui
