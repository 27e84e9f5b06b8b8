/*
 * Checks the table of built-in cleaners from two sides: as the started engine uses it, and built
 * alone over string tables the test writes itself. Engine tests clean plain strings by token or
 * display name, and take entries from the same table when they need the action object behind a
 * row. Settings, string tables, the spell checker and the notification centre are shared by the
 * whole process, so a test installs what it needs before cleaning or building a table. The table
 * fixes its rows when it is built, which makes that order matter.
 */
#include "library/BaseCleaners.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "actions/QVStatsAction.h"
#include "actions/QVWordCounter.h"
#include "engine/CleanEntry.h"
#include "library/BaseLibrary.h"
#include "library/MyLibrary.h"
#include "platform/Log.h"
#include "platform/SpellChecker.h"
#include "platform/StringTable.h"
#include "platform/UserDefaults.h"
#include "platform/UserNotifications.h"
#include "support/ScopedServices.h"

namespace qv {
namespace {

// The built-in table behind a started engine, with a user library that has no file and settings
// kept in memory.
class BuiltinEngine : public ::testing::Test {
 protected:
  // The casts are to references, so a library or table of another type throws std::bad_cast and
  // fails the test here instead of leaving a null pointer for later.
  void SetUp() override {
    auto& builtins = dynamic_cast<BaseLibrary&>(services_.startBuiltinEngine().baseLibrary());
    table_ = &dynamic_cast<const BaseCleaners&>(builtins.baseCleaners());
  }

  // Goes through the engine rather than calling the action directly, so line endings are handled
  // as in real use. The arguments swap places: the token comes first here, the text first in
  // applyCleaner.
  static String clean(const String& token, const String& text) { return applyCleaner(text, token); }

