/*
 * Runs the quote converter on short strings and compares the text or its attributes. In the cases,
 * options 0 and 2 turn straight quotes into typographic ones, 1 does so outside tags, 3 goes the
 * other way and 7 changes nothing. A quote opens at the start or after a blank or an opening
 * bracket; after a letter or punctuation it closes or becomes an apostrophe.
 */
#include "actions/CustomQuotesAction.h"

#include <gtest/gtest.h>

#include "platform/AttributedString.h"

namespace qv {
namespace {

String quoted(int64_t options, const String& text) {
  AttributedString attributed(text);
  CustomQuotesAction(options).performAction(attributed);
  return attributed.string();
}

struct QuoteCase {
  int64_t options;
  const char16_t* text;
  const char16_t* expected;
};

TEST(CustomQuotesAction, ConvertsAsEachOptionSays) {
  // An unclosed "<" holds back the quotes between it and the next real tag, but not those before
  // it: the quote in x" <a is still converted. A ">" inside a quoted attribute value does not end
  // the tag.
  const std::vector<QuoteCase> cases = {
      {3, u"\u201cword\u201d \u2018word\u2019 \u201e\u201f\u201a\u201b", u"\"word\" 'word' \"\"''"},
      // Letters that share their codes with another platform's quote bytes stay letters.
      {3, u"A\u00c7\u00d5ES \u00d3SCAR \u00d2\u00d4", u"A\u00c7\u00d5ES \u00d3SCAR \u00d2\u00d4"},
      {0, u"\"Hi,\" she said, 'it's (\"x\")'", u"\u201cHi,\u201d she said, \u2018it\u2019s (\u201cx\u201d)\u2019"},
      {0, u"no quotes here", u"no quotes here"},
      {1, u"<a title=\"x > y\" href='z'>say \"hi\"</a>",
       u"<a title=\"x > y\" href='z'>say \u201chi\u201d</a>"},
      // Each stretch between tags is smartened on its own: a quote after a tag opens.
      {1, u"<b>\"bold\"</b> it's", u"<b>\u201cbold\u201d</b> it\u2019s"},
      // A "<" without its ">" is text; the tags after it are still found.
      {1, u"a < \"b\" <i title=\"q\">\"c\"", u"a < \"b\" <i title=\"q\">\u201cc\u201d"},
      {1, u"1 < 2 \"x\" <i>'c'", u"1 < 2 \"x\" <i>\u2018c\u2019"},
      {1, u"<a title='it>s' x=\"\">'q' <b", u"<a title='it>s' x=\"\">\u2018q\u2019 <b"},
      {1, u"x\" <a", u"x\u201d <a"},
      {2, u"\"a\" ('b') x\"", u"\u201ca\u201d (\u2018b\u2019) x\u201d"},
      {7, u"\"a\"", u"\"a\""},
  };
  for (const QuoteCase& row : cases) {
    EXPECT_EQ(quoted(row.options, row.text), row.expected) << "options " << row.options << " on " << toUtf8(row.text);
  }
}

TEST(CustomQuotesAction, LeavesAQuoteAfterNulAsItIs) {
  // The length is given because a plain literal would end at the NUL.
  EXPECT_EQ(quoted(2, String(u"\0\"", 2)), String(u"\0\"", 2));
}

TEST(CustomQuotesAction, KeepsEachQuotesAttributes) {
  const Attributes bold = {{u"b", AttributeValue(1)}};
  AttributedString text(u"a ");
  // The opening quote is the first character of the bold run, so taking attributes from the
  // character before it would show.
  text.append(u"\"x\"", bold);
  CustomQuotesAction::standardTextAction()->performAction(text);
  AttributedString expected(u"a ");
  expected.append(u"\u201cx\u201d", bold);
  EXPECT_EQ(text, expected);
}

TEST(CustomQuotesAction, StraightensEachQuoteWithItsOwnAttributes) {
  const Attributes bold = {{u"b", AttributeValue(1)}};
  AttributedString text(u"\u201c");
  text.append(u"\u2019x\u201d", bold);
  text.append(u"\u201b", {});
  CustomQuotesAction(3).performAction(text);
  AttributedString expected(u"\"");
  expected.append(u"'x\"", bold);
  expected.append(u"'", {});
  EXPECT_EQ(text, expected);
}

TEST(CustomQuotesAction, FindsTagsInOnePassOverHostileMarkup) {
  // Thousands of "<" that never close, each followed by an unclosed quote.
  String text;
  // Searching to the end of the text from each of the 20000 "<" signs would take quadratic time.
  for (int i = 0; i < 20000; ++i) text += u"<\" ";
  text += u"<b>\"x\"";
  const String result = quoted(1, text);
  // The last six units are the tag and the three characters after it.
  EXPECT_EQ(result.substr(result.size() - 6), u"<b>\u201cx\u201d");
}

}  // namespace
}  // namespace qv
