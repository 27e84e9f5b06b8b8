// Import runs: the replace-or-skip rule, the one hand-over to the library, and the names that
// groups take from the cleaners of the same run.
#include <gtest/gtest.h>

#include <cstdlib>

#include "import/QVCleanerImporter.h"
#include "library/GroupItem.h"
#include "library/MyLibrary.h"
#include "platform/FileIO.h"
#include "platform/Log.h"
#include "platform/PropertyList.h"

namespace qv {
namespace {

// Gives the same answer to every question and keeps the alerts in the order they were asked, so a
// test can check how often, about what and in which words the importer asked.
class RecordingPrompt final : public ImportReplacePrompt {
 public:
  explicit RecordingPrompt(bool answer) : answer_(answer) {}
  bool shouldReplace(const ImportReplaceAlert& alert) override {
    alerts.push_back(alert);
    return answer_;
  }
  std::vector<ImportReplaceAlert> alerts;

 private:
  bool answer_;
};

// Built through a real cleaner, so the record is in the current format and carries whatever keys
// the cleaner itself writes.
Value::Dictionary cleanerRecord(const String& uuid, const String& name) {
  const CleanerRecordPtr cleaner = QV9Cleaner::make();
  cleaner->setUuid(uuid);
  cleaner->setName(name);
  return cleaner->dictionary();
}

// The tokens become the group's "list" in the given order. A token can be the uuid of a cleaner,
// which is how a group finds its name later.
Value::Dictionary groupRecord(const String& uuid, const String& name, std::initializer_list<StringView> tokens) {
  Value::Array list;
  for (StringView token : tokens) list.emplace_back(token);
  return {{u"uuid", Value(uuid)}, {u"name", Value(name)}, {u"list", Value(std::move(list))}};
}

// Each test starts with a library that holds cleaner "U" and group "G-HELD", the two uuids that
// count as already existing.
class QVCleanerImporterRunTest : public testing::Test {
 protected:
  // The members below are initialized before this body runs, so the library and the held record
  // are ready to use.
  QVCleanerImporterRunTest() {
    library->add({QV9Cleaner::makeWithDictionary(&held, false)}, {std::make_shared<MyGroup>(u"Held group", u"G-HELD")});
  }

  // Uses the importer's own helper, which is connected to the library, so the row's exists flag
  // reflects what is held when the row is made.
  ImportItemPtr cleanerRow(const String& uuid, const String& name) {
    return importer.helper().importRecordForCleaner(cleanerRecord(uuid, name));
  }
  ImportItemPtr groupRow(const String& uuid, const String& name, std::initializer_list<StringView> tokens) {
    return importer.helper().importRecordForGroup(groupRecord(uuid, name, tokens));
  }

