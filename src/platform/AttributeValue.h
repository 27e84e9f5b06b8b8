// The attributes a character of an attributed string may carry: a sorted map from the platform's
// attribute names to values. An empty map means "no attributes".
//
// Values are one of: an integer (underline and strikethrough styles, superscript level, ligature), a
// double (kern, baseline offset, obliqueness, expansion), a string (a link given as text), a colour,
// a font, a paragraph style, a shadow, an attachment, or a URL (a link given as an address). Equality
// is the equality of the held kind and value; an integer never equals a double.
#pragma once

#include <cstdint>
#include <map>
#include <variant>

#include "platform/Attachment.h"
#include "platform/Color.h"
#include "platform/Font.h"
#include "platform/ParagraphStyle.h"
#include "platform/Shadow.h"
#include "platform/String.h"
#include "platform/Url.h"

namespace qv {

using AttributeValue =
    std::variant<int64_t, double, String, Color, Font, ParagraphStyle, Shadow, Attachment, Url>;
using Attributes = std::map<String, AttributeValue, std::less<>>;

namespace AttributeName {
inline const String Font = u"NSFont";
inline const String Color = u"NSColor";
inline const String BackgroundColor = u"NSBackgroundColor";
inline const String Link = u"NSLink";
inline const String Underline = u"NSUnderline";
inline const String UnderlineColor = u"NSUnderlineColor";
inline const String Strikethrough = u"NSStrikethrough";
inline const String StrikethroughColor = u"NSStrikethroughColor";
inline const String SuperScript = u"NSSuperScript";
inline const String Ligature = u"NSLigature";
inline const String ParagraphStyle = u"NSParagraphStyle";
inline const String Attachment = u"NSAttachment";
inline const String Shadow = u"NSShadow";
inline const String Kern = u"NSKern";
inline const String BaselineOffset = u"NSBaselineOffset";
inline const String Obliqueness = u"NSObliqueness";
inline const String Expansion = u"NSExpansion";
}  // namespace AttributeName

}  // namespace qv
