/*
 * Tests StringTable from parsing text to the shared tables reached by name. Parsing is checked on
 * literals; named and localizedString are checked against the shipped files, under concurrent
 * reloads and with the resource directory missing. Loaded tables are shared by the whole process,
 * so a test that changes where they come from must call reloadAll before and after.
 */
#include "platform/StringTable.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include "platform/Log.h"

#include <atomic>

#include "support/Concurrently.h"

namespace qv::platform {
namespace {

TEST(StringTable, ParsesEntriesCommentsAndEscapes) {
  auto table = StringTable::parse(R"(/* header */
"#UPPERCASE" = "Uppercase";   // trailing comment
"quote" = "say \"hi\"\n\U00E9";
)");
  EXPECT_EQ(table.size(), 2u);
  EXPECT_EQ(table.lookup(u"#UPPERCASE", u""), u"Uppercase");
  EXPECT_EQ(table.lookup(u"quote", u""), u"say \"hi\"\n\u00E9");
  EXPECT_EQ(table.lookup(u"absent", u"fallback"), u"fallback");
}

TEST(StringTable, KeepsEntriesBeforeAMalformedOne) {
  // The entry for "b" lacks its semicolon. Parsing stops there, so "c" is lost although it is well
  // formed itself.
  auto table = StringTable::parse("\"a\" = \"1\";\n\"b\" = \"2\"\n\"c\" = \"3\";");
  EXPECT_TRUE(table.contains(u"a"));
  EXPECT_FALSE(table.contains(u"c"));
  EXPECT_EQ(StringTable::parse("\"unterminated").size(), 0u);
  // A "\U" escape takes exactly four hexadecimal digits, never a sign, a blank or the closing quote.
  for (const char* bad : {R"("k" = "\Uzz99";)", R"("k" = "\U-001";)", R"("k" = "\U 41 ";)", R"("k" = "\U41";)"})
    EXPECT_FALSE(StringTable::parse(bad).contains(u"k")) << bad;
}

TEST(StringTable, EveryTableTheSystemReadsIsShipped) {
  Log::Capture log;
  for (const char* name : {"Localizable", "Tokens", "BBTokens", "NetText", "builtin_groups", "entity", "Errors"}) {
    EXPECT_NE(StringTable::named(name).size(), 0u) << name;
  }
  EXPECT_TRUE(log.systemLines().empty());
}

TEST(StringTable, ShippedTablesNameEveryBuiltinToken) {
  const auto& tokens = StringTable::named("Tokens");
  EXPECT_EQ(tokens.lookup(u"#SCRUB", u""), u"Scrub");
  EXPECT_TRUE(tokens.contains(u"#REMOVE_EXTRA_SPACES_DESCRIPTION"));
  EXPECT_EQ(localizedString(u"Library"), u"Library");
  EXPECT_EQ(localizedString(u"no such key"), u"no such key");
}

TEST(StringTable, ThreadsLoadLookUpAndReloadTablesAtOnce) {
  // Thread 0 keeps forgetting the tables while the others load them again and read from them.
  const char* const names[] = {"Tokens", "BBTokens", "Localizable", "entity", "NetText"};
  // Must equal the number of reading threads, one less than the count given to runConcurrently;
  // with a larger value thread 0 would never leave its loop.
  std::atomic<int> reading{4};
  qv::testing::runConcurrently(5, [&](int thread) {
    if (thread == 0) {
      while (reading > 0) StringTable::reloadAll();
      return;
    }
    for (int round = 0; round < 100; ++round) {
      const StringTable& table = StringTable::named(names[(thread + round) % 5]);
      // These checks must not be ASSERTs: a failing one would return before the decrement below
      // and leave thread 0 spinning.
      EXPECT_EQ(StringTable::named("Tokens").lookup(u"#SCRUB", u""), u"Scrub");
      EXPECT_EQ(localizedString(u"Library"), u"Library");
      EXPECT_GT(table.entries().size(), 0u);  // a table handed out outlives a reload
    }
    --reading;
  });
}

TEST(StringTable, AMissingTableIsLoggedOnceAndAnswersTheFallbacks) {
  setenv("QV_RESOURCE_DIR", "/nonexistent", 1);
  // Forgets tables that earlier tests loaded, so that the next lookup goes to the new directory.
  StringTable::reloadAll();
  Log::Capture log;
  EXPECT_EQ(localizedString(u"Library"), u"Library");
  EXPECT_EQ(localizedString(u"Untitled"), u"Untitled");
  // Two lookups leave one line: the failed load is remembered until the next reload.
  EXPECT_EQ(log.systemLines(), std::vector<std::string>{"Missing string table: /nonexistent/Localizable.strings"});
  unsetenv("QV_RESOURCE_DIR");
  // Also drops the remembered failure, so later tests read the shipped tables again.
  StringTable::reloadAll();
}

}  // namespace
}  // namespace qv::platform
