/*
 * Drives an export coordinator from chosen rows to the bytes on disk and checks both ends.
 * exportInfos turns rows into named dictionaries looked up in the library, and exportItems asks a
 * destination for a path and writes there. Its second argument sends everything into one library
 * file; without it, a single item goes to a save panel and several go to a folder panel. The fake
 * destination answers within the call, so a test can look at the files as soon as exportItems
 * returns. The path to answer with has to be set before each export, because it stays in place for
 * the next one.
 */
#include "library/MyLibraryExportCoordinator.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "LibraryTestSupport.h"
#include "library/GroupItem.h"
#include "library/MyLibrary.h"
#include "platform/FileIO.h"
#include "platform/Log.h"
#include "platform/PropertyList.h"

namespace qv {
namespace {

namespace fs = std::filesystem;

// Answers every panel with one path (or none, for Cancel) and remembers what it was asked.
class FakeDestination : public ExportDestination {
 public:
  // Shared by both kinds of panel and kept between calls, so a test that exports twice to
  // different places has to change it in between.
  std::optional<fs::path> answer;
  std::vector<SavePanelRequest> savePanels;
  std::vector<FolderPanelRequest> folderPanels;

  void chooseFile(const SavePanelRequest& request, Completion done) override {
    savePanels.push_back(request);
    // Runs before chooseFile returns. The tests rely on this: they read the written file on the
    // line after exportItems, with no waiting.
    done(answer);
  }
  void chooseFolder(const FolderPanelRequest& request, Completion done) override {
    folderPanels.push_back(request);
    done(answer);
  }
};

// Holds two cleaners, "Tidy" and "Web Clean", and two groups, one with a token item and one with a
// label, in a library that has no file of its own. Exports land under a temporary home, in its
// root or in the "out" folder.
class MyLibraryExportCoordinatorTest : public ::testing::Test {
 protected:
  MyLibraryExportCoordinatorTest() {
    library.add({cleanerNamed(u"Tidy"), cleanerNamed(u"Web Clean")},
                {std::make_shared<MyGroup>(u"G1", u"G-1", std::vector{makeTokenItem(u"#UPPERCASE", u"Up", u"")}),
                 std::make_shared<MyGroup>(u"G2", u"G-2", std::vector{makeLabelItem(u"Heading")})});
    // The coordinator is given a bare pointer, so the destination must outlive it. Declaring it
    // before the coordinator ensures that, since members are destroyed in reverse order.
    coordinator.setDestination(&destination);
    fs::create_directories(folder());
  }

  // The uuid is derived from the name, "Tidy" giving "C-Tidy", which lets cleanerRow name a
  // cleaner without looking it up. Two cleaners with one name therefore share a uuid unless a test
  // sets another.
  CleanerRecordPtr cleanerNamed(const String& name) {
    auto cleaner = QV9Cleaner::make();
    cleaner->setName(name);
    cleaner->setUuid(u"C-" + name);
    return cleaner;
  }
  static EditorNavItem cleanerRow(const String& name) { return {EditorNavType::cleaner, name, u"C-" + name}; }
  // The row's title is the uuid and not the group's name, so an export info called "G1" shows that
  // the name was taken from the library and not from the row.
  static EditorNavItem groupRow(const String& uuid) { return {EditorNavType::groups, uuid, uuid}; }

  fs::path folder() const { return home.root() / "out"; }
  // Sorted because a directory iterator gives no fixed order. The order is by character code, so
  // expected lists must put a space before "-", "-" before ".", and "." before ":".
  std::vector<std::string> folderListing() const {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder())) names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
  }
  // A missing file and unreadable bytes both give a default Value, so callers check isDictionary
  // before they reach inside.
  static Value readBack(const fs::path& file) {
    auto bytes = platform::readFile(file);
    if (!bytes) return Value();
    auto read = platform::readPropertyList(*bytes);
    return read ? read.value() : Value();
  }
  // Anything that is not an array gives an empty list, the same result as an empty array. A test
  // that cares about the difference has to check isArray itself. Entries must be dictionaries,
  // because the pointer is used unchecked.
  static std::vector<String> uuidsIn(const Value& array) {
    std::vector<String> uuids;
    if (array.array())
      for (const Value& entry : *array.array()) uuids.push_back(entry.dictionary()->at(u"uuid").stringOr());
    return uuids;
  }

