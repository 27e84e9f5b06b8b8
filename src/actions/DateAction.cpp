/*
 * Rewrites dates already in a text, or fills in today's date at placeholders. The first job goes
 * straight to the date helpers, by style or by pattern. The second is a loop that finds a
 * placeholder, hands the part after its fixed head to the form lookup, and puts the resulting date
 * in its place until no match is left.
 */
#include "actions/DateAction.h"

#include <optional>

#include "helpers/KQAttributedStringDates.h"
#include "helpers/KQDateUtilities.h"
#include "platform/AttributedString.h"
#include "platform/Regex.h"

namespace qv {
namespace {

constexpr int64_t kMediumStyle = 2;
// Counts the 9 units up to and including the W; it must change together with the literal head of
// the pattern below.
constexpr size_t kPlaceholderHead = 9;  // "${DATENOW"

const platform::Regex& placeholderPattern() {
  static const platform::Regex compiled = [] {
    platform::RegexOptions options;
    options.caseInsensitive = true;
    return platform::Regex::make(uR"(\$\{DATENOW(.*?)\})", options).value();
  }();
  thread_local const platform::Regex pattern = compiled;  // searching changes a matcher: one per thread
  return pattern;
}

// Only a to z change, so matching a form name does not depend on the locale.
String upper(StringView text) {
  String result(text);
  for (char16_t& unit : result) {
    if (unit >= u'a' && unit <= u'z') unit = static_cast<char16_t>(unit - 0x20);
  }
  return result;
}

// The date text for one placeholder; `tail` is all after "${DATENOW", its "}" included.
String dateFor(const Date& now, StringView tail) {
  // A bare "}" has size 1 and falls through to the medium style.
  if (tail.size() > 1 && tail.front() == u'-') {
    const String form = upper(tail.substr(1));
    const struct {
      const char16_t* prefix;
      int64_t style;
      const char16_t* pattern;
    } forms[] = {
        {u"SHORT", 1, nullptr},           {u"MEDIUM", 2, nullptr},          {u"LONG", 3, nullptr},
        {u"FULL", 4, nullptr},            {u"MM-DD-YYYY", 0, u"MM-dd-yyyy"}, {u"DD-MM-YYYY", 0, u"dd-MM-yyyy"},
        {u"YYYY-MM-DD", 0, u"yyyy-MM-dd"},
    };
    for (const auto& candidate : forms) {
      // The tail still ends in "}", so "-short}" arrives here as "SHORT}" and only a prefix test
      // can match it.
      if (!form.starts_with(candidate.prefix)) continue;
      return candidate.pattern ? DateNowAction::dateString(now, candidate.pattern) : kq_dateString(now, candidate.style);
    }
  }
  return kq_dateString(now, kMediumStyle);
}

}  // namespace

void DateAction::performAction(AttributedString& text) {
  // Format 0 selects the template; any other value is passed on as a style, without a range check.
  if (format_ == 0) {
    kq_standardizeWithDateFormatTemplate(text, template_);
  } else {
    kq_standardizeWithDateStyle(text, format_);
  }
}

String DateNowAction::dateString(const Date& date, StringView pattern) { return kq_dateString(date, pattern); }

void DateNowAction::performAction(AttributedString& text) {
  // Text before a replaced placeholder holds no placeholder, so the next search starts at the
  // replacement rather than at the beginning again.
  int64_t from = 0;
  while (true) {
    const std::optional<platform::RegexMatch> match =
        placeholderPattern().firstMatch(text.string(), {from, text.length() - from});
    if (!match) return;
    const Range token = match->range();
    // For "${DATENOW-short}" at 5, length 16, this takes 7 units from 14: "-short}".
    const String tail = text.substring({token.location + static_cast<int64_t>(kPlaceholderHead),
                                        token.length - static_cast<int64_t>(kPlaceholderHead)});
    const String date = dateFor(dateNow(), tail);
    text.replaceCharacters(token, date);
    from = token.location + static_cast<int64_t>(date.size());
  }
}

}  // namespace qv
