#include "library/BaseCleaners.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>

#include "engine/AppContext.h"
#include "engine/CleanEntry.h"
#include "library/BaseLibrary.h"
#include "library/MyLibrary.h"
#include "platform/Log.h"
#include "platform/StringTable.h"
#include "platform/UserDefaults.h"

namespace qv {
namespace {

// The built-in table behind a started engine, with a user library that has no file and settings
// kept in memory.
class BuiltinEngine : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::UserDefaults::setStandard(platform::UserDefaults::inMemory());
    table_ = std::make_shared<BaseCleaners>();
    scope_ = std::make_unique<AppContext::ScopedEngine>(std::make_shared<QuorvaneEngine>(
        std::make_shared<MyLibrary>(std::nullopt), std::make_shared<BaseLibrary>(table_)));
    AppContext::engine().start();
  }
  void TearDown() override { scope_.reset(); }

  static String clean(const String& token, const String& text) { return applyCleaner(text, token); }

  std::shared_ptr<BaseCleaners> table_;
  std::unique_ptr<AppContext::ScopedEngine> scope_;
};

TEST_F(BuiltinEngine, BuildsTheRowsThatExistInTheirOrder) {
  // Every row whose actions exist so far, in the building order, with the five labels.
  const std::vector<String> expected = {
      u"#SCRUB", u"#MYSCRUB", u"#REMOVE_EXTRA_SPACES", u"#REMOVE_FORWARDING_CHARS", u"#CONVERT_MIME",
      u"#REMOVE_ALL_TABS", u"#REMOVE_ALL_SPACES",
      u"#REMOVE_ALL_WHITESPACE", u"#REMOVE_CONTROL_CHARS", u"#REMOVE_EXTRA_RETURNS", u"#CONVERT_BULLETS",
      u"#EXPAND_TABS", u"#1CR_TO_2CR", u"#1CR_TO_SPACE", u"#STRIP_GT_1CR", u"#STRIP_GT_1SPACE",
      u"#STRIP_GT_1TAB", u"#STRIP_GT_2CR", u"#STRIP_GT_2SPACE", u"#STRIP_GT_2TAB", u"#STRIP_GT_3CR",
      u"#STRIP_GT_3SPACE", u"#STRIP_GT_3TAB", u"#STRIP_QUOTING_CHARS", u"#MULTIPLE_CR_TO_1CR",
      u"#MULTIPLE_CR_TO_2CR", u"#ELLIPSIS_TO_3PERIODS", u"#EM_DASH_TO_2HYPHENS",
      u"#EN_DASH_TO_SPACE_DASH_SPACE", u"#3PERIODS_TO_ELLIPSIS", u"#2HYPHENS_TO_EM_DASH",
      u"#SPACE_DASH_SPACE_TO_EN_DASH", u"#TRIM_BEGINNING_OF_LINES", u"#TRIM_END_OF_LINES", u"#TRIM_LINES",
      u"#CONVERT_NON_BREAKING_SPACES", u"#REMOVE_EXTRA_SPACES_ORIG", u"#NOTHING", u"#LINE_SORT_ASCENDING",
      u"#LINE_SORT_DESCENDING", u"#LINE_REVERSE", u"#LINE_RANDOMIZE", u"#REMOVE_DUPLICATE_LINES",
      u"#REMOVE_LINENUMBERS",
      u"#REPLACE_AT_SIGN", u"#LABEL:Markdown Cleaners", u"#LABEL:HTML Cleaners", u"#HTML_CREATE_OL",
      u"#HTML_CREATE_UL", u"#LABEL:Property List Cleaners", u"#LABEL:BBCode Cleaners", u"#LABEL:Deprecated",
      u"#CONVERT_TO_UPPERCASE", u"#CONVERT_TO_LOWERCASE"};
  EXPECT_EQ(table_->order(), expected);
  // Grows to 187 (188 with the beta row) as the remaining actions arrive.
  EXPECT_EQ(table_->count(), 54u);
}

TEST_F(BuiltinEngine, LooksUpByExactTokenOrDisplayName) {
  const CleanerPtr byToken = table_->cleaner(u"#NOTHING");
  ASSERT_NE(byToken, nullptr);
  EXPECT_EQ(byToken->name(), u"Nothing");
  EXPECT_EQ(byToken->description(), u"Leaves the text as it is.");
  EXPECT_EQ(table_->cleaner(u"Nothing"), byToken);
  EXPECT_EQ(table_->cleaner(u"#nothing"), nullptr);
  EXPECT_EQ(table_->cleaner(u"nothing"), nullptr);
  EXPECT_EQ(table_->cleaner(u"#MIXED_APPLESCRIPT"), nullptr);

  const CleanerPtr deprecated = table_->cleaner(u"#CONVERT_TO_UPPERCASE");
  ASSERT_NE(deprecated, nullptr);
  EXPECT_EQ(deprecated->name(), u"Convert to Uppercase");
  EXPECT_EQ(deprecated->description(), u"Deprecated - Use 'Uppercase' cleaner");
}

TEST_F(BuiltinEngine, ListsTheLibraryWithLabelRows) {
  const Group library = table_->listItems();
  EXPECT_EQ(library.uuid(), u"##Library");
  EXPECT_EQ(library.name(), BaseCleaners::libraryTitle());
  ASSERT_EQ(library.items().size(), 54u);
  EXPECT_EQ(library.items().front().value, u"#SCRUB");
  EXPECT_EQ(library.items().front().name, u"Scrub");
  EXPECT_EQ(library.items().back().value, u"#CONVERT_TO_LOWERCASE");
  std::vector<String> labels;
  for (const GroupItem& item : library.items()) {
    EXPECT_FALSE(item.starred);
    if (item.type != GroupItem::ItemType::label) continue;
    EXPECT_EQ(item.value, u"#LABEL:");
    EXPECT_EQ(item.desc, u"");
    labels.push_back(item.name);
  }
  EXPECT_EQ(labels, (std::vector<String>{u"Markdown Cleaners", u"HTML Cleaners", u"Property List Cleaners",
                                         u"BBCode Cleaners", u"Deprecated"}));
}

