// The actions that count or cut the text by its length count characters as a reader sees them: an
// emoji (a surrogate pair, a sequence with joiners or a skin tone, a flag), a letter with its
// combining marks and an ideograph are one character each, and no cut leaves half of one.
#include <gtest/gtest.h>

#include <functional>

#include "actions/SpecialAction.h"
#include "actions/UserSubstringAction.h"
#include "actions/WrapAction.h"
#include "helpers/StringUtilities.h"
#include "platform/AttributedString.h"
#include "platform/UserDefaults.h"

namespace qv {
namespace {

using Act = std::function<String(const String&)>;

// The cases use cmd 0 for the first count characters, 1 for the last, and 2 for count characters
// from a zero-based start. In "a", grin, thumb, "b", start 1 and count 2 give grin and thumb.
Act substring(int64_t cmd, int64_t count, int64_t start = 0) {
  return [=](const String& text) {
    AttributedString attributed(text);
    UserSubstringAction({{u"cmd", Value(cmd)}, {u"count", Value(count)}, {u"start", Value(start)}})
        .performAction(attributed);
    return attributed.string();
  };
}

Act wrapAt(int64_t width) {
  return [=](const String& text) {
    AttributedString attributed(text);
    WrapAction::actionWrapTextAt(width)->performAction(attributed);
    return attributed.string();
  };
}

// The quote prefix comes on top of the width: at 5, two emoji, a blank and two emoji fill a line,
// and " > " is added before them.
Act quoteAtWidth(int64_t width) {
  return [=](const String& text) {
    AttributedString attributed(text);
    WrapAction({{u"quote_level", Value(1)}, {u"wrap_amount", Value(width)}}).performAction(attributed);
    return attributed.string();
  };
}

Act truncateTo(int64_t limit) {
  // The limit includes the three dots. With 10, seven characters are left to share, three on each
  // side, so 16 characters come back as the nine of "aaa...bbb". With 2 there is no room for dots,
  // and the first two characters are kept.
  return [=](const String& text) { return kq_stringByTruncatingToLength(text, limit); };
}

// The long-text truncation keeps 20480 characters: `text` is put after 20479 "x".
Act truncateLongTextEndingIn() {
  return [](const String& text) {
    // The filler leaves room for exactly one more character, so a cut by UTF-16 units would split
    // an emoji or strip a letter's accent.
    const String filler(SpecialAction::kTruncateLength - 1, u'x');
    AttributedString attributed(filler + text);
    SpecialAction(2).performAction(attributed);
    return attributed.string().substr(filler.size());
  };
}

const String grin = u"\U0001F600";
// Five code points in eight UTF-16 units, yet one character to count.
const String family = u"\U0001F469\u200D\U0001F469\u200D\U0001F467";  // joined by ZWJ
const String thumb = u"\U0001F44D\U0001F3FD";                        // with a skin tone
// Two regional indicators make one flag; taking just the last code point would leave half of it.
const String flag = u"\U0001F1E9\U0001F1EA";
// Written as two code points instead of U+00E9, so a cut between them would lose the accent.
const String eAcute = u"e\u0301";  // e and a combining acute accent

TEST(CountingActions, CountCharactersAndNeverCutOneInTwo) {
  // Settings are kept in memory so that stored preferences cannot sway the results.
  platform::UserDefaults::setStandard(platform::UserDefaults::inMemory());
  // Some rows hinge on one detail. Start 3 in two emoji must yield nothing, though UTF-16 unit 3
  // lies inside the second one. Where a mark follows a blank, the two form one character, so that
  // is no place to break and the line runs past its width of 3.
  const struct {
    const char* what;
    Act act;
    String text;
    String expected;
  } cases[] = {
      {"substring first of an emoji", substring(0, 1), grin + u"abc", grin},
      {"substring first two", substring(0, 2), grin + family + u"a", grin + family},
      {"substring last", substring(1, 1), u"abc" + grin, grin},
      {"substring last of a flag", substring(1, 1), u"a" + flag, flag},
      {"substring from an emoji on", substring(2, 2, 1), u"a" + grin + thumb + u"b", grin + thumb},
      {"substring past the end", substring(2, 2, 3), grin + grin, u""},
      {"substring of marked letters", substring(0, 2), eAcute + eAcute + u"cole", eAcute + eAcute},
      {"substring last marked letter", substring(1, 1), u"caf" + eAcute, eAcute},
      {"substring of ideographs", substring(2, 2, 1), u"中文字体", u"文字"},
      {"truncation around an ellipsis", truncateTo(10), String(6, u'a') + grin + grin + grin + grin + grin + String(5, u'b'),
       u"aaa...bbb"},
      {"truncation of emoji", truncateTo(10), grin + family + thumb + flag + grin + grin + grin + flag + thumb + family + grin,
       grin + family + thumb + u"..." + thumb + family + grin},
      {"truncation keeps a text of that many characters", truncateTo(4), grin + grin + eAcute + u"中",
       grin + grin + eAcute + u"中"},
      {"truncation without room for the ellipsis", truncateTo(2), eAcute + grin + u"x", eAcute + grin},
      {"long-text truncation keeps the last emoji whole", truncateLongTextEndingIn(), grin + u"tail", grin},
      {"long-text truncation keeps a letter's marks", truncateLongTextEndingIn(), eAcute + u"tail", eAcute},
      {"wrap counts an emoji as one", wrapAt(5), grin + grin + u" " + grin + grin + u" " + grin + grin,
       grin + grin + u" " + grin + grin + u"\n" + grin + grin},
      {"wrap counts a marked letter as one", wrapAt(5), eAcute + eAcute + u" " + eAcute + eAcute + u" ab",
       eAcute + eAcute + u" " + eAcute + eAcute + u"\nab"},
      {"wrap counts an ideograph as one", wrapAt(5), u"中文 中文 中文", u"中文 中文\n中文"},
      {"wrap never breaks at a blank that a mark joins", wrapAt(3), u"abc \u0301de fg", u"abc \u0301de\nfg"},
      {"wrap never breaks inside a long emoji word", wrapAt(2), family + family + family + u" a", family + family + family + u"\na"},
      {"quoted wrap counts an emoji as one", quoteAtWidth(5), grin + grin + u" " + grin + grin + u" " + grin + grin,
       u" > " + grin + grin + u" " + grin + grin + u"\n > " + grin + grin},
  };
  for (const auto& row : cases) {
    EXPECT_EQ(toUtf8(row.act(row.text)), toUtf8(row.expected)) << row.what;
  }
}

}  // namespace
}  // namespace qv
