// The notation the built-in category builders write their rows in, so that each row reads like its
// table: a regular-expression replace-all, a literal replace-all, a run of another token, and a
// sequence of actions.
//
// Patterns and templates are taken exactly as written (use raw strings): the pattern engine reads
// "\n" in a pattern and the template processor "\x{2d}" in a template.
#pragma once

#include <initializer_list>
#include <memory>

#include "actions/PerformAction.h"
#include "engine/FindReplaceAction.h"
#include "engine/MultiAction.h"
#include "engine/RegexAction.h"

namespace qv::rows {

// Case-sensitive; "^" and "$" only at the ends of the text, "." stops at line breaks.
inline ActionPtr regex(String pattern, String replacement) {
  return RegexAction::actionWithRegex(std::move(pattern), std::move(replacement));
}

// As `regex`, but "^" and "$" also match at every line break.
inline ActionPtr regexLines(String pattern, String replacement) {
  return RegexAction::actionWithRegexLines(std::move(pattern), std::move(replacement));
}

// Every occurrence of `find`, case-sensitive, as plain text.
inline ActionPtr literal(String find, String replacement) {
  return std::make_shared<FindReplaceAction>(std::move(find), std::move(replacement), false, 0);
}

// Performs `token` through the engine each time, so it follows whatever entry the token names then.
inline ActionPtr run(String token) { return std::make_shared<PerformAction>(std::move(token)); }

inline ActionPtr sequence(std::initializer_list<ActionPtr> actions) {
  return std::make_shared<MultiAction>(ActionList(actions));
}

}  // namespace qv::rows
