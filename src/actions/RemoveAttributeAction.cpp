/*
 * Turns the attribute chosen at construction into its text-attribute key and strips that key from
 * the full range in one call. The raw strings live in a separate table, searched in either
 * direction, so a new choice needs an entry in the table as well as a case in the switch.
 */
#include "actions/RemoveAttributeAction.h"

#include <array>
#include <utility>

#include "platform/AttributedString.h"

namespace qv {
namespace {

constexpr std::array<std::pair<RemoveAttributeAction::Attribute, StringView>, 3> kRawValues{{
    {RemoveAttributeAction::Attribute::textColor, u"NSForegroundColorAttributeName"},
    {RemoveAttributeAction::Attribute::backColor, u"NSBackgroundColorAttributeName"},
    {RemoveAttributeAction::Attribute::hyperlink, u"NSLinkAttributeName"},
}};

const String& attributeKey(RemoveAttributeAction::Attribute attribute) {
  switch (attribute) {
    case RemoveAttributeAction::Attribute::textColor: return AttributeName::Color;
    case RemoveAttributeAction::Attribute::backColor: return AttributeName::BackgroundColor;
    // Leaves the switch for the final return, which thus also gives a value outside the
    // enumeration the link key.
    case RemoveAttributeAction::Attribute::hyperlink: break;
  }
  return AttributeName::Link;
}

}  // namespace

std::optional<RemoveAttributeAction::Attribute> RemoveAttributeAction::attributeFromRawValue(StringView raw) {
  for (const auto& [attribute, value] : kRawValues) {
    if (value == raw) return attribute;
  }
  return std::nullopt;
}

String RemoveAttributeAction::rawValue(Attribute attribute) {
  for (const auto& [candidate, value] : kRawValues) {
    if (candidate == attribute) return String(value);
  }
  return {};
}

void RemoveAttributeAction::performAction(AttributedString& text) {
  if (text.empty()) return;
  text.removeAttribute(attributeKey(attribute_), {0, text.length()});
}

}  // namespace qv
