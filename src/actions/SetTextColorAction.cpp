/*
 * Paints one colour over a whole text. The fallback colour and the attribute name come from
 * virtual methods, so the background variant overrides those two and shares the walk.
 */
#include "actions/SetTextColorAction.h"

#include "engine/QV9ParamKey.h"
#include "platform/AttributedString.h"

namespace qv {

void SetTextColorAction::performAction(AttributedString& text) {
  // Resolved once before the walk, so every run gets the same colour.
  const Color color = colorParam(QV9ParamKey::hexColor, defaultColor());
  const String name = attributeName();
  text.enumerateAttributes({0, text.length()}, AttributedString::Enumeration::Reverse,
                           [&](const Attributes&, Range run, bool&) { text.addAttribute(name, color, run); });
}

Color SetTextColorAction::defaultColor() const { return Color::black(); }
String SetTextColorAction::attributeName() const { return AttributeName::Color; }
Color SetBackColorAction::defaultColor() const { return Color::white(); }
String SetBackColorAction::attributeName() const { return AttributeName::BackgroundColor; }

}  // namespace qv
