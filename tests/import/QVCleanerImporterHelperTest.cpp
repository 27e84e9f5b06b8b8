/*
 * Checks how a stored cleaner or group dictionary is brought to the current format and wrapped in
 * an import row. The format tests call static conversions and compare the resulting dictionaries,
 * or load them through QV9Cleaner::makeWithDictionary to show that the result is a usable cleaner.
 * The row tests go through a helper object, whose rows pair the original dictionary with the
 * converted one. Just the last test connects a library, because the existence questions are
 * answered from it.
 */
#include "import/QVCleanerImporterHelper.h"

#include <gtest/gtest.h>

#include "library/MyLibrary.h"
#include "library/QV9Cleaner.h"
#include "platform/Log.h"

namespace qv {
namespace {

// The return type turns the braces into a Dictionary, so nested records can be written at the call
// sites without repeating the type.
Value::Dictionary dict(std::initializer_list<std::pair<const String, Value>> entries) { return entries; }

// Points into the caller's record, so the result lives no longer than that record. An absent key
// gives nullptr and adds nothing.
const Value* entry(const Value::Dictionary& record, StringView key) {
  const auto found = record.find(key);
  return found == record.end() ? nullptr : &found->second;
}

// Version 6 passes as a number or as text, and an unknown or missing version yields an empty
// dictionary. With fileVersion 6 beside version 3, the version is rewritten to 6 and the format-6
// conversion that a 3 would otherwise start is not run. In such records min-required mirrors
// minRequired: "6.0" is copied over, and a lone "9.0" is removed.
TEST(QVCleanerImporterHelper, DispatchesOnTheRecordsVersion) {
  const struct {
    const char* what;
    Value::Dictionary record;
    std::optional<Value::Dictionary> expected;  // none: checked below
  } cases[] = {
      {"current passes unchanged", dict({{u"version", Value(6)}, {u"name", Value(u"N")}}),
       dict({{u"version", Value(6)}, {u"name", Value(u"N")}})},
      {"version as text", dict({{u"version", Value(u"6")}}), dict({{u"version", Value(u"6")}})},
      {"fileVersion 6 makes it current", dict({{u"fileVersion", Value(6)}, {u"version", Value(3)}}),
       dict({{u"fileVersion", Value(6)}, {u"version", Value(6)}})},
      {"min-required follows minRequired",
       dict({{u"fileVersion", Value(6)}, {u"version", Value(6)}, {u"min-required", Value(u"9.0")}}),
       dict({{u"fileVersion", Value(6)}, {u"version", Value(6)}})},
      {"minRequired is copied",
       dict({{u"fileVersion", Value(6)}, {u"version", Value(6)}, {u"minRequired", Value(u"6.0")}}),
       dict({{u"fileVersion", Value(6)},
             {u"version", Value(6)},
             {u"minRequired", Value(u"6.0")},
             {u"min-required", Value(u"6.0")}})},
      {"unknown version", dict({{u"version", Value(7)}}), Value::Dictionary{}},
      {"no version", dict({{u"name", Value(u"N")}}), Value::Dictionary{}},
  };
  for (const auto& [what, record, expected] : cases) {
    // The dereference needs a value in expected, so a new row has to give one; an empty dictionary
    // stands for a refused version.
    EXPECT_EQ(QVCleanerImporterHelper::updateCleanerDictionaryFormat(record), *expected) << what;
  }
}

TEST(QVCleanerImporterHelper, ConvertsFormat8RecordsAndReturnsRefusedOnesAsTheyWere) {
  const Value::Dictionary format8 = dict({{u"version", Value(5)}, {u"uuid", Value(u"U8")}, {u"name", Value(u"Old")}});
  const Value::Dictionary converted = QVCleanerImporterHelper::updateCleanerDictionaryFormat(format8);
  EXPECT_EQ(converted.find(u"version")->second, Value(6));
  EXPECT_EQ(converted.find(u"uuid")->second, Value(u"U8"));
  // Loading the result shows that the conversion produced a whole cleaner record, not just a new
  // version number.
  ASSERT_NE(QV9Cleaner::makeWithDictionary(&converted, false), nullptr);

  // "version" "5" dispatches as 5, but the format-8 reader wants an integer and refuses it.
  const Value::Dictionary textVersion = dict({{u"version", Value(u"5")}, {u"name", Value(u"Old")}});
  platform::Log::Capture log;
  // A known version whose reader fails hands back the input itself, while an unknown version gives
  // an empty dictionary. Callers can therefore receive a record that still has its old version.
  EXPECT_EQ(QVCleanerImporterHelper::updateCleanerDictionaryFormat(textVersion), textVersion);
}

// Versions 1 and 2 are format 5, 3 is format 6 and 4 is format 7. Conversion adds one to the
// stored revision, so 3 becomes 4 and 1 becomes 2. The format-5 rows store none: they get 1 on the
// way to format 6 and therefore also end at 2.
TEST(QVCleanerImporterHelper, BringsFormats5To7ToTheCurrentFormat) {
  // Serves both older layouts: format 6 holds it directly under "subMain", format 7 as an element
  // of the "sub_list" array.
  const Value emptyMain(dict({{u"name", Value(u"main")}, {u"actions", Value(Value::Array{})}}));
  const Value findReplace(dict({{u"identifier", Value(u"com.ostrevan.quorvane.automator.findreplace")},
                                {u"parameters", Value(dict({{u"findString", Value(u"a")}}))}}));
  const struct {
    Value::Dictionary record;
    StringView name;
    StringView uuid;  // empty: a fresh one
    int64_t revision;
  } cases[] = {
      {dict({{u"version", Value(1)}, {u"name", Value(u"Five")}, {u"actions", Value(Value::Array{findReplace})}}),
       u"Five", u"", 2},
      {dict({{u"version", Value(u"2")}, {u"name", Value(u"Five")}}), u"Five", u"", 2},
      {dict({{u"version", Value(3)}, {u"uuid", Value(u"U6")}, {u"name", Value(u"Six")}, {u"revision", Value(3)},
             {u"subMain", emptyMain}}),
       u"Six", u"U6", 4},
      {dict({{u"version", Value(4)}, {u"uuid", Value(u"U7")}, {u"name", Value(u"Seven")}, {u"revision", Value(1)},
             {u"sub_list", Value(Value::Array{emptyMain})}}),
       u"Seven", u"U7", 2},
  };
  platform::Log::Capture quiet;  // the format-7 conversion prints what it was given and made
  for (const auto& [record, name, uuid, revision] : cases) {
    const Value::Dictionary converted = QVCleanerImporterHelper::updateCleanerDictionaryFormat(record);
    // Reading the values back through a loaded cleaner checks what a user of the record would see,
    // whatever keys the format stores them under.
    const CleanerRecordPtr cleaner = QV9Cleaner::makeWithDictionary(&converted, false);
    ASSERT_NE(cleaner, nullptr) << toUtf8(name);
    EXPECT_EQ(cleaner->name(), name);
    if (uuid.empty()) {
      // A fresh uuid differs on each run, so its length is checked instead: 32 hex digits and 4
      // hyphens make 36.
      EXPECT_EQ(cleaner->uuid().size(), 36u);
    } else {
      EXPECT_EQ(cleaner->uuid(), uuid);
    }
    EXPECT_EQ(cleaner->revision(), revision) << toUtf8(name);
  }
}

TEST(QVCleanerImporterHelper, RenamesAGroupsUidToUuid) {
  // With both keys present the value under "uid" wins, so "A" replaces "B" and the old key
  // disappears. Without "uid" the record stays as it is.
  EXPECT_EQ(QVCleanerImporterHelper::updateGroupDictionary(dict({{u"uid", Value(u"A")}, {u"uuid", Value(u"B")}})),
            dict({{u"uuid", Value(u"A")}}));
  EXPECT_EQ(QVCleanerImporterHelper::updateGroupDictionary(dict({{u"uuid", Value(u"B")}})),
            dict({{u"uuid", Value(u"B")}}));
}

TEST(QVCleanerImporterHelper, TakesARowsIdentityFromTheConvertedRecord) {
  // No library is connected: building rows works without one.
  const QVCleanerImporterHelper helper;
  // A group that carries its uuid under "uid": the row and the record agree on it.
  const ImportItemPtr group = helper.importRecordForGroup(dict({{u"uid", Value(u"G1")}, {u"name", Value(u"G")}}));
  EXPECT_EQ(group->dataType, FileItemDataType::group);
  EXPECT_EQ(group->uuid, u"G1");
  EXPECT_EQ(group->name, u"G");
  EXPECT_EQ(*entry(*group->convertedDict, u"uuid"), Value(u"G1"));
  // The original dictionary keeps its "uid" key, so the row still shows what the file held.
  EXPECT_EQ(*group->originalDict, dict({{u"uid", Value(u"G1")}, {u"name", Value(u"G")}}));

  // No uuid (every generation-6 group) or an empty one: a fresh uuid, in the record too.
  for (const Value::Dictionary& record : {dict({{u"name", Value(u"G")}}), dict({{u"uuid", Value(u"")}})}) {
    const ImportItemPtr fresh = helper.importRecordForGroup(record);
    EXPECT_EQ(fresh->uuid.size(), 36u);
    // The uuid has to be made once and stored in both places. Two separate ones would leave the
    // row naming a group that its record does not.
    EXPECT_EQ(*entry(*fresh->convertedDict, u"uuid"), Value(fresh->uuid));
  }
  EXPECT_EQ(helper.importRecordForGroup(dict({{u"uuid", Value(u"G")}}))->name, u"Untitled Group");

  // A cleaner of an unknown version keeps an empty converted record, named from the file.
  const ImportItemPtr unknown = helper.importRecordForCleaner(dict({{u"uuid", Value(u"C")}, {u"version", Value(9)}}));
  EXPECT_EQ(unknown->dataType, FileItemDataType::cleaner);
  // The converted record is empty here, so this uuid can come from the original dictionary alone.
  EXPECT_EQ(unknown->uuid, u"C");
  EXPECT_EQ(unknown->name, u"Untitled Item");
  EXPECT_TRUE(unknown->convertedDict->empty());
}

TEST(QVCleanerImporterHelper, AsksTheConnectedLibraryWhetherAUuidExists) {
  auto library = std::make_shared<MyLibrary>(std::nullopt);
  const CleanerRecordPtr cleaner = QV9Cleaner::make();
  library->add({cleaner}, {std::make_shared<MyGroup>(u"G", u"G1")});

  QVCleanerImporterHelper helper;
  // Without a library the answer is no, even for a uuid that some library holds.
  EXPECT_FALSE(helper.cleanerExists(cleaner->uuid()));
  helper.connectLibrary(library);
  // Cleaners and groups share one question.
  EXPECT_TRUE(helper.cleanerExists(cleaner->uuid()));
  EXPECT_TRUE(helper.cleanerExists(u"G1"));
  EXPECT_TRUE(helper.groupExists(cleaner->uuid()));
  EXPECT_FALSE(helper.groupExists(u"other"));
  // The flag is filled in when the row is made, from the library as it is at that moment.
  EXPECT_TRUE(helper.importRecordForCleaner(cleaner->dictionary())->exists);
  library.reset();
  // This same uuid was found above. The helper does not keep the library alive, and once the last
  // owner lets go the answer falls back to no.
  EXPECT_FALSE(helper.cleanerExists(u"G1"));
}

}  // namespace
}  // namespace qv