  // Declaration order matters here: the coordinator takes the library's address when it is built,
  // so the library comes first.
  testing::TemporaryDataHome home;
  MyLibrary library{std::nullopt};
  FakeDestination destination;
  MyLibraryExportCoordinator coordinator{&library};
};

TEST_F(MyLibraryExportCoordinatorTest, ExportInfosKeepTheRowOrderAndDropRowsThatNameNothing) {
  // Five rows go in and three come out. "Gone" matches no cleaner, and the library row is dropped
  // although it carries the uuid of "Tidy", so the row's type decides and not the uuid alone.
  const auto infos = coordinator.exportInfos({groupRow(u"G-1"),
                                              cleanerRow(u"Gone"),
                                              cleanerRow(u"Tidy"),
                                              {EditorNavType::library, u"Library", u"C-Tidy"},
                                              groupRow(u"G-2")});
  ASSERT_EQ(infos.size(), 3u);
  EXPECT_EQ(infos[0].name, u"G1");
  EXPECT_EQ(infos[0].type, ExportInfo::DataType::group);
  EXPECT_EQ(Value(infos[0].dictionary), Value(library.group(u"G-1")->groupExportDictionary(true)));
  EXPECT_TRUE(infos[0].dictionary.contains(u"richlist"));
  EXPECT_EQ(infos[1].name, u"Tidy");
  EXPECT_EQ(infos[1].type, ExportInfo::DataType::cleaner);
  EXPECT_EQ(Value(infos[1].dictionary), Value(library.cleaner(u"C-Tidy")->dictionary()));
  EXPECT_EQ(infos[2].name, u"G2");
  // Without a library no row can be resolved, and the result is empty rather than a crash.
  EXPECT_TRUE(MyLibraryExportCoordinator(nullptr).exportInfos({cleanerRow(u"Tidy")}).empty());
}

TEST_F(MyLibraryExportCoordinatorTest, ALibraryExportHoldsTheCleanersThenTheGroupsInTheirOrder) {
  // The rows mix both kinds. Each kind keeps its own relative order: G-2, Web Clean, G-1, Tidy
  // becomes cleaners Web Clean, Tidy and groups G-2, G-1.
  struct Case {
    std::vector<EditorNavItem> rows;
    std::vector<String> cleaners;
    std::vector<String> groups;
  };
  const Case cases[] = {
      {{groupRow(u"G-2"), cleanerRow(u"Web Clean"), groupRow(u"G-1"), cleanerRow(u"Tidy")},
       {u"C-Web Clean", u"C-Tidy"},
       {u"G-2", u"G-1"}},
      {{cleanerRow(u"Tidy")}, {u"C-Tidy"}, {}},
      {{}, {}, {}},
  };
  // All cases write to this one path, so each export also has to replace the file left by the case
  // before it.
  const fs::path file = home.root() / "lib.quorvane9library";
  destination.answer = file;
  for (const Case& c : cases) {
    // With the library flag set, even an empty item list opens the panel and writes a file, which
    // is why three panels are counted below.
    coordinator.exportItems(coordinator.exportInfos(c.rows), true);
    const Value top = readBack(file);
    ASSERT_TRUE(top.isDictionary());
    // The exact size catches an additional key, which the lookups below would not notice.
    EXPECT_EQ(top.dictionary()->size(), 4u);
    EXPECT_EQ(top.dictionary()->at(u"version"), Value(2));
    EXPECT_EQ(top.dictionary()->at(u"min-required"), Value(u"9.0"));
    EXPECT_EQ(uuidsIn(top.dictionary()->at(u"cleaners")), c.cleaners);
    EXPECT_EQ(uuidsIn(top.dictionary()->at(u"groups")), c.groups);
  }
  const Value top = readBack(file);  // the last case: empty arrays, not missing keys
  EXPECT_TRUE(top.dictionary()->at(u"cleaners").isArray());
  EXPECT_TRUE(top.dictionary()->at(u"groups").isArray());
  ASSERT_EQ(destination.savePanels.size(), 3u);
  EXPECT_EQ(destination.savePanels[0].message, u"Save library to export.");
  EXPECT_EQ(destination.savePanels[0].suggestedName, u"Untitled");
  EXPECT_EQ(destination.savePanels[0].allowedType, u"com.ostrevan.quorvane.qv9library");
}

