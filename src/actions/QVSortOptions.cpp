/*
 * Reads the sort parameters once and turns them into two things a sort needs: the key text for a
 * line and the collation that compares keys. The reverse flag is only stored; neither the key nor
 * the collation applies it, so the caller must turn the order.
 */
#include "actions/QVSortOptions.h"

#include <string>

#include <unicode/uloc.h>

#include "engine/QV9ParamKey.h"
#include "helpers/StringRegex.h"

namespace qv {
namespace {

// The collation locale of the process's current locale. The POSIX locale (LANG=C) collates by code
// point, which would let "A" and "a" differ whatever the options say; it names no language, so it
// takes the root order.
std::string currentCollationLocale() {
  std::string locale = uloc_getDefault();
  // ICU names the C locale "en_US_POSIX", which the suffix test catches.
  if (locale.ends_with("_POSIX") || locale == "c") return {};
  return locale;
}

bool isBlank(char16_t c) { return c == u' ' || c == u'\t'; }

StringView trimmedBlanks(StringView line) {
  size_t start = 0;
  size_t end = line.size();
  while (start < end && isBlank(line[start])) ++start;
  while (end > start && isBlank(line[end - 1])) --end;
  // A line of blanks gives an empty view. The result points into the caller's line, so it must not
  // outlive it.
  return line.substr(start, end - start);
}

}  // namespace

QVSortOptions::QVSortOptions(const UserBaseAction::Parameters& params) {
  // A temporary action lends its typed parameter readers.
  const UserBaseAction reader(params);
  reverseSort_ = reader.boolParam(QV9ParamKey::reversed);
  numericSort_ = reader.boolParam(QV9ParamKey::numeric);
  skipWhitespace_ = reader.boolParam(QV9ParamKey::skipWhitespace);
  matchCase_ = reader.boolParam(QV9ParamKey::matchCase);
  ignoreDiacriticMarks_ = reader.boolParam(QV9ParamKey::ignoreDiacritic);
  pattern_ = reader.stringParam(QV9ParamKey::pattern);
  // This stays true even when the pattern does not compile; code that applies the pattern must
  // test expression_ instead.
  usePattern_ = reader.boolParam(QV9ParamKey::useRegex) && !pattern_.empty();
  const String storedTemplate = reader.stringParam(QV9ParamKey::template_);
  if (!storedTemplate.empty()) resultTemplate_ = storedTemplate;
  if (usePattern_) {
    // Depends on matchCase_ having been read above.
    auto made = platform::Regex::make(pattern_, {.caseInsensitive = !matchCase_});
    if (made) expression_ = std::move(made).value();
  }
}

String QVSortOptions::sortKey(StringView line) const {
  String key(skipWhitespace_ ? trimmedBlanks(line) : line);
  // Trimming comes first, so anchors such as "^" and "$" meet the trimmed line.
  if (expression_) kq_regexReplace(key, *expression_, resultTemplate_);
  return key;
}

platform::Collation QVSortOptions::collation() const {
  return platform::Collation({.caseInsensitive = !matchCase_,
                              .numeric = numericSort_,
                              .diacriticInsensitive = ignoreDiacriticMarks_,
                              .locale = currentCollationLocale()});
}

}  // namespace qv
