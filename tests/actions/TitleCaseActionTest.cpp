#include "actions/TitleCaseAction.h"

#include <gtest/gtest.h>

#include "platform/AttributedString.h"

namespace qv {
namespace {

TEST(TitleCaseAction, MakesHeadlinesOfLines) {
  struct Case {
    const char16_t* line;
    const char16_t* expected;
  };
  const Case cases[] = {
      {u"the lord of the rings", u"The Lord of the Rings"},
      {u"what it is for", u"What It Is For"},  // a small word ends the line
      {u"a tale of two cities: a novel", u"A Tale of Two Cities: A Novel"},
      {u"step-by-step guide", u"Step-by-Step Guide"},
      {u"input/output", u"Input/Output"},
      {u"and/or", u"And/or"},
      {u"NASA LAUNCHES ROCKET", u"Nasa Launches Rocket"},
      {u"iPhone review", u"iPhone Review"},
      {u"open config.json now", u"Open config.json Now"},
      {u"see /usr/local and https://example.com today", u"See /usr/local and https://example.com Today"},
      {u"AT&T and Q&A and q&a", u"AT&T and Q&A and Q&a"},
      {u"o'brien's (the) story", u"O'brien's (The) Story"},
      {u"  spaced \t out  ", u"Spaced Out"},
      {u"smith vs jones", u"Smith Vs Jones"},  // the built-in action: "vs" is no small word
      {u"__init__ module", u"__Init__ Module"},  // the capital goes after leading underscores
      {u"_-x and _ y", u"_-X and _ Y"},
      {u"x_of_y OF", u"X_of_y Of"},
      {u"\u00a0caf\u00e9\u2003na\u00efve\u000bvt\u3000", u"Caf\u00e9 Na\u00efve Vt"},  // every kind of white space
      {u"self\u2013made or\u2014not", u"Self\u2013Made Or\u2014not"},  // split at the first dash
      {u"e.g. u.s.a the.end", u"e.g. u.s.a The.end"},
      {u"\u201cthe\u201d end of (the) story", u"\u201cThe\u201d End of (The) Story"},
      {u"\u01c6ungla \u00dfig", u"\u01c4ungla SSig"},
      {u"\U0001D41Abc of the \U0001D41A", u"\U0001D41Abc of the \U0001D41A"},  // letters without case
      {u"", u""},
  };
  TitleCaseAction action;
  for (const Case& c : cases) EXPECT_EQ(action.titleCase(c.line), c.expected) << toUtf8(c.line);
}

TEST(TitleCaseAction, ReadsItsWordListsFromParameters) {
  EXPECT_EQ(TitleCaseAction({{u"handle_vscase", Value(1)}}).titleCase(u"smith vs jones"), u"Smith vs Jones");
  EXPECT_EQ(TitleCaseAction(UserBaseAction::Parameters{}).titleCase(u"smith vs jones"), u"Smith vs Jones");  // absent: on

  // Replacing the small words: "the" is significant, "from" is small.
  TitleCaseAction replaced({{u"small_words_list", Value(u"from  with")}});
  EXPECT_EQ(replaced.titleCase(u"far from the sea"), u"Far from The Sea");
  TitleCaseAction added({{u"small_words_list", Value(u"from")}, {u"small_words_append", Value(true)}});
  EXPECT_EQ(added.titleCase(u"far from the sea"), u"Far from the Sea");
  EXPECT_EQ(added.smallWordsRegex().rfind(u"(?i)^(a|an|and|", 0), 0u);

  TitleCaseAction special({{u"special_words_list", Value(u"eBay")}, {u"special_words_append", Value(true)}});
  EXPECT_EQ(special.titleCase(u"ebay eBay AT&T"), u"Ebay eBay AT&T");
  EXPECT_EQ(TitleCaseAction::standardizedStringList(u"  a \t b  c "), u"a b c");
}

Attributes tagged(const char16_t* name) { return {{u"tag", AttributeValue(String(name))}}; }

TEST(TitleCaseAction, KeepsLineBreaksAndEveryCharactersLook) {
  // A red first word, a word that is half bold, a run of blanks that becomes one, "ß" that becomes
  // "SS", and a break with a look of its own.
  AttributedString text(u"  the end", tagged(u"red"));
  text.append(u" of", {});
  text.append(u" \t it", tagged(u"italic"));
  text.append(u" gro", tagged(u"bold"));
  text.append(u"ss", {});
  text.append(u"\n", tagged(u"paragraph"));
  text.append(u"\n", {});
  text.append(u"\u00df", tagged(u"bold"));
  text.append(u"ig li", {});
  text.append(u"ne\n", tagged(u"bold"));
  TitleCaseAction().performAction(text);
  AttributedString expected(u"The End", tagged(u"red"));
  expected.append(u" of", {});
  expected.append(u" It", tagged(u"italic"));
  expected.append(u" Gro", tagged(u"bold"));
  expected.append(u"ss", {});
  expected.append(u"\n", tagged(u"paragraph"));
  expected.append(u"\n", {});
  expected.append(u"SS", tagged(u"bold"));
  expected.append(u"ig Li", {});
  expected.append(u"ne\n", tagged(u"bold"));
  EXPECT_EQ(text.string(), expected.string());
  EXPECT_EQ(text, expected);

  AttributedString unterminated(u"one\ntwo");
  TitleCaseAction().performAction(unterminated);
  EXPECT_EQ(unterminated.string(), u"One\nTwo");
}

}  // namespace
}  // namespace qv