TEST_F(MyLibraryExportCoordinatorTest, ExportedFilesReadBackAsTheItems) {
  const fs::path file = home.root() / "lib.quorvane9library";
  destination.answer = file;
  // G-2 is the group with the label item, the kind whose text a plain token list could lose.
  coordinator.exportItems(coordinator.exportInfos({cleanerRow(u"Tidy"), groupRow(u"G-2")}), true);
  const Value top = readBack(file);
  const Value& cleaner = top.dictionary()->at(u"cleaners").array()->front();
  auto back = QV9Cleaner::makeWithDictionary(cleaner.dictionary(), false);
  ASSERT_TRUE(back);
  EXPECT_EQ(back->name(), u"Tidy");
  const Value& group = top.dictionary()->at(u"groups").array()->front();
  auto groupBack = groupFromDictionary(&group);
  ASSERT_TRUE(groupBack);
  EXPECT_EQ(*groupBack, *library.group(u"G-2"));  // the label keeps its text: the rich list is there

  // With the flag off and one item, the save panel is used and the answer is the file itself, not
  // a folder.
  destination.answer = folder() / "single.quorvane9cleaner";
  coordinator.exportItems(coordinator.exportInfos({cleanerRow(u"Web Clean")}), false);
  auto single = QV9Cleaner::makeWithData(*platform::readFile(*destination.answer));
  ASSERT_TRUE(single);
  EXPECT_EQ(single->uuid(), u"C-Web Clean");
}

// Another platform's reader (Python's plistlib) reads both files as the same dictionaries.
TEST_F(MyLibraryExportCoordinatorTest, AStandardReaderReadsTheExportedFiles) {
  // Also skips when python3 runs but cannot import plistlib.
  if (std::system("python3 -c 'import plistlib' >/dev/null 2>&1") != 0) GTEST_SKIP() << "no python3";
  destination.answer = folder() / "lib.quorvane9library";
  coordinator.exportItems(coordinator.exportInfos({groupRow(u"G-1"), cleanerRow(u"Tidy")}), true);
  destination.answer = folder() / "one.quorvane9cleaner";
  coordinator.exportItems(coordinator.exportInfos({cleanerRow(u"Web Clean")}), false);
  // The script is passed inside double quotes on a shell command line, so it may use single quotes
  // only and must stay free of "$", backquotes and double quotes.
  const std::string script =
      "import plistlib, sys\n"
      "lib = plistlib.load(open(sys.argv[1], 'rb'))\n"
      "one = plistlib.load(open(sys.argv[2], 'rb'))\n"
      "print(sorted(lib), lib['version'], lib['min-required'],\n"
      "      [c['uuid'] for c in lib['cleaners']], [g['uuid'] for g in lib['groups']],\n"
      "      lib['groups'][0]['richlist'][0]['value'], one['name'], one['datatype'])\n";
  // The library path is built again here because the answer has since moved on to the single
  // cleaner's file. Sending stderr to the pipe puts a Python traceback into the compared text, so
  // a failure explains itself.
  const std::string command = "python3 -c \"" + script + "\" '" + (folder() / "lib.quorvane9library").string() +
                              "' '" + destination.answer->string() + "' 2>&1";
  std::string output;
  if (FILE* pipe = popen(command.c_str(), "r")) {
    char buffer[256];
    while (fgets(buffer, sizeof buffer, pipe)) output += buffer;
    pclose(pipe);
  }
  EXPECT_EQ(output,
            "['cleaners', 'groups', 'min-required', 'version'] 2 9.0 ['C-Tidy'] ['G-1'] #UPPERCASE Web Clean "
            "cleaner\n");
}

