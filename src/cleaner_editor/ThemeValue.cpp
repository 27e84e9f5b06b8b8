/*
 * Turns an action into a colour in two steps: its identifier is sorted into a category by text
 * rules, then the category is mapped to a system colour for the given appearance. `colorLookup`
 * joins the steps for a row and adds the note shades and the disabled effect. There is no shared
 * state, so the same input follows the same path each time.
 */
#include "cleaner_editor/ThemeValue.h"

#include "engine/QVActionAtom.h"

namespace qv::cleaner_editor::ThemeValue {

namespace {

using ui::SystemColor;

bool contains(StringView text, StringView part) { return text.find(part) != StringView::npos; }
// `substr` stops at the end of a text shorter than the prefix, so such a text simply compares
// unequal.
bool beginsWith(StringView text, StringView prefix) { return text.substr(0, prefix.size()) == prefix; }

}  // namespace

std::optional<ActionType> actionType(int64_t rawValue) {
  // The range is tested before the cast, so stored numbers cannot become unnamed types: 9 gives
  // `end`, 10 and -1 give none.
  if (rawValue < 0 || rawValue > static_cast<int64_t>(ActionType::end)) return std::nullopt;
  return static_cast<ActionType>(rawValue);
}

QColor color(ActionType type, ui::Appearance appearance) {
  switch (type) {
    case ActionType::apply: return ui::systemColor(SystemColor::Green, appearance);
    case ActionType::conditional: return ui::systemColor(SystemColor::Purple, appearance);
    case ActionType::disabled: return ui::systemColor(SystemColor::Gray, appearance);
    case ActionType::find: return ui::systemColor(SystemColor::Blue, appearance);
    case ActionType::note: return ui::systemColor(SystemColor::Yellow, appearance);
    case ActionType::style: return ui::systemColor(SystemColor::Orange, appearance);
    case ActionType::runtime: return ui::systemColor(SystemColor::Teal, appearance);
    case ActionType::line:
    case ActionType::default_:
    case ActionType::end: break;
  }
  return ui::systemColor(SystemColor::Label, appearance);
}

// The order of the tests matters. The note is tested before the "runtime." prefix it also has, and
// "find" counts anywhere, so an identifier like "if.find" is find, not conditional. Matching is
// case-sensitive.
ActionType category(StringView identifier) {
  if (identifier == u"runtime.usernote") return ActionType::note;
  if (contains(identifier, u"find")) return ActionType::find;
  if (beginsWith(identifier, u"style.")) return ActionType::style;
  if (beginsWith(identifier, u"runtime.")) return ActionType::runtime;
  if (beginsWith(identifier, u"if.")) return ActionType::conditional;
  if (contains(identifier, u"applycleaner")) return ActionType::apply;
  return ActionType::default_;
}

ActionType category(const QVActionAtom* atom) {
  return atom == nullptr ? ActionType::default_ : category(atom->identifier());
}

QColor colorLookup(const QVActionAtom* atom, ui::Appearance appearance, bool enabled) {
  const ActionType type = category(atom);
  QColor result = color(type, appearance);
  // Notes replace the plain yellow from `color` with a mixed shade.
  if (type == ActionType::note) {
    const QColor yellow = ui::systemColor(SystemColor::Yellow, appearance);
    result = appearance == ui::Appearance::Dark
                 ? ui::blended(yellow, 0.6, ui::systemColor(SystemColor::Brown, appearance))
                 : ui::blended(yellow, 0.85, Qt::white);
  }
  // Applied last, so a disabled note is dimmed from its mixed shade, not from plain yellow.
  return enabled ? result : ui::withDisabledEffect(result, appearance);
}

}  // namespace qv::cleaner_editor::ThemeValue
