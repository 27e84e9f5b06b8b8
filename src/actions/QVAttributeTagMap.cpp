/*
 * Turns a stored tag number into an attribute name, and tests whether a run's value for that
 * attribute matches the tag. Several tags share one attribute, so the name alone does not settle a
 * match: callers need both steps. The numeric tests go through one integer reading, which treats
 * whole and real numbers alike.
 */
#include "actions/QVAttributeTagMap.h"

#include "helpers/KQStringUtil.h"

namespace qv {
namespace {

// Line styles and script levels are integers; a real number is read by its integer part.
std::optional<int64_t> integerOf(const AttributeValue& value) {
  if (const auto* integer = std::get_if<int64_t>(&value)) return *integer;
  // The cast drops the fraction towards zero, so 1.9 reads as 1 and -0.5 as 0, which no
  // script-level tag selects.
  if (const auto* real = std::get_if<double>(&value)) return static_cast<int64_t>(*real);
  return std::nullopt;
}

bool lowByteIs(const AttributeValue& value, int64_t style) {
  const std::optional<int64_t> integer = integerOf(value);
  // Bits above the low byte are ignored: 0x0109 still counts as 9. A value that is not a number
  // never matches.
  return integer && (*integer & 0xFF) == style;
}

}  // namespace

std::optional<String> QVAttributeTagMap::convertTag(int64_t raw) {
  const std::optional<QVAttributeTag> tag = attributeTag(raw);
  // Unknown integers leave here, so the switch sees only listed tags.
  if (!tag) return std::nullopt;
  switch (*tag) {
    case QVAttributeTag::foregroundColor: return AttributeName::Color;
    case QVAttributeTag::backgroundColor: return AttributeName::BackgroundColor;
    case QVAttributeTag::underlineStyle:
    case QVAttributeTag::underlineStyle1:
    case QVAttributeTag::underlineStyle2:
    case QVAttributeTag::underlineStyle3: return AttributeName::Underline;
    case QVAttributeTag::underlineColor: return AttributeName::UnderlineColor;
    case QVAttributeTag::strikethroughStyle:
    case QVAttributeTag::strikethroughStyle1:
    case QVAttributeTag::strikethroughStyle2:
    case QVAttributeTag::strikethroughStyle3: return AttributeName::Strikethrough;
    case QVAttributeTag::strikethroughColor: return AttributeName::StrikethroughColor;
    case QVAttributeTag::superscript:
    case QVAttributeTag::superscript1:
    case QVAttributeTag::superscript2: return AttributeName::SuperScript;
    case QVAttributeTag::attachment: return AttributeName::Attachment;
    case QVAttributeTag::link: return AttributeName::Link;
    case QVAttributeTag::shadow: return AttributeName::Shadow;
  }
  return std::nullopt;
}

bool QVAttributeTagMap::selects(QVAttributeTag tag, const AttributeValue* value) {
  if (value == nullptr) return false;
  switch (tag) {
    case QVAttributeTag::foregroundColor: {
      // A value of another type is not selected, and neither is black.
      const auto* color = std::get_if<Color>(value);
      return color != nullptr && kq_hexColor(*color) != u"#000000";
    }
    case QVAttributeTag::underlineStyle:
    case QVAttributeTag::strikethroughStyle:
    // A value that is not a number falls back to 0 and fails. Here the whole integer counts, so
    // 0x0100 passes although its low byte is 0.
    case QVAttributeTag::superscript: return integerOf(*value).value_or(0) != 0;
    case QVAttributeTag::underlineStyle1:
    case QVAttributeTag::strikethroughStyle1: return lowByteIs(*value, 1);
    case QVAttributeTag::underlineStyle2:
    // Tag order is not value order: the second style tests for 9 and the third for 2.
    case QVAttributeTag::strikethroughStyle2: return lowByteIs(*value, 9);
    case QVAttributeTag::underlineStyle3:
    case QVAttributeTag::strikethroughStyle3: return lowByteIs(*value, 2);
    case QVAttributeTag::superscript1: return integerOf(*value).value_or(0) >= 1;
    case QVAttributeTag::superscript2: return integerOf(*value).value_or(0) < 0;
    // The remaining colours, attachments, links and shadows need only be present.
    default: return true;
  }
}

}  // namespace qv