  // Borrowed from the engine that services_ started; it must not be used after services_ is gone.
  const BaseCleaners* table_ = nullptr;
  test::ScopedServices services_;
};

// The order is part of the contract: it is the order the library lists, and it settles which entry
// owns a display name that two share. A new row has to be added at its exact place in this list,
// and the counts in the other tests raised with it.
TEST_F(BuiltinEngine, BuildsTheRowsThatExistInTheirOrder) {
  // Every row whose actions exist so far, in the building order, with the five labels.
  const std::vector<String> expected = {
      u"#SCRUB", u"#MYSCRUB", u"#REMOVE_EXTRA_SPACES", u"#REMOVE_FORWARDING_CHARS", u"#CONVERT_MIME",
      u"#MAKE_PARAGRAPHS", u"#REMOVE_ALL_TABS", u"#REMOVE_ALL_SPACES",
      u"#REMOVE_ALL_WHITESPACE", u"#REMOVE_CONTROL_CHARS", u"#REMOVE_EXTRA_RETURNS", u"#UPPERCASE",
      u"#LOWERCASE", u"#CAPITALIZE_SENTENCES", u"#CAPITALIZE_SENTENCES_ALT", u"#TITLE_CASE1",
      u"#CAPITALIZE_WORDS", u"#CAPITALIZE_COMMON_TECH_NAMES", u"#CAPITALIZE_LINES", u"#MACOS_NAME_FIX",
      u"#REVERSE_CHARACTERS", u"#REVERSE_WORDORDER", u"#REVERSE_CHARS_INEACHWORD", u"#STRIP_DIACRITICS",
      u"#MAKE_UNICODENAMES", u"#CONVERT_TO_ASCII", u"#CONVERT_BULLETS",
      u"#STRAIGHTEN_QUOTES", u"#SMARTEN_QUOTES", u"#EXPAND_TABS", u"#REWRAP_TEXT", u"#QUOTE_TEXT",
      u"#WRAP_AT_50", u"#WRAP_AT_60", u"#WRAP_AT_70", u"#QUOTE_L1", u"#QUOTE_L2", u"#QUOTE_L3", u"#QUOTE_L4",
      u"#QUOTE_BASED_FIRST_LINE", u"#INCREASE_QUOTE_LEVEL", u"#NETTEXT", u"#REMOVE_HIASCII", u"#1CR_TO_2CR", u"#1CR_TO_SPACE", u"#STRIP_GT_1CR", u"#STRIP_GT_1SPACE",
      u"#STRIP_GT_1TAB", u"#STRIP_GT_2CR", u"#STRIP_GT_2SPACE", u"#STRIP_GT_2TAB", u"#STRIP_GT_3CR",
      u"#STRIP_GT_3SPACE", u"#STRIP_GT_3TAB", u"#STRIP_QUOTING_CHARS", u"#MULTIPLE_CR_TO_1CR",
      u"#MULTIPLE_CR_TO_2CR", u"#ELLIPSIS_TO_3PERIODS", u"#EM_DASH_TO_2HYPHENS",
      u"#EN_DASH_TO_SPACE_DASH_SPACE", u"#3PERIODS_TO_ELLIPSIS", u"#2HYPHENS_TO_EM_DASH",
      u"#SPACE_DASH_SPACE_TO_EN_DASH", u"#ENABLE_LIGATURES", u"#DISABLE_LIGATURES", u"#REMOVE_FORWARDED_TEXT",
      u"#LINE_ENDING_LF", u"#LINE_ENDING_CR", u"#LINE_ENDING_CRLF", u"#TRIM_BEGINNING_OF_LINES", u"#TRIM_END_OF_LINES", u"#TRIM_LINES",
      u"#CONVERT_NON_BREAKING_SPACES", u"#URL_EXTRACT_BY_REPLACING", u"#URL_EXTRACT_BY_APPENDING",
      u"#REMOVE_EXTRA_SPACES_ORIG", u"#NOTHING", u"#LINE_SORT_ASCENDING",
      u"#LINE_SORT_DESCENDING", u"#LINE_REVERSE", u"#LINE_RANDOMIZE", u"#REMOVE_DUPLICATE_LINES",
      u"#REMOVE_LINENUMBERS",
      u"#LINESPACE_10", u"#LINESPACE_15", u"#LINESPACE_20", u"#PARAGRAPH_SINGLESPACE",
      u"#PARAGRAPH_ALIGN_LEFT", u"#PARAGRAPH_ALIGN_RIGHT", u"#PARAGRAPH_ALIGN_CENTER", u"#PARAGRAPH_ALIGN_FULL",
      u"#PARAGRAPH_CLEARTABSTOPS", u"#REMOVE_STYLE_FROM_TEXT", u"#MAKE_PLAIN_TEXT",
      u"#REMOVE_FORECOLOR_FROM_TEXT", u"#REMOVE_BACKCOLOR_FROM_TEXT", u"#REMOVE_HYPERLINKING_FROM_TEXT",
      u"#URL_MAKECLICKABLE",
      u"#NORMALIZE_DATE_SHORTFORM", u"#NORMALIZE_DATE_MEDIUMFORM", u"#NORMALIZE_DATE_LONGFORM",
      u"#NORMALIZE_DATE_FULLFORM", u"#DATEFORMAT_US", u"#DATEFORMAT_UK", u"#DATEFORMAT_YEARFIRST", u"#DATENOW",
      u"#ENCRYPT_WITH_ROT13", u"#STRING_TO_HEX", u"#HEX_TO_STRING", u"#REPLACE_AT_SIGN", u"#NOTIFY_STATS", u"#NOTIFY_STATS_REMOVE", u"#FIX_JAMMED_WORDS", u"#LABEL:Markdown Cleaners", u"#MARKDOWN_TEXT", u"#MARKDOWN_TEXT_APPEND",
      u"#MARKDOWN_TEXT_PREVIEW", u"#MIXED_MARKDOWN", u"#HTML_TO_MARKDOWN_TEXT", u"#LABEL:HTML Cleaners", u"#EXTRACT_TEXT_FROM_HTML",
      u"#HTML_TEXT_TO_RTF",
      u"#HTML_ENTITY_TO_TEXT", u"#TEXT_TO_NAMED_HTML_ENTITY", u"#TEXT_TO_NAMED_HTML_ENTITY_ALT",
      u"#TEXT_TO_NUMERIC_HTML_ENTITY", u"#ALL_TEXT_TO_NUMERIC_HTML_ENTITIES", u"#HTML_CREATE_OL",
      u"#HTML_CREATE_UL", u"#HTML_SMARTEN_QUOTES", u"#HTML_TAG_BOLD", u"#HTML_TAG_ITALIC", u"#HTML_TAG_STRONG",
      u"#HTML_TAG_EMPHASIZED", u"#HTML_TAG_UNDERLINE", u"#HTML_TAG_PREFORMATTED", u"#HTML_TAG_BREAK",
      u"#HTML_TAG_HORIZONTAL_RULE", u"#HTML_TAG_DIV", u"#HTML_TAG_PARAGRAPH", u"#HTML_TAG_SPAN",
      u"#HTML_TAG_BLOCKQUOTE", u"#HTML_TAG_CITE", u"#HTML_TAG_H1", u"#HTML_TAG_H2", u"#HTML_TAG_H3",
      u"#HTML_TAG_H4", u"#HTML_TAG_H5", u"#HTML_TAG_H6", u"#HTML_TAG_UL", u"#HTML_TAG_OL", u"#HTML_TAG_LI",
      u"#HTML_TAG_TABLE", u"#HTML_TAG_TABLEROW", u"#HTML_TAG_TABLECELL", u"#HTML_TAG_LINK",
      u"#LABEL:Property List Cleaners", u"#PLIST_TAG_ARRAY", u"#PLIST_TAG_DICTIONARY", u"#PLIST_TAG_KEY",
      u"#PLIST_TAG_STRING", u"#PLIST_TAG_INTEGER", u"#PLIST_TAG_FLOAT", u"#PLIST_TAG_TRUE", u"#PLIST_TAG_FALSE", u"#PLIST_TO_OBJC",
      u"#LABEL:BBCode Cleaners", u"#BBCODE_TAG_BOLD", u"#BBCODE_TAG_ITALIC", u"#BBCODE_TAG_UNDERLINE",
      u"#BBCODE_TAG_STRIKETHROUGH", u"#BBCODE_TAG_CENTERTEXT", u"#BBCODE_TAG_QUOTE", u"#BBCODE_TAG_IMAGE",
      u"#BBCODE_TAG_CODE", u"#BBCODE_TAG_UL", u"#BBCODE_TAG_OL", u"#BBCODE_TAG_LI", u"#BBCODE_TAG_TABLE",
      u"#BBCODE_TAG_TABLEROW", u"#BBCODE_TAG_TABLEHEADERCELL", u"#BBCODE_TAG_TABLECELL",
      u"#BBCODE_TAG_YOUTUBE", u"#BBCODE_TAG_GOOGLEVIDEO", u"#LABEL:Deprecated",
      u"#CONVERT_TO_UPPERCASE", u"#CONVERT_TO_LOWERCASE"};
  // Comparing whole vectors catches a missing, extra or moved row alike; the count below then
  // checks that the table holds as many entries as the order has tokens.
  EXPECT_EQ(table_->order(), expected);
  // 188 with the beta row.
  EXPECT_EQ(table_->count(), 187u);
}

// Shows that the setting is read at building time: a table built after the change has one more
// row, 188 against 187, while the engine's table stays as it was.
TEST_F(BuiltinEngine, TheBetaSettingAddsTheMixedScriptRowWhenTheTableIsBuilt) {
  platform::UserDefaults::standard()->set(u"DevelopShowBetaActions", Value(true));
  const BaseCleaners beta;
  EXPECT_EQ(table_->cleaner(u"#MIXED_APPLESCRIPT"), nullptr);  // built before the change
  EXPECT_EQ(beta.count(), 188u);
  const std::vector<String>& order = beta.order();
  const auto row = std::find(order.begin(), order.end(), u"#MIXED_APPLESCRIPT");
  // Stops the test if the row is missing, since the next lines dereference the iterator and its
  // neighbours.
  ASSERT_NE(row, order.end());
  EXPECT_EQ(*(row - 1), u"#URL_EXTRACT_BY_APPENDING");
  EXPECT_EQ(*(row + 1), u"#REMOVE_EXTRA_SPACES_ORIG");

  const CleanerPtr mixed = beta.cleaner(u"#MIXED_APPLESCRIPT");
  ASSERT_NE(mixed, nullptr);
  // The action is run directly because the engine's own table was built without this row. Both tag
  // lines vanish together with their line breaks, so the script line and the line after it end up
  // adjacent.
  AttributedString text(u"<applescript>\nbeep\n</applescript>\nafter");
  mixed->action()->performAction(text);
  EXPECT_EQ(text.string(), u"beep\nafter");
}

// The text must come back untouched, because these rows act on the notification centre instead.
TEST_F(BuiltinEngine, StatisticsRowsNotifyAndRemoveWithoutChangingTheText) {
  auto center = std::make_shared<platform::InMemoryUserNotificationCenter>();
  platform::UserNotificationCenter::setDefaultUserNotificationCenter(center);
  EXPECT_EQ(clean(u"#NOTIFY_STATS", u"one two\nthree"), u"one two\nthree");
  // The counting goes on after the clean has returned, so the delivered list may be read only
  // after this wait. The entry is fetched from the engine's own table, so this is the action the
  // clean has just started.
  std::dynamic_pointer_cast<QVStatsAction>(table_->cleaner(u"#NOTIFY_STATS")->action())
      ->waitUntilCountsAreFinished();
  ASSERT_EQ(center->deliveredNotifications().size(), 1u);
  // For "one two", a line break and "three" the characters are 7 + 1 + 5 = 13. Without the space
  // and the line break 11 remain, the number in brackets.
  EXPECT_EQ(center->deliveredNotifications()[0].informativeText,
            u"Paragraphs: 2   Words: 3   Characters: 13 ( 11 )   ");

  EXPECT_EQ(clean(u"#NOTIFY_STATS_REMOVE", u"a b"), u"a b");
  EXPECT_TRUE(center->deliveredNotifications().empty());
  // The default centre outlives the test, so it is taken out again and later tests do not post
  // into this one.
  platform::UserNotificationCenter::setDefaultUserNotificationCenter(nullptr);
}

TEST_F(BuiltinEngine, CleansWhileTheWordCountRuns) {
  // The count loads the default string table on its worker when it posts. Until then the main
  // thread keeps cleaning and naming cleaners from the tables, as the library window does. (Cleans
  // that lock inside ICU, such as date rows, would order the two threads and hide the race.)
  auto center = std::make_shared<platform::InMemoryUserNotificationCenter>();
  platform::UserNotificationCenter::setDefaultUserNotificationCenter(center);
  // Drops tables that earlier tests have already loaded; otherwise the worker would find the table
  // ready and the two threads would not meet.
  platform::StringTable::reloadAll();
  auto stats = std::dynamic_pointer_cast<QVStatsAction>(table_->cleaner(u"#NOTIFY_STATS")->action());
  String counted;
  // Large enough to keep the worker counting while the loop below cleans.
  for (int i = 0; i < 20000; ++i) counted += u"one two\n";
  AttributedString text(counted);
  // Run on a local text rather than through clean, so that the text can be compared afterwards and
  // the same action object waited for.
  stats->performAction(text);
  // Ends as soon as the notification arrives. The limit of 5000 rounds keeps a notification that
  // never comes from hanging the test; the size check further down reports it instead.
  for (int round = 0; round < 5000 && center->deliveredNotifications().empty(); ++round) {
    EXPECT_EQ(BaseCleaners::localizedName(u"#NOTHING"), u"Nothing");
    EXPECT_EQ(clean(u"#REMOVE_EXTRA_SPACES", u"a  b"), u"a b");
    EXPECT_EQ(clean(u"#STRAIGHTEN_QUOTES", u"\u201ca\u201d"), u"\"a\"");
  }
  // The loop may also have ended at its limit, so the worker has to be waited for before the text
  // and the notifications are checked.
  stats->waitUntilCountsAreFinished();
  EXPECT_EQ(text.string(), counted);
  ASSERT_EQ(center->deliveredNotifications().size(), 1u);
  Value::Dictionary counts;  // the summary groups digits as the current locale does
  // The line "one two" with its break has 8 characters, 6 of them not blank, and 2 words. Times
  // 20000 that gives 160000, 120000 and 40000, with one paragraph per line.
  counts[u"paragraph"] = Value(int64_t{20000});
  counts[u"word"] = Value(int64_t{40000});
  counts[u"character"] = Value(int64_t{160000});
  counts[u"nospaceschar"] = Value(int64_t{120000});
  // The expected text comes from the counter's own formatter, so digit grouping matches under
  // whatever locale the test runs in.
  EXPECT_EQ(center->deliveredNotifications()[0].informativeText,
            QVWordCounter::stringFromCountDictionary(Value(std::move(counts))));
  platform::UserNotificationCenter::setDefaultUserNotificationCenter(nullptr);
}

// Lookup is case-sensitive for tokens and for names, and a miss gives null rather than a fallback
// entry.
TEST_F(BuiltinEngine, LooksUpByExactTokenOrDisplayName) {
  const CleanerPtr byToken = table_->cleaner(u"#NOTHING");
  ASSERT_NE(byToken, nullptr);
  EXPECT_EQ(byToken->name(), u"Nothing");
  EXPECT_EQ(byToken->description(), u"Leaves the text as it is.");
  // Compares pointers: the name leads to the very entry the token gives, not to an equal copy.
  EXPECT_EQ(table_->cleaner(u"Nothing"), byToken);
  EXPECT_EQ(table_->cleaner(u"#nothing"), nullptr);
  EXPECT_EQ(table_->cleaner(u"nothing"), nullptr);
  // The beta setting was off when this table was built, so its token is as unknown as a misspelt
  // one.
  EXPECT_EQ(table_->cleaner(u"#MIXED_APPLESCRIPT"), nullptr);

  // Deprecated rows stay reachable under their old tokens, so text settings that name them keep
  // working; the description points to the replacement.
  const CleanerPtr deprecated = table_->cleaner(u"#CONVERT_TO_UPPERCASE");
  ASSERT_NE(deprecated, nullptr);
  EXPECT_EQ(deprecated->name(), u"Convert to Uppercase");
  EXPECT_EQ(deprecated->description(), u"Deprecated - Use 'Uppercase' cleaner");
}

// Labels are ordinary rows of the table, so they count towards the 187 items and keep their place
// between the cleaners they head.
TEST_F(BuiltinEngine, ListsTheLibraryWithLabelRows) {
  const Group library = table_->listItems();
  EXPECT_EQ(library.uuid(), u"##Library");
  EXPECT_EQ(library.name(), BaseCleaners::libraryTitle());
  ASSERT_EQ(library.items().size(), 187u);
  EXPECT_EQ(library.items().front().value, u"#SCRUB");
  EXPECT_EQ(library.items().front().name, u"Scrub");
  EXPECT_EQ(library.items().back().value, u"#CONVERT_TO_LOWERCASE");
  std::vector<String> labels;
  for (const GroupItem& item : library.items()) {
    EXPECT_FALSE(item.starred);
    if (item.type != GroupItem::ItemType::label) continue;
    // A listed label carries the bare prefix as its value and its title as its name. The table's
    // own token has both joined, as in "#LABEL:HTML Cleaners", so a label's value cannot be used
    // to look up its row.
    EXPECT_EQ(item.value, u"#LABEL:");
    EXPECT_EQ(item.desc, u"");
    labels.push_back(item.name);
  }
  // The titles must appear in building order, since that decides which rows are shown under which
  // heading.
  EXPECT_EQ(labels, (std::vector<String>{u"Markdown Cleaners", u"HTML Cleaners", u"Property List Cleaners",
                                         u"BBCode Cleaners", u"Deprecated"}));
}

// One clean: a token or display name, the text to clean and the exact result. The pointers refer
// to string literals, so the cases can be copied freely; a text ends at its first null character.
struct CleanCase {
  const char16_t* token;
  const char16_t* text;
  const char16_t* expected;
};

// Runs the rows through the engine, so a case covers lookup, the action and the line-ending step
// together. Rows that depend on the spell checker, notifications or attributes are tested
// elsewhere.
TEST_F(BuiltinEngine, RowsCleanAsTheirPatternsSay) {
  // Several results are easy to misread. A run over the limit shrinks to one character, not to the
  // limit: "#STRIP_GT_2CR" leaves two breaks alone but turns three into one. Replacements work
  // from the left without overlap, so "a....b" becomes an ellipsis followed by the fourth period.
  // MIME escapes become one character apiece, so "=C3=A9" gives two characters, not one accented
  // letter. The line-based sorting, reversing and duplicate rows end their last line with a break
  // even where the input had none. Date rows leave impossible dates such as 99/99/2024 as they
  // stand.
  const std::vector<CleanCase> cases = {
      // The leading space goes only at the very start of the text; later lines keep one.
      {u"#REMOVE_EXTRA_SPACES", u"  a  b \n", u"a b\n"},
      {u"#REMOVE_EXTRA_SPACES", u"x  \n   y\u00a0\u00a0z", u"x\n y z"},
      {u"Remove Extra Spaces", u"a  b", u"a b"},
      {u"#REMOVE_EXTRA_SPACES_ORIG", u" a  \n", u" a\n"},
      // Quoting marks go at the start of every line only; no-break spaces count as spaces.
      {u"#REMOVE_FORWARDING_CHARS", u"> > quoted\n>>\tquoted\na > b", u"quoted\nquoted\na > b"},
      {u"#REMOVE_FORWARDING_CHARS", u">\u00a0x", u"x"},
      {u"#CONVERT_MIME", u"a%20b=3Dc %7e%7E", u"a b=c ~~"},
      {u"#CONVERT_MIME", u"=4 %zz =C3=A9", u"=4 %zz \u00c3\u00a9"},
      {u"#REMOVE_ALL_TABS", u"\ta\tb\t", u"ab"},
      {u"#REMOVE_ALL_SPACES", u" a b \tc", u"ab\tc"},
      {u"#REMOVE_ALL_WHITESPACE", u" a\tb\nc\u00a0", u"abc"},
      // Vertical bars, tab, line feed, form feed and carriage return stay.
      {u"#REMOVE_CONTROL_CHARS", u"a|b\u0001\u0008\u000b\t\n\u000c\r\u000e\u001fc", u"a|b\t\n\u000c\rc"},
      {u"#CONVERT_BULLETS", u"\u2022 a \u25e6 b \u00a5 \u0e28", u"- a - b \u00a5 \u0e28"},
      // Four spaces whatever the column.
      {u"#EXPAND_TABS", u"\ta\tbc\t", u"    a    bc    "},
      {u"#EXPAND_TABS", u"\U0001F600\te\u0301\t\u4e2d", u"\U0001F600    e\u0301    \u4e2d"},
      {u"#1CR_TO_2CR", u"a\nb\n", u"a\n\nb\n\n"},
      {u"#1CR_TO_SPACE", u"a\nb\n", u"a b "},
      {u"#STRIP_GT_1CR", u"a\n\nb\n\n\nc\nd", u"a\nb\nc\nd"},
      {u"#STRIP_GT_2CR", u"a\n\nb\n\n\nc", u"a\n\nb\nc"},
      {u"#STRIP_GT_3CR", u"a\n\n\nb\n\n\n\nc", u"a\n\n\nb\nc"},
      {u"#STRIP_GT_1SPACE", u"a  b   c d", u"a b c d"},
      {u"#STRIP_GT_2SPACE", u"a  b   c", u"a  b c"},
      {u"#STRIP_GT_3SPACE", u"a   b    c", u"a   b c"},
      {u"#STRIP_GT_1TAB", u"a\t\t\tb\tc", u"a\tb\tc"},
      {u"#STRIP_GT_2TAB", u"a\t\tb\t\t\tc", u"a\t\tb\tc"},
      {u"#STRIP_GT_3TAB", u"a\t\t\tb\t\t\t\tc", u"a\t\t\tb\tc"},
      {u"#MULTIPLE_CR_TO_1CR", u"\n\na\n\n\nb\n", u"a\nb\n"},
      {u"#MULTIPLE_CR_TO_2CR", u"\n\na\n\n\n\nb\n\nc", u"a\n\nb\n\nc"},
      {u"#REMOVE_EXTRA_RETURNS", u"\n\na\n\n\n\nb\n\nc", u"a\n\nb\n\nc"},
      {u"#ELLIPSIS_TO_3PERIODS", u"a\u2026b", u"a...b"},
      {u"#EM_DASH_TO_2HYPHENS", u"a\u2014b", u"a--b"},
      {u"#EN_DASH_TO_SPACE_DASH_SPACE", u"a\u2013b", u"a - b"},
      {u"#3PERIODS_TO_ELLIPSIS", u"a....b", u"a\u2026.b"},
      {u"#2HYPHENS_TO_EM_DASH", u"a---b", u"a\u2014-b"},
      {u"#SPACE_DASH_SPACE_TO_EN_DASH", u"a - b", u"a\u2013b"},
      // Spaces only: tabs stay.
      {u"#TRIM_BEGINNING_OF_LINES", u"  a \n \tb", u"a \n\tb"},
      {u"#TRIM_END_OF_LINES", u"  a \t \nb  ", u"  a \t\nb"},
      {u"#TRIM_LINES", u"  a \t \n b  ", u"a \t\nb"},
      {u"#CONVERT_NON_BREAKING_SPACES", u"a\u00a0\u00a0b", u"a  b"},
      {u"#MAKE_PARAGRAPHS", u"one\ntwo\n\nthree", u"one two\n\nthree"},
      {u"#LINE_SORT_ASCENDING", u"b\nA\nc", u"A\nb\nc\n"},
      {u"#LINE_SORT_DESCENDING", u"b\nA\nc", u"c\nb\nA\n"},
      {u"#LINE_REVERSE", u"1\n2\n3", u"3\n2\n1\n"},
      {u"#REMOVE_DUPLICATE_LINES", u"a\nb\na\n\n\nA", u"a\nb\n\n\nA\n"},
      {u"#REMOVE_LINENUMBERS", u"1 abc\n2 def", u"abc\ndef"},
      {u"#REMOVE_LINENUMBERS", u"12\nabc", u"abc"},
      {u"#REMOVE_LINENUMBERS", u"a 1 b", u"a 1 b"},
      {u"#REMOVE_LINENUMBERS", u"1 \U0001F600\n22 e\u0301\n3 \u4e2d", u"\U0001F600\ne\u0301\n\u4e2d"},
      {u"#REPLACE_AT_SIGN", u"a@b.c @", u"a(AT)b.c (AT)"},
      {u"#HTML_CREATE_UL", u"a\nb", u"<ul>\n<li>a</li>\n<li>b</li>\n</ul>\n"},
      {u"#HTML_CREATE_OL", u"a\nb", u"<ol>\n<li>a</li>\n<li>b</li>\n</ol>\n"},
      // Empty lines are empty matches, which replacement skips.
      {u"#HTML_CREATE_UL", u"a\n\nb", u"<ul>\n<li>a</li>\n\n<li>b</li>\n</ul>\n"},
      {u"#NOTHING", u" a \n", u" a \n"},
      {u"#UPPERCASE", u"stra\u00dfe", u"STRASSE"},
      {u"#CONVERT_TO_UPPERCASE", u"abc", u"ABC"},
      {u"#CONVERT_TO_LOWERCASE", u"ABC", u"abc"},
      {u"#LOWERCASE", u"AB", u"ab"},
      {u"#CAPITALIZE_SENTENCES", u"one. two", u"One. Two"},
      {u"#CAPITALIZE_SENTENCES_ALT", u"ONE. TWO", u"One. Two"},
      {u"#TITLE_CASE1", u"smith vs jones\n", u"Smith Vs Jones\n"},
      {u"#CAPITALIZE_WORDS", u"hello wORLD", u"Hello World"},
      {u"#CAPITALIZE_COMMON_TECH_NAMES", u"an IPHONE on github", u"an iPhone on GitHub"},
      {u"#CAPITALIZE_LINES", u"ab\ncd", u"Ab\nCd"},
      {u"#MACOS_NAME_FIX", u"mac os x", u"macOS"},
      {u"#REVERSE_CHARACTERS", u"abc", u"cba"},
      {u"#REVERSE_WORDORDER", u"one two three.", u".three two one"},
      {u"#REVERSE_CHARS_INEACHWORD", u"ab cd", u"ba dc"},
      {u"#STRIP_DIACRITICS", u"Cr\u00e8me", u"Creme"},
      {u"#MAKE_UNICODENAMES", u"a", u"\\N{LATIN SMALL LETTER A}"},
      {u"#CONVERT_TO_ASCII", u"\u00c6\u2019", u"AE'"},
      {u"#NETTEXT", u"A\u2013B\u2022", u"A - B-"},
      {u"Convert to Internet Friendly Text", u"\u2122", u"(TM)"},
      {u"#STRAIGHTEN_QUOTES", u"\u201ca\u201d \u2018b\u2019", u"\"a\" 'b'"},
      {u"#SMARTEN_QUOTES", u"say \"it's\"", u"say \u201cit\u2019s\u201d"},
      {u"#HTML_SMARTEN_QUOTES", u"<a title=\"t\">\"x\"</a>", u"<a title=\"t\">\u201cx\u201d</a>"},
      {u"#REWRAP_TEXT", u"a\nb\n", u"a b\n"},
      {u"#WRAP_AT_50", u"aaaaaaaaaaaaaaaaaaaaaaaaa aaaaaaaaaaaaaaaaaaaaaaaaa aa", u"aaaaaaaaaaaaaaaaaaaaaaaaa aaaaaaaaaaaaaaaaaaaaaaaaa\naa"},
      {u"#QUOTE_TEXT", u"hello\nworld", u" > hello world"},
      {u"#QUOTE_L3", u"a\n\nb\n", u" >>> a\n >>> \n >>> b\n"},
      {u"#QUOTE_BASED_FIRST_LINE", u">> a\n>> b", u" >> a b"},
      {u"#INCREASE_QUOTE_LEVEL", u"> a\n> b", u" > > a\n > > b"},
      {u"#HTML_ENTITY_TO_TEXT", u"&#65;&#x42;&#X43;&nbsp;&eacute;&nosuch;", u"ABC \u00e9&nosuch;"},
      {u"#TEXT_TO_NAMED_HTML_ENTITY", u"\u00e9\u00a0<", u"&eacute;&nbsp;<"},
      {u"#TEXT_TO_NAMED_HTML_ENTITY_ALT", u"<&>", u"&lt;&amp;&gt;"},
      {u"#TEXT_TO_NUMERIC_HTML_ENTITY", u"\u00e9 <a>", u"&#233; <a>"},
      {u"#ALL_TEXT_TO_NUMERIC_HTML_ENTITIES", u"a b\n", u"&#97;&#32;&#98;&#10;"},
      {u"#HTML_TAG_BOLD", u"bold\n", u"<b>bold</b>\n"},
      {u"#HTML_TAG_BREAK", u"x", u"<br/>x"},
      {u"#HTML_TAG_UL", u"<li>a</li>\n", u"<ul>\n<li>a</li>\n</ul>\n"},
      {u"#HTML_TAG_LINK", u"x", u"<a href=\"\">x</a>"},
      {u"#PLIST_TAG_DICTIONARY", u"k", u"<dict>\nk\n</dict>"},
      {u"#PLIST_TAG_TRUE", u"", u"<true/>"},
      {u"#BBCODE_TAG_BOLD", u"b", u"[b]b[/b]"},
      {u"#BBCODE_TAG_TABLE", u"r\n", u"[table]\nr\n[/table]\n"},
      {u"#BBCODE_TAG_GOOGLEVIDEO", u"v", u"[gvideo]v[/gvideo]"},
      {u"#LABEL:HTML Cleaners", u" a \n", u" a \n"},
      {u"#REMOVE_HIASCII", u"na\u00efve caf\u00e9 \U0001F600!", u"nave caf !"},
      {u"#REMOVE_FORWARDED_TEXT", u"> quoted\nplain\n\tindented\n", u"plain\n"},
      // The outermost clean writes the chosen line endings back, whatever the text came with.
      {u"#LINE_ENDING_CRLF", u"a\nb\n", u"a\r\nb\r\n"},
      {u"#LINE_ENDING_CR", u"a\r\nb", u"a\rb"},
      {u"#LINE_ENDING_LF", u"a\rb", u"a\nb"},
      {u"#URL_EXTRACT_BY_REPLACING", u"see www.a.org and http://b.net/x, then www.a.org",
       u"http://www.a.org\nhttp://b.net/x\nhttp://www.a.org\n"},
      {u"#URL_EXTRACT_BY_REPLACING", u"no links", u""},
      {u"#URL_EXTRACT_BY_APPENDING", u"no links", u"no links\n-------\n"},
      {u"#ENCRYPT_WITH_ROT13", u"Hello, World! 42 \u00e9 e\u0301", u"Uryyb, Jbeyq! 42 \u00e9 e\u0301"},
      {u"#STRING_TO_HEX", u"abc", u"616263"},
      {u"#HEX_TO_STRING", u"61 62 63", u"abc"},
      {u"#HEX_TO_STRING", u"xyz", u"xyz"},  // a failed conversion changes nothing
      {u"#MIXED_MARKDOWN", u"a\n<MARKDOWN>\n# T\n</markdown>\nb", u"a\n<h1>T</h1>\n\nb"},
      {u"#PLIST_TO_OBJC", u"()", u"NSArray* myarray = @[\n\n];"},
      {u"#PLIST_TO_OBJC", u"{", u"{"},
      {u"#MARKDOWN_TEXT", u"# T", u"<h1>T</h1>\n"},
      {u"#MARKDOWN_TEXT_APPEND", u"*a*", u"*a*\n\n<p><em>a</em></p>\n"},
      {u"#MARKDOWN_TEXT_PREVIEW", u"# T", u"# T"},
      {u"#HTML_TO_MARKDOWN_TEXT", u"<h2>T</h2>", u"## T\n"},
      {u"#EXTRACT_TEXT_FROM_HTML", u"<style>\np{}\n</style><b>a &amp;  b</b>", u"a & b"},
      {u"#DATEFORMAT_US", u"On 2024-03-07 or 7 March 2024, not 99/99/2024.", u"On 03-07-2024 or 03-07-2024, not 99/99/2024."},
      {u"#DATEFORMAT_UK", u"Mar. 7th, 2024", u"07-03-2024"},
      {u"#HTML_TEXT_TO_RTF", u"<p>a &lt;<b>b</b></p>", u"a <b"},
      {u"#DATEFORMAT_YEARFIRST", u"3/7/24 and 25.12.2023", u"2024-03-07 and 2023-12-25"},
  };
  for (const CleanCase& row : cases) {
    // The token and the input go into the message because all cases share this one line; EXPECT
    // lets the remaining cases run after a failure.
    EXPECT_EQ(clean(row.token, row.text), row.expected) << toUtf8(row.token) << " on " << toUtf8(row.text);
  }
}

// Patterns see one kind of line break, and the text's own kind is written back at the end. A
// Windows line break therefore counts as a single break.
TEST_F(BuiltinEngine, KeepsTheTextsLineEndings) {
  EXPECT_EQ(clean(u"#REMOVE_EXTRA_SPACES", u"a  b \r\nc\r\n"), u"a b\r\nc\r\n");
  // Three breaks in a row shrink to one, which comes out as carriage return plus line feed again.
  // If the two characters were matched separately, a stray one could be left behind.
  EXPECT_EQ(clean(u"#MULTIPLE_CR_TO_1CR", u"a\r\n\r\n\r\nb"), u"a\r\nb");
  // The break that the row adds after the last line must follow the text's style too.
  EXPECT_EQ(clean(u"#LINE_REVERSE", u"1\r\n2"), u"2\r\n1\r\n");
}

// Covers three outcomes: "thecat" splits into two known words, "sat" is already a word, and "dgo"
// has no split into known words and stays as it is.
TEST_F(BuiltinEngine, FixJammedWordsSplitsWithTheSpellChecker) {
  // Uses the small dictionary from the fixtures, so the result does not depend on the dictionaries
  // of the machine. It must be installed before the clean, which asks the shared checker.
  platform::SpellChecker::installShared(
      std::make_shared<platform::SpellChecker>(QV_FIXTURE_DIR "/hunspell", "test"));
  EXPECT_EQ(clean(u"#FIX_JAMMED_WORDS", u"thecat sat dgo\n"), u"the cat sat dgo\n");
  // The shared checker outlives the test, so it is removed for the tests that follow.
  platform::SpellChecker::installShared(nullptr);
}

// This row gives the same result as "#REMOVE_FORWARDING_CHARS": quoting marks and the blanks after
// them go from the start of both lines.
TEST_F(BuiltinEngine, RunRowsFollowTheTokenTheyName) {
  // Has to exist before the clean, or output written during it would be missed.
  platform::Log::Capture log;
  EXPECT_EQ(clean(u"#STRIP_QUOTING_CHARS", u"> a\n>>\tb"), u"a\nb");
  EXPECT_TRUE(log.outLines().empty());
}

// String tables in a folder of the test's own, read afresh.
class ResourceFolder {
 public:
  // mkdtemp writes the final name over the six X characters, so the pattern has to be a modifiable
  // string. The variable is set before the reload, so that tables read from now on come from this
  // folder, which is still empty.
  ResourceFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "qv-resources-XXXXXX").string();
    root_ = mkdtemp(pattern.data());
    setenv("QV_RESOURCE_DIR", root_.c_str(), 1);
    platform::StringTable::reloadAll();
  }
  // Undoes the constructor in order: first the variable, then the reload, so later tests get the
  // usual tables back, and last the folder. The error code overload keeps a failed removal from
  // throwing out of a destructor.
  ~ResourceFolder() {
    unsetenv("QV_RESOURCE_DIR");
    platform::StringTable::reloadAll();
    std::error_code ignored;
    std::filesystem::remove_all(root_, ignored);
  }
  // The stream is a temporary that is closed at the end of its statement, so the file is complete
  // on disk before the tables are reloaded. Holding the stream in a named variable would let the
  // reload run before the text is flushed.
  void write(const std::string& file, const std::string& text) {
    std::ofstream(root_ / file) << text;
    platform::StringTable::reloadAll();
  }

