/*
 * Covers the container of a user's cleaners inside MyLibrary: loading, change notices, sorted
 * lists, duplicates and runnable cleaners. The libraries are made with no file location and filled
 * directly. load() returns true only if everything was read whole, yet after a false result the
 * readable cleaners may still be in place. A LibraryChangeCounter listens to one library and shows
 * which calls send a notice.
 */
#include "library/MyCleanersContainer.h"

#include <gtest/gtest.h>

#include "LibraryTestSupport.h"
#include "library/MyLibrary.h"
#include "platform/Log.h"

namespace qv {
namespace {

CleanerRecordPtr cleanerNamed(const String& name) {
  auto cleaner = QV9Cleaner::make();
  cleaner->setName(name);
  return cleaner;
}

TEST(MyCleanersContainer, LoadIgnoresAMalformedDictionaryAndSkipsRefusedEntries) {
  MyLibrary library(std::nullopt);
  auto& cleaners = library.cleaners();
  auto good = cleanerNamed(u"Good");
  // One value that is not a dictionary spoils the whole input, so even the good cleaner beside it
  // is not loaded.
  Value::Dictionary withString{{good->uuid(), Value(good->dictionary())}, {u"X", Value(u"text")}};
  EXPECT_FALSE(cleaners.load(&withString));
  EXPECT_TRUE(cleaners.items().empty());

  auto old = cleanerNamed(u"Old").get()->dictionary();
  // This entry is a dictionary with a version the reader refuses, so it alone is skipped and the
  // good one loads.
  old[u"fileVersion"] = Value(5);
  Value::Dictionary withOld{{good->uuid(), Value(good->dictionary())}, {u"OLD", Value(old)}};
  platform::Log::Capture log;
  EXPECT_FALSE(cleaners.load(&withOld));
  ASSERT_EQ(cleaners.items().size(), 1u);
  EXPECT_EQ(cleaners.cleaner(good->uuid())->name(), u"Good");
}

TEST(MyCleanersContainer, ACleanerWhoseActionsWereDroppedIsNotLoadedWhole) {
  // A root whose stored "children" nest deeper than the atom reader keeps. (A library file cannot
  // carry this much nesting: its property-list reader refuses it first.)
  Value::Dictionary root{{u"identifier", Value(u"runtime.group")}};
  for (int level = 0; level < QVActionAtom::MaxChildDepth + 5; ++level) {
    Value::Array children;
    // The nested value is moved, not copied, so a pass does not duplicate all the levels below it.
    // Root is then assigned anew before it is used again.
    children.emplace_back(std::move(root));
    root = Value::Dictionary{{u"identifier", Value(u"runtime.group")}};
    root.emplace(u"children", Value(std::move(children)));
  }
  // The loop leaves a group outermost, but the stored action list here starts with a
  // cleaner.actions root and closes with endlist.
  root[u"identifier"] = Value(u"cleaner.actions");
  auto deep = cleanerNamed(u"Deep")->dictionary();
  Value::Array actions;
  actions.emplace_back(std::move(root));
  actions.emplace_back(QVActionAtom::make(u"endlist")->dictionary());
  deep[u"actionList"] = Value(std::move(actions));
  auto good = cleanerNamed(u"Good");

  MyLibrary library(std::nullopt);
  auto& cleaners = library.cleaners();
  Value::Dictionary onlyGood{{good->uuid(), Value(good->dictionary())}};
  // The good cleaner alone loads with true, so the false below can only come from the deep one.
  EXPECT_TRUE(cleaners.load(&onlyGood));
  platform::Log::Capture log;
  Value::Dictionary withDeep{{good->uuid(), Value(good->dictionary())}, {u"DEEP", Value(std::move(deep))}};
  // Unlike an entry with a refused version, the cut-down cleaner is kept. The false result is what
  // tells the caller that it is incomplete.
  EXPECT_FALSE(cleaners.load(&withDeep));
  EXPECT_EQ(cleaners.items().size(), 2u);  // what could be read is still there
}

TEST(MyCleanersContainer, RemovalTellsTheDelegateWhenChangesArePending) {
  MyLibrary library(std::nullopt);
  testing::LibraryChangeCounter engine(library);
  auto& cleaners = library.cleaners();
  cleaners.remove({u"NOPE"});
  EXPECT_EQ(engine.calls, 0);
  // Adding an empty list still marks the contents as changed. The same unsuccessful removal then
  // sends a notice, so the notice depends on pending changes and not on whether anything was
  // removed.
  cleaners.add({});
  EXPECT_TRUE(cleaners.contentsChanged());
  EXPECT_EQ(engine.calls, 0);  // add tells no one
  cleaners.remove({u"NOPE"});
  EXPECT_EQ(engine.calls, 1);
}

TEST(MyCleanersContainer, ListsSortUpperCaseFirst) {
  MyLibrary library(std::nullopt);
  library.cleaners().add({cleanerNamed(u"b"), cleanerNamed(u"B"), cleanerNamed(u"a")});
  auto nav = library.cleaners().navItems();
  ASSERT_EQ(nav.size(), 3u);
  // The order is B (U+0042), a (U+0061), b (U+0062).
  EXPECT_EQ(nav[0].name, u"B");
  EXPECT_EQ(nav[1].name, u"a");
  EXPECT_EQ(nav[0].type, EditorNavType::cleaner);
  Group all = library.cleaners().allCleanersGroup();
  EXPECT_EQ(all.uuid(), u"##Custom");
  EXPECT_EQ(all.items()[0].name, u"B");
  EXPECT_EQ(all.items()[2].name, u"b");

  // Names compare composed: a decomposed "e\u0301b" sorts after a composed "\u00e9a".
  MyLibrary accents(std::nullopt);
  accents.cleaners().add({cleanerNamed(u"e\u0301b"), cleanerNamed(u"\u00e9a")});
  EXPECT_EQ(accents.cleaners().navItems()[0].name, u"\u00e9a");
}

TEST(MyCleanersContainer, DuplicateTakesTheNextFreeName) {
  MyLibrary library(std::nullopt);
  testing::LibraryChangeCounter engine(library);
  auto tidy = cleanerNamed(u"Tidy");
  tidy->setRevision(4);
  tidy->setLastModified(Date{1000});
  // "Tidy 2" is taken, so the copy has to move on to "Tidy 3". add sends no notice, which leaves
  // the single one counted below to duplicateItem.
  library.cleaners().add({tidy, cleanerNamed(u"Tidy 2")});
  auto copyUuid = library.duplicateItem(tidy->uuid());
  ASSERT_TRUE(copyUuid);
  auto copy = library.cleaner(*copyUuid);
  EXPECT_EQ(copy->name(), u"Tidy 3");
  EXPECT_NE(copy->uuid(), tidy->uuid());
  // The copy gets a new uuid and name but keeps the revision and date of its source.
  EXPECT_EQ(copy->revision(), 4);
  EXPECT_EQ(copy->lastModified(), Date{1000});
  EXPECT_EQ(engine.calls, 1);
  EXPECT_FALSE(library.duplicateItem(u"NO-SUCH-UUID"));
}

TEST(MyCleanersContainer, EngineCleanerRunsUserCleanersOnly) {
  MyLibrary library(std::nullopt);
  auto tidy = cleanerNamed(u"Tidy");
  tidy->setInfoComment(u"Makes it tidy");
  library.cleaners().store(tidy);
  auto runnable = library.engineCleaner(tidy->uuid());
  ASSERT_TRUE(runnable);
  EXPECT_EQ(runnable->token(), tidy->uuid());
  EXPECT_EQ(runnable->name(), u"Tidy");
  EXPECT_EQ(runnable->description(), u"Makes it tidy");
  EXPECT_TRUE(runnable->action());
  EXPECT_NE(library.engineCleaner(tidy->uuid())->action(), runnable->action());  // a new runner each time
  // A built-in token finds nothing here, as the user library does not fall back on the built-in
  // one.
  EXPECT_FALSE(library.engineCleaner(u"#SCRUB"));
}

}  // namespace
}  // namespace qv