struct CleanCase {
  const char16_t* token;
  const char16_t* text;
  const char16_t* expected;
};

TEST_F(BuiltinEngine, RowsCleanAsTheirPatternsSay) {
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
      {u"#LINE_SORT_ASCENDING", u"b\nA\nc", u"A\nb\nc\n"},
      {u"#LINE_SORT_DESCENDING", u"b\nA\nc", u"c\nb\nA\n"},
      {u"#LINE_REVERSE", u"1\n2\n3", u"3\n2\n1\n"},
      {u"#REMOVE_DUPLICATE_LINES", u"a\nb\na\n\n\nA", u"a\nb\n\n\nA\n"},
      {u"#REMOVE_LINENUMBERS", u"1 abc\n2 def", u"abc\ndef"},
      {u"#REMOVE_LINENUMBERS", u"12\nabc", u"abc"},
      {u"#REMOVE_LINENUMBERS", u"a 1 b", u"a 1 b"},
      {u"#REPLACE_AT_SIGN", u"a@b.c @", u"a(AT)b.c (AT)"},
      {u"#HTML_CREATE_UL", u"a\nb", u"<ul>\n<li>a</li>\n<li>b</li>\n</ul>\n"},
      {u"#HTML_CREATE_OL", u"a\nb", u"<ol>\n<li>a</li>\n<li>b</li>\n</ol>\n"},
      // Empty lines are empty matches, which replacement skips.
      {u"#HTML_CREATE_UL", u"a\n\nb", u"<ul>\n<li>a</li>\n\n<li>b</li>\n</ul>\n"},
      {u"#NOTHING", u" a \n", u" a \n"},
      {u"#LABEL:HTML Cleaners", u" a \n", u" a \n"},
  };
  for (const CleanCase& row : cases) {
    EXPECT_EQ(clean(row.token, row.text), row.expected) << toUtf8(row.token) << " on " << toUtf8(row.text);
  }
}

TEST_F(BuiltinEngine, KeepsTheTextsLineEndings) {
  EXPECT_EQ(clean(u"#REMOVE_EXTRA_SPACES", u"a  b \r\nc\r\n"), u"a b\r\nc\r\n");
  EXPECT_EQ(clean(u"#MULTIPLE_CR_TO_1CR", u"a\r\n\r\n\r\nb"), u"a\r\nb");
  EXPECT_EQ(clean(u"#LINE_REVERSE", u"1\r\n2"), u"2\r\n1\r\n");
}

TEST_F(BuiltinEngine, RunRowsFollowTheTokenTheyName) {
  platform::Log::Capture log;
  EXPECT_EQ(clean(u"#STRIP_QUOTING_CHARS", u"> a\n>>\tb"), u"a\nb");
  EXPECT_TRUE(log.outLines().empty());
}

// String tables in a folder of the test's own, read afresh.
class ResourceFolder {
 public:
  ResourceFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "qv-resources-XXXXXX").string();
    root_ = mkdtemp(pattern.data());
    setenv("QV_RESOURCE_DIR", root_.c_str(), 1);
    platform::StringTable::reloadAll();
  }
  ~ResourceFolder() {
    unsetenv("QV_RESOURCE_DIR");
    platform::StringTable::reloadAll();
    std::error_code ignored;
    std::filesystem::remove_all(root_, ignored);
  }
  void write(const std::string& file, const std::string& text) {
    std::ofstream(root_ / file) << text;
    platform::StringTable::reloadAll();
  }

 private:
  std::filesystem::path root_;
};

TEST(BaseCleaners, WithoutStringTablesNamesAreTokens) {
  ResourceFolder empty;
  const BaseCleaners table;
  const CleanerPtr spaces = table.cleaner(u"#REMOVE_EXTRA_SPACES");
  ASSERT_NE(spaces, nullptr);
  EXPECT_EQ(spaces->name(), u"#REMOVE_EXTRA_SPACES");
  EXPECT_EQ(spaces->description(), u"#REMOVE_EXTRA_SPACES_DESCRIPTION");
  EXPECT_EQ(table.cleaner(u"#CONVERT_TO_LOWERCASE")->name(), u"Convert to Lowercase");
  EXPECT_EQ(table.cleaner(u"#LABEL:Plist Cleaners")->name(), u"#LABEL:Plist Cleaners");
  for (const String& token : table.order()) EXPECT_EQ(table.cleaner(token)->token(), token);
}

TEST(BaseCleaners, ASharedNameBelongsToTheFirstEntryBuilt) {
  ResourceFolder folder;
  // "Shared" names two entries; the second table answers only where the first has no row.
  folder.write("Tokens.strings", R"("#STRIP_GT_1SPACE" = "Shared"; "#REPLACE_AT_SIGN" = "Shared";)");
  folder.write("BBTokens.strings", R"("#STRIP_GT_1SPACE" = "Unused"; "#NOTHING" = "Leave It";)");
  const BaseCleaners table;
  EXPECT_EQ(table.cleaner(u"Shared")->token(), u"#STRIP_GT_1SPACE");
  EXPECT_EQ(table.cleaner(u"#REPLACE_AT_SIGN")->name(), u"Shared");
  EXPECT_EQ(table.cleaner(u"Leave It")->token(), u"#NOTHING");
}

}  // namespace
}  // namespace qv
