#include "platform/RegexRunawayGuard.h"

#include <gtest/gtest.h>

#include "platform/Regex.h"

namespace qv::platform {
namespace {

Regex compiled(StringView pattern) {
  auto made = Regex::make(pattern);
  if (!made) {
    ADD_FAILURE() << "did not compile: " << made.error().message;
    return Regex::make(u"").value();
  }
  return std::move(made).value();
}

TEST(RegexRunawayGuard, EndsPatternsOnWhichTheMatcherNeverReturns) {
  // Each of these loops forever inside ICU at the first start position that reaches the lazy loop.
  for (const char16_t* pattern : {u"(?:)*?w|", u"^*?w|", u"(a|)+?w|c", u"x|(?:)*?w|"}) {
    const Regex regex = compiled(pattern);
    std::vector<Range> found;
    const MatchOutcome outcome = regex.forEachMatch(u"xab", {0, 3}, [&](const RegexMatch& match) {
      found.push_back(match.range());
      return true;
    });
    EXPECT_EQ(outcome, MatchOutcome::Failed) << toUtf8(pattern);
    EXPECT_EQ(regex.lastError(), "U_REGEX_STOPPED_BY_CALLER") << toUtf8(pattern);
    EXPECT_LE(found.size(), 1u);  // only "x", found before the runaway attempt
  }
}

TEST(RegexRunawayGuard, CountsEachAttemptOnItsOwn) {
  // ".*x" reads to the end of the text from every start: millions of steps in all, few per
  // attempt, so a search that ends is never cut short however long it takes as a whole.
  const String text(8000, u'a');
  const Regex regex = compiled(u".*x|b");
  EXPECT_EQ(regex.forEachMatch(text, {0, int64_t(text.size())}, [](const RegexMatch&) { return true; }),
            MatchOutcome::Finished)
      << regex.lastError();
  // The guard comes back for the next search of the same expression.
  EXPECT_EQ(compiled(u"(?:)*?w|").forEachMatch(u"ab", {0, 2}, [](const RegexMatch&) { return true; }),
            MatchOutcome::Failed);
  EXPECT_EQ(regex.matches(u"aab", {0, 3}).size(), 1u);
}

TEST(RegexRunawayGuard, AllowanceNeverOverflows) {
  EXPECT_EQ(RegexRunawayGuard::AllowedTicks(0), 1000);
  EXPECT_EQ(RegexRunawayGuard::AllowedTicks(INT64_MAX), INT32_MAX);
}

}  // namespace
}  // namespace qv::platform
