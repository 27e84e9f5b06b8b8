// AttributeValueArchive turns the values of text attributes into keyed-archive objects and back,
// in the forms the platform's text classes archive themselves:
//  - integers, reals and texts: plain values (NSNumber, NSString);
//  - Color: NSColor. "NSColorSpace" 1 (calibrated RGB) or 2 (device RGB) with "NSRGB", or 3
//    (calibrated white) or 4 (device white) with "NSWhite": the components as ASCII decimals
//    separated by blanks, alpha last and only when not 1, ending in a NUL byte. The spaces that form
//    has no number for go with it as "QVColorSpace": "sRGB" or "generic" (RGB, or white for 3). A
//    pattern colour has no components and is not archived.
//  - Font: NSFont with "NSName" (the PostScript name) and "NSSize"; the family, face and traits,
//    which that form leaves to a lookup of installed fonts, go with it as "QVFamilyName",
//    "QVFaceName" and "QVTraits" (1 bold, 2 italic), so that no lookup is needed to read it back.
//  - ParagraphStyle: NSParagraphStyle with the fields that differ from the default style:
//    "NSAlignment" (0 left, 1 right, 2 centre, 3 justified, 4 natural), "NSFirstLineHeadIndent",
//    "NSHeadIndent", "NSTailIndent", "NSParagraphSpacingBefore", "NSParagraphSpacing",
//    "NSLineSpacing", "NSMinLineHeight", "NSLineHeightMultiple", "NSDefaultTabInterval",
//    "NSWritingDirection" (-1, 0, 1) and "NSTabStops", an array of NSTextTab {"NSLocation",
//    "NSAlignment"}. A style without "NSTabStops" has the default stops.
//  - Shadow: NSShadow {"NSShadowHoriz", "NSShadowVert", "NSShadowBlurRadius", "NSShadowColor"}.
//  - Url: NSURL {"NS.relative": the address} (no base).
//  - Attachment: NSTextAttachment {"QVFileName", "QVPreferredFileName", "QVContents"}.
//
// Reading accepts those forms, NSMutableParagraphStyle, and a named colour ("NSColorSpace" 6) as the
// colour it carries under "NSColor"; a bool number reads as an integer.
// Anything else, or a malformed object, reads as nothing, so one attribute that cannot be read is
// dropped and the others stay. Cost: linear in the value. Thread-safe.
#pragma once

#include <array>
#include <optional>

#include "platform/AttributeValue.h"
#include "platform/KeyedArchive.h"

namespace qv::platform {

class AttributeValueArchive {
 public:
  // The class names these forms use, for the allow-list of a read.
  static constexpr std::array<StringView, 8> Classes = {
      u"NSColor", u"NSFont", u"NSParagraphStyle", u"NSMutableParagraphStyle",
      u"NSTextTab", u"NSShadow", u"NSURL", u"NSTextAttachment"};

  // nullptr for a value that has no archived form (a pattern colour).
  static ArchivedObject::Pointer archived(const AttributeValue& value);
  static std::optional<AttributeValue> unarchived(const ArchivedObject& object);

  static ArchivedObject::Pointer archivedColor(const Color& color);
  static std::optional<Color> unarchivedColor(const ArchivedObject& object);
};

}  // namespace qv::platform