  // Declaration order matters from here: members are initialized top to bottom, and the importer
  // takes the library declared before it.
  const Value::Dictionary held = cleanerRecord(u"U", u"Held");
  std::shared_ptr<MyLibrary> library = std::make_shared<MyLibrary>(std::nullopt);
  QVCleanerImporter importer{library};
};

// In the first run "U" is held and refused, while "N" is new and goes in without a question. A
// refusal skips one item and does not end the run.
TEST_F(QVCleanerImporterRunTest, AsksOnceBeforeReplacingAndSkipsOnlyTheItemAskedAbout) {
  const std::vector<ImportItemPtr> rows{cleanerRow(u"U", u"Incoming"), cleanerRow(u"N", u"New")};
  RecordingPrompt skip(false);
  importer.importItems(rows, false, &skip);
  ASSERT_EQ(skip.alerts.size(), 1u);
  EXPECT_EQ(skip.alerts[0],
            (ImportReplaceAlert{u"Replace Existing Custom Cleaner",
                                u"Incoming appears to already exist. Do you want to replace the existing cleaner?",
                                u"Replace Cleaner", u"Skip"}));
  EXPECT_EQ(library->cleaner(u"U")->name(), u"Held");
  ASSERT_NE(library->cleaner(u"N"), nullptr);

  RecordingPrompt replace(true);
  // The same rows are used again, though "N" was not held when its row was made. The second
  // question about it shows that the library is asked during the run.
  importer.importItems(rows, false, &replace);
  EXPECT_EQ(replace.alerts.size(), 2u);  // "N" is held now too
  EXPECT_EQ(library->cleaner(u"U")->name(), u"Incoming");
}

TEST_F(QVCleanerImporterRunTest, ReplacesWithoutPromptsWhenTheRunSaysSo) {
  RecordingPrompt prompt(false);
  // The prompt would answer Skip, so the new names below also show that its answer had no part in
  // the run.
  importer.importItems({cleanerRow(u"U", u"Incoming"), groupRow(u"G-HELD", u"New group", {u"#A"})}, true, &prompt);
  EXPECT_TRUE(prompt.alerts.empty());
  EXPECT_EQ(library->cleaner(u"U")->name(), u"Incoming");
  EXPECT_EQ(library->group(u"G-HELD")->name(), u"New group");
}

TEST_F(QVCleanerImporterRunTest, OneQuestionServesCleanersAndGroupsAndIsAskedOfTheLibraryAsItIsNow) {
  // A cleaner with a held group's uuid, and a group with a held cleaner's uuid.
  const ImportItemPtr cleaner = cleanerRow(u"G-HELD", u"C");
  const ImportItemPtr group = groupRow(u"U", u"G", {});
  EXPECT_TRUE(cleaner->exists);
  cleaner->exists = false;  // what was worked out on reading does not decide
  RecordingPrompt prompt(false);
  importer.importItems({cleaner, group}, false, &prompt);
  ASSERT_EQ(prompt.alerts.size(), 2u);
  // The wording follows the incoming row, not the held item: a cleaner that clashes with a held
  // group still asks about a cleaner.
  EXPECT_EQ(prompt.alerts[0].messageText, u"Replace Existing Custom Cleaner");
  EXPECT_EQ(prompt.alerts[1],
            (ImportReplaceAlert{u"Replace Existing Custom Group",
                                u"G appears to already exist. Do you want to replace the existing group?",
                                u"Replace Group", u"Skip"}));
  // Without a prompt, the answer is Skip.
  importer.importItems({cleaner}, false, nullptr);
  // This lookup finds cleaners alone, so the held group with the same uuid does not show up, and
  // null means that the row was skipped.
  EXPECT_EQ(library->cleaner(u"G-HELD"), nullptr);
}

TEST_F(QVCleanerImporterRunTest, CollectsOnlyConvertibleRecordsAndHandsThemOverAtTheEnd) {
  auto fresh = std::make_shared<MyLibrary>(std::nullopt);
  QVCleanerImporter run(fresh);
  // Grouping rows carry no record, and a cleaner of an unknown version converts to nothing.
  const ImportItemPtr unknown = run.helper().importRecordForCleaner({{u"uuid", Value(u"X")}, {u"version", Value(9)}});
  platform::Log::Capture log;  // the cleaner reader's lines about the empty record
  run.importItems({ImportItem::makeContainer(u"Cleaners"), unknown}, false, nullptr);
  EXPECT_EQ(fresh->cleaner(u"X"), nullptr);
  EXPECT_TRUE(run.importedCleaners().empty());
  EXPECT_TRUE(run.importedGroups().empty());

  // Collected items stay with the importer until finishImport.
  importer.startImport();
  importer.importCleanerWithRecord(*cleanerRow(u"N", u"New"), false, nullptr);
  EXPECT_EQ(importer.importedCleaners().size(), 1u);
  EXPECT_EQ(library->cleaner(u"N"), nullptr);
  importer.finishImport();
  EXPECT_NE(library->cleaner(u"N"), nullptr);
  EXPECT_TRUE(importer.importedCleaners().empty());
}

// The group comes first in the list, yet it gets the name of a cleaner listed after it, so names
// are settled once the rows are collected. The second "C-NEW" raises no question and is not
// skipped, since the first has not reached the library yet. "#OTHER" matches no cleaner of the run
// and serves as its own name.
TEST_F(QVCleanerImporterRunTest, GroupsTakeTheNamesOfCleanersImportedInTheSameRun) {
  // Two cleaners share a uuid: both are collected, and the later one's name and record win.
  importer.importItems({groupRow(u"G-NEW", u"Group", {u"C-NEW", u"#OTHER"}), cleanerRow(u"C-NEW", u"First"),
                        cleanerRow(u"C-NEW", u"Fresh")},
                       false, nullptr);
  EXPECT_EQ(library->cleaner(u"C-NEW")->name(), u"Fresh");
  ASSERT_NE(library->group(u"G-NEW"), nullptr);
  EXPECT_EQ(library->group(u"G-NEW")->items(),
            (std::vector<GroupItem>{makeTokenItem(u"C-NEW", u"Fresh", {}), makeTokenItem(u"#OTHER", u"#OTHER", {})}));
}

TEST_F(QVCleanerImporterRunTest, ImportsAWholeFileWithoutAsking) {
  // The extension selects the generation-9 library reader, which accepts the contents just with
  // the integer version 2 written below.
  const std::filesystem::path file = std::filesystem::path(std::getenv("XDG_CACHE_HOME")) / "all.quorvane9library";
  const Value::Dictionary contents{
      {u"version", Value(2)},
      {u"cleaners", Value(Value::Array{Value(cleanerRecord(u"U", u"Replaced")), Value(cleanerRecord(u"N", u"New"))})},
      {u"groups", Value(Value::Array{Value(groupRecord(u"G", u"Group", {u"N"}))})},
  };
  // The writer returns an error, so false means that the file was written.
  ASSERT_FALSE(platform::writeFileAtomically(file, platform::writeBinaryPropertyList(Value(contents))));
  importer.autoImportFrom(file);
  // "U" was held as "Held": the file replaces it although no prompt was supplied.
  EXPECT_EQ(library->cleaner(u"U")->name(), u"Replaced");
  EXPECT_EQ(library->group(u"G")->items(), std::vector<GroupItem>{makeTokenItem(u"N", u"New", {})});
}

}  // namespace
}  // namespace qv
