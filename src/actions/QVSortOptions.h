// QVSortOptions: how LineSortAction compares lines, read once from the action's parameters.
//
// Parameters (a Boolean that is absent or not readable counts as NO): "reversed" descending order;
// "numeric" runs of digits compare by value; "skip_whitespace" blanks and tabs at both ends of a line
// are ignored; "match_case" upper and lower case differ (otherwise they compare equal);
// "ignore_diacritic" accents are ignored; "use_regex" with "pattern" compares the key made by
// replacing every match of the pattern in the line by "template" ("$0" when empty; "$n" a group,
// "\c" the character c). The pattern matches case-insensitively unless "match_case". A pattern that
// is empty or does not compile gives no key: lines then compare as they are.
//
// Comparison is the collation of the process's current locale (the root order under the POSIX locale).
#pragma once

#include <optional>

#include "engine/UserBaseAction.h"
#include "platform/Collation.h"
#include "platform/Regex.h"

namespace qv {

class QVSortOptions {
 public:
  QVSortOptions() = default;
  explicit QVSortOptions(const UserBaseAction::Parameters& params);
  static QVSortOptions optionsWithDictionary(const UserBaseAction::Parameters& params) {
    return QVSortOptions(params);
  }

  bool reverseSort() const { return reverseSort_; }
  bool numericSort() const { return numericSort_; }
  bool skipWhitespace() const { return skipWhitespace_; }
  bool matchCase() const { return matchCase_; }
  bool ignoreDiacriticMarks() const { return ignoreDiacriticMarks_; }
  bool usePattern() const { return usePattern_; }
  const String& pattern() const { return pattern_; }
  const String& resultTemplate() const { return resultTemplate_; }
  // The compiled pattern; nullptr when not used or when it does not compile.
  const platform::Regex* expression() const { return expression_ ? &*expression_ : nullptr; }

  // What a line is compared by: trimmed when asked, then rewritten by the pattern when there is one.
  String sortKey(StringView line) const;
  // Whether sortKey can differ from the line (false: lines compare as they are, no key text needed).
  bool rewritesLines() const { return skipWhitespace_ || expression_.has_value(); }
  // The collation these options ask for (case, digits, accents), in the current locale.
  platform::Collation collation() const;

 private:
  bool reverseSort_ = false;
  bool numericSort_ = false;
  bool skipWhitespace_ = false;
  bool matchCase_ = false;
  bool ignoreDiacriticMarks_ = false;
  bool usePattern_ = false;
  String pattern_;
  String resultTemplate_ = u"$0";
  std::optional<platform::Regex> expression_;
};

}  // namespace qv
