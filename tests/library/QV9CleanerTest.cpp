/*
 * Exercises how a cleaner is built from a dictionary or from serialized data, written back out,
 * copied and announced. Loading first judges the version entries and refuses the whole form if
 * they don't fit; once past that, missing or mistyped entries fall back to defaults instead of
 * failing the load. Log captures and a notification observer record the side effects that return
 * values don't show.
 */
#include "library/QV9Cleaner.h"

#include <gtest/gtest.h>

#include <cmath>

#include "platform/Log.h"
#include "platform/NotificationCenter.h"

namespace qv {
namespace {

// An absent argument leaves its key out of the form altogether, which differs from storing a zero.
// The "min-required" text is what the second log line of a refusal repeats.
Value::Dictionary versioned(std::optional<Value> fileVersion, std::optional<Value> version) {
  Value::Dictionary form{{u"uuid", Value(u"U-1")}, {u"name", Value(u"Tidy")},
                         {u"min-required", Value(u"9.0")}};
  if (fileVersion) form[u"fileVersion"] = *fileVersion;
  if (version) form[u"version"] = *version;
  return form;
}

// A nonzero number in "fileVersion" outranks "version": 5 beside 6 is refused although 6 alone is
// accepted, while 0 beside 6 falls through to "version" and passes. The logged number is taken
// from "version", so the first case expects 6 in the message, and file version 7 alone expects 0.
TEST(QV9Cleaner, ANonZeroFileVersionDecidesTheVersion) {
  struct Case {
    const char* what;
    std::optional<Value> fileVersion, version;
    bool accepted;
    const char* firstLine;
  } cases[] = {
      {"file version 5 beside version 6", Value(5), Value(6), false,
       "Encountered a dictionary with file version 6 is unknown"},
      {"version 6 alone", std::nullopt, Value(6), true, nullptr},
      {"file version 0 and version 6", Value(0), Value(6), true, nullptr},
      {"file version 7 alone", Value(7), std::nullopt, false,
       "Encountered a dictionary with file version 0 is unknown"},
      {"file version as text", Value(u"6"), Value(6), true, nullptr},
      {"nothing", std::nullopt, std::nullopt, false,
       "Encountered a dictionary with file version 0 is unknown"},
  };
  for (const auto& c : cases) {
    platform::Log::Capture log;
    auto form = versioned(c.fileVersion, c.version);
    auto cleaner = QV9Cleaner::makeWithDictionary(&form, false);
    EXPECT_EQ(cleaner != nullptr, c.accepted) << c.what;
    if (c.firstLine) {
      // The size is asserted first because the next two checks index into the lines.
      ASSERT_EQ(log.systemLines().size(), 2u) << c.what;
      EXPECT_EQ(log.systemLines()[0], c.firstLine);
      EXPECT_EQ(log.systemLines()[1], "Marked as requiring: 9.0");
    }
  }
  // A refused dictionary leaves an existing cleaner untouched.
  auto cleaner = QV9Cleaner::make();
  const String before = cleaner->uuid();
  platform::Log::Capture log;
  // The refused form carries the uuid "U-1", so a load that copied entries before judging the
  // version would show up as a changed uuid.
  EXPECT_FALSE(cleaner->setWithDictionary(versioned(Value(5), std::nullopt)));
  EXPECT_EQ(cleaner->uuid(), before);
}

TEST(QV9Cleaner, MissingAndMistypedValuesTakeDefaults) {
  // Version 6 gets the form accepted, so what follows tests the defaults alone. Text is not
  // converted to a number: revision "12" ends up as 0, not 12.
  Value::Dictionary form{{u"version", Value(6)}, {u"uuid", Value(u"")}, {u"name", Value(3)},
                         {u"revision", Value(u"12")}, {u"lastModified", Value(u"yesterday")}};
  auto cleaner = QV9Cleaner::makeWithDictionary(&form, false);
  ASSERT_TRUE(cleaner);
  // An empty uuid counts as missing and is replaced by a generated one; 36 is the length of the
  // usual text form, 32 hex digits and 4 hyphens.
  EXPECT_EQ(cleaner->uuid().size(), 36u);
  EXPECT_EQ(cleaner->name(), u"Error - Untitled");
  EXPECT_EQ(cleaner->revision(), 0);
  // The default date comes from the clock during the load, so the check allows a minute of
  // difference instead of asking for equality.
  EXPECT_LT(std::fabs(cleaner->lastModified().secondsSince2001 - currentDate().secondsSince2001), 60);
  EXPECT_EQ(cleaner->info().author, userFullName());
  EXPECT_EQ(cleaner->coreAction()->identifier(), u"cleaner.actions");
  EXPECT_FALSE(cleaner->coreAction()->hasChildren());

  // A properties dictionary without "author" gives an empty author; one with a number is ignored.
  form[u"properties"] = Value(Value::Dictionary{{u"comment", Value(u"c")}});
  EXPECT_EQ(QV9Cleaner::makeWithDictionary(&form, false)->info(), (QVCleanerInfo{u"", u"c", u""}));
  form[u"properties"] = Value(Value::Dictionary{{u"comment", Value(1)}});
  EXPECT_EQ(QV9Cleaner::makeWithDictionary(&form, false)->info().author, userFullName());

  // An action list that yields no tree gives an empty root.
  form[u"actionList"] = Value(Value::Array{Value(QVActionAtom::make(u"text.uppercase")->dictionary())});
  platform::Log::Capture log;
  auto fromBadList = QV9Cleaner::makeWithDictionary(&form, false);
  EXPECT_EQ(fromBadList->coreAction()->identifier(), u"cleaner.actions");
  EXPECT_FALSE(fromBadList->coreAction()->hasChildren());
}

TEST(QV9Cleaner, DictionaryAndDataFormsRoundTrip) {
  auto cleaner = QV9Cleaner::make();
  cleaner->setName(u"Tidy");
  cleaner->setRevision(7);
  cleaner->setLastModified(Date{123456.5});
  cleaner->setInfo({u"Ann", u"Tidies", u"1.2"});
  // The value 3 differs from the 6 that is written and read back, which shows that saving uses the
  // current file version and not the one the cleaner was given.
  cleaner->setFormatVersion(3);
  auto group = QVActionAtom::make(u"runtime.group");
  group->addChild(QVActionAtom::make(u"text.uppercase", {{u"flag", Value(true)}}));
  cleaner->coreAction()->addChild(group);

  const auto form = cleaner->dictionary();
  EXPECT_EQ(form.at(u"fileVersion"), Value(6));
  EXPECT_EQ(form.at(u"datatype"), Value(u"cleaner"));
  // Both routes must restore the same state, so one set of checks runs over the dictionary form
  // and the data form.
  for (const auto& back : {QV9Cleaner::makeWithDictionary(&form, false), QV9Cleaner::makeWithData(cleaner->data())}) {
    ASSERT_TRUE(back);
    EXPECT_EQ(back->uuid(), cleaner->uuid());
    EXPECT_EQ(back->name(), u"Tidy");
    EXPECT_EQ(back->revision(), 7);
    EXPECT_EQ(back->lastModified(), Date{123456.5});
    EXPECT_EQ(back->info(), cleaner->info());
    EXPECT_EQ(back->formatVersion(), 6);
    EXPECT_EQ(*back->coreAction(), *cleaner->coreAction());
    EXPECT_TRUE(back->coreAction()->showChildren());
  }
  EXPECT_FALSE(QV9Cleaner::makeWithData("not a property list"));
  EXPECT_FALSE(QV9Cleaner::makeWithDictionary(nullptr, false));
  // Passing true gives the loaded cleaner a fresh uuid in place of the one stored in the form.
  EXPECT_NE(QV9Cleaner::makeWithDictionary(&form, true)->uuid(), cleaner->uuid());
}

TEST(QV9Cleaner, DuplicatesAreDeepCopiesWithANewUuid) {
  auto cleaner = QV9Cleaner::make();
  cleaner->coreAction()->addChild(QVActionAtom::make(u"text.uppercase"));
  auto copy = cleaner->duplicateWithNewUUID();
  ASSERT_TRUE(copy);
  EXPECT_NE(copy->uuid(), cleaner->uuid());
  EXPECT_EQ(*copy->coreAction(), *cleaner->coreAction());
  // The line above compares the trees by value, this one compares the pointers: equal content in
  // separate objects. Disabling a child of the copy then shows that the children aren't shared
  // either.
  EXPECT_NE(copy->coreAction(), cleaner->coreAction());
  copy->coreAction()->children()[0]->setEnabled(false);
  EXPECT_TRUE(cleaner->coreAction()->children()[0]->enabled());
}

TEST(QV9Cleaner, PostsItsStructureChangeForStructureAndNameChangesOnly) {
  // The callback holds a reference to this counter, so it is declared before the observation and
  // outlives it.
  int posted = 0;
  const platform::NotificationCenter::Observation observation =
      platform::NotificationCenter::defaultCenter().addObserver(
          String(QVCleanerStructureChangedNotification), [&](const platform::Notification& notice) {
            EXPECT_EQ(notice.object, nullptr);
            EXPECT_TRUE(notice.userInfo.empty());
            ++posted;
          });
  CleanerRecordPtr cleaner = QV9Cleaner::make();
  cleaner->structureChanged();
  cleaner->observeValueForKeyPath(u"name");
  cleaner->observeValueForKeyPath(u"revision");
  // The direct call and the change of "name" post one notice each; the change of "revision" posts
  // none.
  EXPECT_EQ(posted, 2);
}

TEST(QV9Cleaner, UuidOfADictionaryAndThePlaceholder) {
  // A uuid that isn't text yields an empty string, with no generated replacement as in a full
  // load.
  EXPECT_EQ(QV9Cleaner::uuidFromDictionary({{u"uuid", Value(5)}}), u"");
  EXPECT_EQ(QV9Cleaner::uuidFromDictionary({{u"uuid", Value(u"X")}}), u"X");
  auto placeholder = QV9Cleaner::placeHolder();
  EXPECT_EQ(placeholder->uuid(), u"#placeholder");
  EXPECT_EQ(placeholder->name(), u"Placeholder");
  EXPECT_TRUE(placeholder->isPlaceholder());
}

}  // namespace
}  // namespace qv
