/*
 * Sets or clears line and superscript attributes over a whole text. The line action asks its
 * subclass for a pair of attribute names, packs style, pattern and the by-word flag into one
 * integer, and treats the line and its colour together, run by run. Superscript needs no walk and
 * works on the full range at once.
 */
#include "actions/SetLineAttributeAction.h"

#include "engine/QV9ParamKey.h"
#include "platform/AttributedString.h"

namespace qv {

void SetLineAttributeAction::performAction(AttributedString& text) {
  const String name = attributeName();
  const String colorName = colorAttributeName();
  if (name.empty() || colorName.empty()) return;
  const int64_t style = integerParam(QV9ParamKey::lineStyle);
  const int64_t pattern = integerParam(QV9ParamKey::linePattern);
  const Color color = colorParam(QV9ParamKey::hexColor, Color::black());
  // Composed unsigned: a stored pattern of any size must not overflow the shift.
  const uint64_t bits = (static_cast<uint64_t>(pattern) << 8) | (boolParam(QV9ParamKey::lineByWord) ? 0x8000u : 0u) |
                        static_cast<uint64_t>(style);
  const auto value = static_cast<int64_t>(bits);
  text.enumerateAttributes({0, text.length()}, AttributedString::Enumeration::Reverse,
                           [&](const Attributes&, Range run, bool&) {
                             if (style == 0) {
                               text.removeAttribute(name, run);
                               text.removeAttribute(colorName, run);
                             } else {
                               text.addAttributes({{name, value}, {colorName, color}}, run);
                             }
                           });
}

String SetUnderlineAction::attributeName() const { return AttributeName::Underline; }
String SetUnderlineAction::colorAttributeName() const { return AttributeName::UnderlineColor; }
String SetStrikeThroughAction::attributeName() const { return AttributeName::Strikethrough; }
String SetStrikeThroughAction::colorAttributeName() const { return AttributeName::StrikethroughColor; }

void SetSuperscriptAction::performAction(AttributedString& text) {
  const int64_t type = integerParam(QV9ParamKey::scriptType);
  // Checked before anything is removed, so an unknown type leaves existing levels in place.
  if (type < 0 || type > 2 || text.empty()) return;
  const Range whole{0, text.length()};
  // Clears the old levels for every accepted type; type 0 is then done, while 1 and 2 set one
  // level for the whole text.
  text.removeAttribute(AttributeName::SuperScript, whole);
  if (type != 0) text.addAttribute(AttributeName::SuperScript, int64_t{type == 1 ? 1 : -1}, whole);
}

}  // namespace qv
