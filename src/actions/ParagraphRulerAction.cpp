/*
 * Edits paragraph styles in place: each action supplies a small edit as a function, and a shared
 * helper finds the runs, applies the edit to a copy of the style and stores that copy back.
 */
#include "actions/ParagraphRulerAction.h"

#include <functional>

#include "actions/AttributeLookup.h"
#include "platform/AttributedString.h"

namespace qv {
namespace {

// Gives every run that has a paragraph style a changed copy of it.
void changeParagraphStyles(AttributedString& text, const std::function<void(ParagraphStyle&)>& change) {
  // The callback writes to the text it is walking; going backwards, each write falls on the run
  // just reported, not on those still to come.
  text.enumerateAttributes({0, text.length()}, AttributedString::Enumeration::Reverse,
                           [&](const Attributes& attributes, Range run, bool&) {
                             const auto* style = attributeOfKind<ParagraphStyle>(attributes, AttributeName::ParagraphStyle);
                             if (style == nullptr) return;
                             // The lookup gives a pointer to const, so the edit needs its own
                             // copy.
                             ParagraphStyle copy = *style;
                             change(copy);
                             text.addAttribute(AttributeName::ParagraphStyle, std::move(copy), run);
                           });
}

}  // namespace

void ParagraphRulerAction::performAction(AttributedString& text) {
  if (!useAlignment_) return;
  changeParagraphStyles(text, [this](ParagraphStyle& style) { style.alignment = alignment_; });
}

void ClearTabStopsAction::performAction(AttributedString& text) {
  changeParagraphStyles(text, [](ParagraphStyle& style) { style.tabStops.clear(); });
}

}  // namespace qv