 private:
  // Owned by this object: created in the constructor and deleted with its contents in the
  // destructor.
  std::filesystem::path root_;
};

// A missing translation must leave a row usable: the name falls back to the token, and the
// description to the token with "_DESCRIPTION" appended.
TEST(BaseCleaners, WithoutStringTablesNamesAreTokens) {
  // Declared before the table, so the table is built while the empty folder is in force and is
  // destroyed before the folder is removed.
  ResourceFolder empty;
  const BaseCleaners table;
  const CleanerPtr spaces = table.cleaner(u"#REMOVE_EXTRA_SPACES");
  ASSERT_NE(spaces, nullptr);
  EXPECT_EQ(spaces->name(), u"#REMOVE_EXTRA_SPACES");
  EXPECT_EQ(spaces->description(), u"#REMOVE_EXTRA_SPACES_DESCRIPTION");
  // This deprecated row has a readable name even with no string table to take it from.
  EXPECT_EQ(table.cleaner(u"#CONVERT_TO_LOWERCASE")->name(), u"Convert to Lowercase");
  // A label's title is part of its token, so the token itself changes with the string tables:
  // "Plist Cleaners" here, "Property List Cleaners" when they are present.
  EXPECT_EQ(table.cleaner(u"#LABEL:Plist Cleaners")->name(), u"#LABEL:Plist Cleaners");
  // Each listed token must lead back to its own entry, labels included.
  for (const String& token : table.order()) EXPECT_EQ(table.cleaner(token)->token(), token);
}

