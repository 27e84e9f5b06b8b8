/*
 * Turns raw numbers into options, rejecting unknown ones, and stores the chosen option as an
 * integer attribute over the whole text.
 */
#include "actions/LigatureAction.h"

#include "platform/AttributedString.h"

namespace qv {

std::optional<LigatureOption> ligatureOption(int64_t raw) {
  if (raw == 0) return LigatureOption::off;
  if (raw == 1) return LigatureOption::on;
  return std::nullopt;
}

void LigatureAction::performAction(AttributedString& text) {
  if (text.empty()) return;
  text.addAttribute(AttributeName::Ligature, static_cast<int64_t>(state_), {0, text.length()});
}

}  // namespace qv