TEST_F(MyLibraryExportCoordinatorTest, AFolderExportWritesOneFilePerCleanerDirectlyInsideTheFolder) {
  struct Case {
    std::vector<String> cleanerNames;
    std::vector<std::string> files;
  };
  // "/" and the dots of "." and ".." turn into "-", an empty name becomes "Untitled", and ":"
  // stays. In the last case four cleaners give three files: the two "a/b" share one, "a-b"
  // competes with them for "a-b" so that one side gets " 2", and "a:b" has its own.
  const Case cases[] = {
      {{u"Tidy"}, {"Tidy.quorvane9cleaner"}},
      {{u"a/b", u"../x"}, {"---x.quorvane9cleaner", "a-b.quorvane9cleaner"}},
      {{u".", u".."}, {"--.quorvane9cleaner", "-.quorvane9cleaner"}},
      {{u"", u"Tidy", u"Tidy"}, {"Tidy.quorvane9cleaner", "Untitled.quorvane9cleaner"}},
      // Different names that reduce to one file name keep a file each, the same name replaces.
      {{u"a/b", u"a-b", u"a/b", u"a:b"}, {"a-b 2.quorvane9cleaner", "a-b.quorvane9cleaner", "a:b.quorvane9cleaner"}},
  };
  destination.answer = folder();
  for (const Case& c : cases) {
    // Files of the previous case would otherwise show up in this case's listing.
    fs::remove_all(folder());
    fs::create_directories(folder());
    // The group also raises the item count to two, so the case with a single cleaner still takes
    // the folder panel instead of the save panel.
    std::vector<ExportInfo> items{{u"G1", ExportInfo::DataType::group, {}}};  // groups have no file
    for (const String& name : c.cleanerNames) {
      auto cleaner = cleanerNamed(name);
      items.push_back({name, ExportInfo::DataType::cleaner, cleaner->dictionary()});
    }
    coordinator.exportItems(items, false);
    EXPECT_EQ(folderListing(), c.files) << toUtf8(c.cleanerNames.front());
    // Names such as ".." must not have replaced or left the folder, and the next line shows that
    // "a/b" made no subfolder.
    EXPECT_TRUE(fs::is_directory(folder()));
    for (const auto& entry : fs::directory_iterator(folder())) EXPECT_TRUE(fs::is_regular_file(entry.path()));
  }
  // The later of two cleaners named alike is the file's content.
  fs::remove_all(folder());
  fs::create_directories(folder());
  auto first = cleanerNamed(u"Tidy");
  auto second = cleanerNamed(u"Tidy");
  // Both cleaners would have the uuid "C-Tidy" otherwise, and the file could not tell which one
  // was written last.
  second->setUuid(u"SECOND");
  coordinator.exportItems({{u"Tidy", ExportInfo::DataType::cleaner, first->dictionary()},
                           {u"Tidy", ExportInfo::DataType::cleaner, second->dictionary()}},
                          false);
  EXPECT_EQ(QV9Cleaner::makeWithData(*platform::readFile(folder() / "Tidy.quorvane9cleaner"))->uuid(), u"SECOND");

  ASSERT_FALSE(destination.folderPanels.empty());
  EXPECT_EQ(destination.folderPanels[0].message, u"Select destination folder for exported cleaners.");
  EXPECT_EQ(destination.folderPanels[0].prompt, u"Select");
  EXPECT_EQ(destination.folderPanels[0].title, u"Select Folder:");
}