// Names need not be unique, so a name lookup needs a rule for ties, while tokens keep reaching
// both entries.
TEST(BaseCleaners, ASharedNameBelongsToTheFirstEntryBuilt) {
  ResourceFolder folder;
  // "Shared" names two entries; the second table answers only where the first has no row.
  folder.write("Tokens.strings", R"("#STRIP_GT_1SPACE" = "Shared"; "#REPLACE_AT_SIGN" = "Shared";)");
  // "Unused" must lose to the name in the first table, while "#NOTHING" has no row there and takes
  // its name from this one.
  folder.write("BBTokens.strings", R"("#STRIP_GT_1SPACE" = "Unused"; "#NOTHING" = "Leave It";)");
  // Built after both files are written, so that it picks up their names.
  const BaseCleaners table;
  // "#STRIP_GT_1SPACE" comes well before "#REPLACE_AT_SIGN" in the building order, so it owns the
  // name.
  EXPECT_EQ(table.cleaner(u"Shared")->token(), u"#STRIP_GT_1SPACE");
  // The later entry still shows the shared name; it merely cannot be found by it.
  EXPECT_EQ(table.cleaner(u"#REPLACE_AT_SIGN")->name(), u"Shared");
  EXPECT_EQ(table.cleaner(u"Leave It")->token(), u"#NOTHING");
}

}  // namespace
}  // namespace qv