TEST_F(MyLibraryExportCoordinatorTest, AFailedWriteIsPrintedAndTheOtherCleanersAreStillWritten) {
  fs::create_directories(folder() / "Tidy.quorvane9cleaner");  // a folder where the file would go
  destination.answer = folder();
  // Lines add up over the whole test: one after the folder export, three after the two further
  // failures.
  platform::Log::Capture log;
  coordinator.exportItems(coordinator.exportInfos({cleanerRow(u"Tidy"), cleanerRow(u"Web Clean")}), false);
  ASSERT_EQ(log.outLines().size(), 1u);
  // The wording is matched exactly up to the error's own text, which is left open because it comes
  // from the system.
  EXPECT_TRUE(log.outLines()[0].starts_with("Failed to write out :file://" +
                                            (folder() / "Tidy.quorvane9cleaner").string() + " becomes of error: "))
      << log.outLines()[0];
  EXPECT_TRUE(fs::is_regular_file(folder() / "Web Clean.quorvane9cleaner"));

  // The parent folder does not exist and the export does not create it, so both the library and
  // the single write fail with their own message.
  destination.answer = folder() / "missing" / "lib.quorvane9library";
  coordinator.exportItems({}, true);
  destination.answer = folder() / "missing" / "one.quorvane9cleaner";
  coordinator.exportItems(coordinator.exportInfos({cleanerRow(u"Tidy")}), false);
  ASSERT_EQ(log.outLines().size(), 3u);
  EXPECT_TRUE(log.outLines()[1].starts_with("Failed to save cleaner library: "));
  EXPECT_TRUE(log.outLines()[2].starts_with("Failed to save single cleaner: "));
}

TEST_F(MyLibraryExportCoordinatorTest, WritesNothingForALoneGroupACancelledPanelOrNoWindow) {
  // The path lies inside the listed folder, so a file written by mistake would be found by the
  // last check.
  destination.answer = folder() / "G1.quorvane9cleaner";
  coordinator.exportItems(coordinator.exportInfos({groupRow(u"G-1")}), false);
  ASSERT_EQ(destination.savePanels.size(), 1u);  // the panel opens with the group's name
  EXPECT_EQ(destination.savePanels[0].suggestedName, u"G1");
  EXPECT_EQ(destination.savePanels[0].message, u"Save cleaner to export.");
  EXPECT_EQ(destination.savePanels[0].allowedType, u"com.ostrevan.quorvane.qv9cleaner");

  destination.answer.reset();  // Cancel
  coordinator.exportItems(coordinator.exportInfos({cleanerRow(u"Tidy")}), false);
  coordinator.exportItems(coordinator.exportInfos({cleanerRow(u"Tidy"), cleanerRow(u"Web Clean")}), false);
  coordinator.exportItems(coordinator.exportInfos({cleanerRow(u"Tidy")}), true);
  // One save panel for the group, then after Cancel a save panel, a folder panel and a library
  // save panel: four in all. The same total below shows that the last two exports opened none.
  EXPECT_EQ(destination.savePanels.size() + destination.folderPanels.size(), 4u);

  destination.answer = folder();
  coordinator.exportItems({}, false);  // no item and no library choice: no panel at all
  coordinator.setDestination(nullptr);
  coordinator.exportItems(coordinator.exportInfos({cleanerRow(u"Tidy"), cleanerRow(u"Web Clean")}), false);
  EXPECT_EQ(destination.savePanels.size() + destination.folderPanels.size(), 4u);
  EXPECT_TRUE(folderListing().empty());
}

TEST(ImportFileUTI, RawValuesNameTheirCasesBothWays) {
  EXPECT_EQ(rawValue(ImportFileUTI::v6cleaner), u"com.ostrevan.quorvane.???");
  EXPECT_EQ(rawValue(ImportFileUTI::v9cleaner), u"com.ostrevan.quorvane.qv9cleaner");
  // Relies on the cases being numbered from 0 without gaps and on v9cleaner being the last. A case
  // added after it is not covered until this bound changes.
  for (int index = 0; index <= static_cast<int>(ImportFileUTI::v9cleaner); ++index) {
    const auto type = static_cast<ImportFileUTI>(index);
    EXPECT_EQ(importFileUTI(rawValue(type)), type);
  }
  // The lookup is case-sensitive, and an unknown value gives no case at all.
  EXPECT_FALSE(importFileUTI(u"com.ostrevan.quorvane.QV9CLEANER"));
}

}  // namespace
}  // namespace qv
