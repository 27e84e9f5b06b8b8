/*
 * Exercises a library from edits in memory to its file and back: unique names, change notices,
 * saving, loading, backups and files that cannot be fully read. The usual path is update, then
 * save, then a second library object that loads the same path, so the result is taken from disk
 * and not from memory. A load that loses something copies nothing by itself; the next save first
 * keeps the old file in the Backups folder and then replaces it. Saves go through a temporary file
 * beside the library and a lock, and the later tests interrupt, block and damage these steps.
 * Python's plistlib serves as an independent reader and writer of the format.
 */
#include "library/MyLibrary.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <random>
#include <thread>

#include "LibraryTestSupport.h"
#include "library/LibraryBackup.h"
#include "platform/FileIO.h"
#include "platform/FileLock.h"
#include "platform/Log.h"
#include "platform/PropertyList.h"
#include "platform/Zip.h"

namespace qv {
namespace {

namespace fs = std::filesystem;

// Gives each test a fresh temporary home with one library path in it. The libraries themselves are
// built in the tests, often several on the same path.
class MyLibraryTest : public ::testing::Test {
 protected:
  fs::path libraryFile() const { return home.root() / "lib.quorvane9Lib"; }
  void writeFile(const Value& top) const {
    // writeFileAtomically returns an error that is false on success. A failed ASSERT leaves only
    // this helper; the calling test goes on.
    ASSERT_FALSE(platform::writeFileAtomically(libraryFile(), platform::writeBinaryPropertyList(top)));
  }
  std::vector<fs::path> backups() const {
    std::vector<fs::path> found;
    // The folder is made when something is first put in it, so its absence means no backups.
    if (fs::exists(home.backups()))
      for (const auto& entry : fs::directory_iterator(home.backups())) found.push_back(entry.path());
    std::sort(found.begin(), found.end());
    return found;
  }
  // Runs a Python script with the library file's path as its argument; nullopt without python3.
  std::optional<std::string> python(const std::string& script) const {
    if (std::system("python3 -c 'import plistlib' >/dev/null 2>&1") != 0) return std::nullopt;
    const fs::path scriptFile = home.root() / "check.py";
    // EXPECT and not ASSERT, since ASSERT cannot be used in a function that returns a value.
    EXPECT_FALSE(platform::writeFileAtomically(scriptFile, script));
    // stderr joins the output, so a Python error appears in the comparison that fails.
    std::string command = "python3 '" + scriptFile.string() + "' '" + libraryFile().string() + "' 2>&1";
    std::string output;
    if (FILE* pipe = popen(command.c_str(), "r")) {
      char buffer[256];
      while (fgets(buffer, sizeof buffer, pipe)) output += buffer;
      pclose(pipe);
    }
    return output;
  }

  testing::TemporaryDataHome home;
};

TEST_F(MyLibraryTest, UniqueNamesCountPastEveryCleanerAndGroup) {
  MyLibrary library(std::nullopt);
  // Left unnamed on purpose: a new cleaner is called "Untitled", and that takes the first of the
  // names counted below.
  auto untitled = QV9Cleaner::make();
  auto untitled2 = QV9Cleaner::make();
  untitled2->setName(u"Untitled 2");
  auto clean = QV9Cleaner::make();
  clean->setName(u"Clean");
  library.add({untitled, untitled2, clean}, {std::make_shared<MyGroup>(u"Untitled 3", u"G")});
  // "Untitled" and "Untitled 2" belong to cleaners and "Untitled 3" to a group, so 4 is the first
  // free number. An empty name is treated as "Untitled". The comparison is case-sensitive: "clean"
  // is free although "Clean" is taken.
  EXPECT_EQ(library.uniqueName(u"Untitled"), u"Untitled 4");
  EXPECT_EQ(library.uniqueName(u""), u"Untitled 4");
  EXPECT_EQ(library.uniqueName(u"clean"), u"clean");
  EXPECT_EQ(library.uniqueName(u"Clean"), u"Clean 2");
}

TEST_F(MyLibraryTest, RemovingItemsTakesCleanersAndGroupsAlike) {
  MyLibrary library(std::nullopt);
  auto cleaner = QV9Cleaner::make();
  library.add({cleaner, QV9Cleaner::make()}, {std::make_shared<MyGroup>(u"G", u"G-1")});
  // Attached after add, so the notices from filling the library are not counted.
  testing::LibraryChangeCounter engine(library);
  // A uuid that matches nothing is passed over without stopping the others.
  library.removeItems({cleaner->uuid(), u"G-1", u"NONE"});
  EXPECT_FALSE(library.containsItem(cleaner->uuid()));
  EXPECT_FALSE(library.containsItem(u"G-1"));
  EXPECT_EQ(library.cleaners().items().size(), 1u);
  EXPECT_EQ(engine.calls, 2);  // once for the cleaners, once for the removed group
  EXPECT_TRUE(library.navItems(LibraryItemType::none).empty());
}

TEST_F(MyLibraryTest, UpdateStoresAndTellsTheEngine) {
  MyLibrary library(libraryFile());
  testing::LibraryChangeCounter engine(library);
  // A null record stores nothing, but the update still passes on a change that is pending. Once
  // save has cleared the changes, the same call below reports none.
  library.update(CleanerRecordPtr());
  EXPECT_EQ(engine.calls, 1);  // a new groups container counts as changed
  library.save();
  library.update(CleanerRecordPtr());
  EXPECT_EQ(engine.calls, 1);
  library.update(QV9Cleaner::make());
  EXPECT_EQ(engine.calls, 2);
  library.update(std::make_shared<MyGroup>(u"G", u"G"));
  EXPECT_EQ(engine.calls, 4);  // the groups container reports too
}

TEST_F(MyLibraryTest, SavedLibraryReadsBackHereAndInPython) {
  MyLibrary library(libraryFile());
  library.load();  // the file is missing: nothing to load and nothing to keep aside
  auto cleaner = QV9Cleaner::make();
  // The accented letter checks that text outside ASCII survives the file, both here and in Python.
  cleaner->setName(u"Tidy \u00e9");
  cleaner->coreAction()->addChild(QVActionAtom::make(u"text.uppercase"));
  library.add({cleaner}, {std::make_shared<MyGroup>(u"G", u"G-1", std::vector<GroupItem>{makeLabelItem(u"L")})});
  ASSERT_TRUE(library.save());
  EXPECT_FALSE(library.contentsChanged());
  EXPECT_TRUE(backups().empty());

  // A separate object on the same path, so nothing below can come from the first library's memory.
  MyLibrary back(libraryFile());
  back.load();
  EXPECT_EQ(back.versionFormat(), LibraryFormat::quorvane9);
  EXPECT_EQ(back.minRequired(), u"9.0");
  ASSERT_TRUE(back.cleaner(cleaner->uuid()));
  EXPECT_EQ(back.cleaner(cleaner->uuid())->name(), u"Tidy \u00e9");
  EXPECT_EQ(*back.cleaner(cleaner->uuid())->coreAction(), *cleaner->coreAction());
  EXPECT_EQ(*back.group(u"G-1"), *library.group(u"G-1"));
  EXPECT_FALSE(back.contentsChanged());

  // Asking for FMT_BINARY makes Python reject a file in the XML form. The printed line also covers
  // the kind of lastModified, which must arrive as a date and not as a number.
  auto output = python(R"(import plistlib, sys
with open(sys.argv[1], 'rb') as f:
    top = plistlib.load(f, fmt=plistlib.FMT_BINARY)
c = top['contents']
cleaner = next(iter(c['cleaners'].values()))
print(top['version'], top['min_required'], sorted(c), cleaner['name'], cleaner['version'],
      type(cleaner['lastModified']).__name__, c['groups']['G-1']['richlist'][0]['name'])
)");
  // The skip comes after the checks in C++, so those still run where python3 is missing.
  if (!output) GTEST_SKIP() << "python3 is not available";
  EXPECT_EQ(*output, "2 9.0 ['cleaners', 'groups'] Tidy \u00e9 6 datetime L\n");
}

TEST_F(MyLibraryTest, LoadsALibraryWrittenByPython) {
  auto output = python(R"(import plistlib, sys, datetime
cleaner = {'fileVersion': 6, 'version': 6, 'uuid': 'C-1', 'name': 'From Python', 'revision': -3,
           'lastModified': datetime.datetime(2020, 1, 2, 3, 4, 5),
           'properties': {'author': 'Py', 'comment': 'c', 'version': '1'},
           'actionList': [{'identifier': 'cleaner.actions'}, {'identifier': 'endlist'}]}
group = {'name': 'PG', 'uuid': 'G-1', 'list': ['#SCRUB', '#SPACER']}
top = {'version': 2, 'min_required': '9.0', 'contents': {'cleaners': {'C-1': cleaner}, 'groups': {'G-1': group}}}
with open(sys.argv[1], 'wb') as f:
    plistlib.dump(top, f, fmt=plistlib.FMT_BINARY)
print('ok')
)");
  if (!output) GTEST_SKIP() << "python3 is not available";
  ASSERT_EQ(*output, "ok\n");
  MyLibrary library(libraryFile());
  library.load();
  auto cleaner = library.cleaner(u"C-1");
  ASSERT_TRUE(cleaner);
  EXPECT_EQ(cleaner->name(), u"From Python");
  // The revision is read as a signed number.
  EXPECT_EQ(cleaner->revision(), -3);
  EXPECT_EQ(cleaner->info().author, u"Py");
  // Dates count in seconds from the start of 2001 in UTC. From there to 2 January 2020 are 6940
  // days, or 599616000 seconds, and 03:04:05 adds 11045.
  EXPECT_EQ(cleaner->lastModified().secondsSince2001, 599627045.0);
  ASSERT_TRUE(library.group(u"G-1"));
  // This group has only the plain "list" of tokens and no "richlist", and its two tokens still
  // become two items.
  EXPECT_EQ(library.group(u"G-1")->items().size(), 2u);
  EXPECT_TRUE(backups().empty());
}

TEST_F(MyLibraryTest, VersionsOtherThanTwoLoadNothing) {
  struct Case {
    std::optional<Value> version;
    // Version 1 is reported with its own number, while 3 and a missing version are both reported
    // as 0.
    const char* line;
  } cases[] = {{Value(1), "Unknown library format: 1"},
               {Value(3), "Unknown library format: 0"},
               {std::nullopt, "Unknown library format: 0"}};
  for (const auto& c : cases) {
    // Both spellings of the key are present. The empty "min_required" gives way to "min-required",
    // which is why 9.0 is expected below.
    Value::Dictionary top{{u"contents", Value(Value::Dictionary{})}, {u"min_required", Value(u"")},
                          {u"min-required", Value(u"9.0")}};
    if (c.version) top[u"version"] = *c.version;
    writeFile(Value(top));
    MyLibrary library(libraryFile());
    // Gives the library a change before the load, so the check that nothing is pending afterwards
    // says something.
    library.cleaners().store(QV9Cleaner::make());
    platform::Log::Capture log;
    library.load();
    ASSERT_FALSE(log.outLines().empty());
    EXPECT_EQ(log.outLines()[0], c.line);
    EXPECT_EQ(library.minRequired(), u"9.0");
    EXPECT_FALSE(library.contentsChanged());
  }
  // Version 2 without contents empties both containers.
  writeFile(Value(Value::Dictionary{{u"version", Value(2)}}));
  MyLibrary library(libraryFile());
  // Loading replaces what is in memory and does not merge with it, so this cleaner must be gone.
  library.cleaners().store(QV9Cleaner::make());
  library.load();
  EXPECT_TRUE(library.cleaners().items().empty());
}

TEST_F(MyLibraryTest, AFileThatCannotBeLoadedIsKeptBeforeTheNextSave) {
  struct Case {
    const char* what;
    std::string bytes;
  } cases[] = {
      {"a newer version", platform::writeBinaryPropertyList(Value(Value::Dictionary{
                              {u"version", Value(3)}, {u"contents", Value(u"future")}}))},
      {"damaged bytes", "bplist00\x01\x02 truncated"},
      {"a cleaners value of the wrong kind",
       platform::writeBinaryPropertyList(Value(Value::Dictionary{
           {u"version", Value(2)},
           {u"contents", Value(Value::Dictionary{{u"cleaners", Value(Value::Dictionary{{u"X", Value(1)}})}})}}))},
  };
  for (const auto& c : cases) {
    // The counts below are for one case, so earlier copies have to go.
    fs::remove_all(home.backups());
    ASSERT_FALSE(platform::writeFileAtomically(libraryFile(), c.bytes));
    platform::Log::Capture log;
    for (int run = 0; run < 3; ++run) MyLibrary(libraryFile()).load();
    EXPECT_TRUE(backups().empty()) << c.what;  // loads that never save copy nothing
    MyLibrary library(libraryFile());
    library.load();
    // Makes a change to save; the copy is then made during the save, just before the old file is
    // replaced.
    library.update(QV9Cleaner::make());
    ASSERT_TRUE(library.save()) << c.what;
    auto kept = backups();
    ASSERT_EQ(kept.size(), 1u) << c.what;
    // The copy must hold the original bytes exactly, not a rewritten form, so that nothing the
    // load could not read is lost.
    EXPECT_EQ(platform::readFile(kept[0]), c.bytes) << c.what;
    EXPECT_NE(log.outLines().back().find(kept[0].string()), std::string::npos) << c.what;
    // The first save left a file this library wrote itself, so there is no reason to keep that one
    // aside.
    library.update(QV9Cleaner::make());
    ASSERT_TRUE(library.save()) << c.what;
    EXPECT_EQ(backups().size(), 1u) << c.what;  // once kept, never again
  }
}

TEST_F(MyLibraryTest, AReadOnlyLibraryWritesNothing) {
  const std::string damaged = "bplist00 damaged";
  ASSERT_FALSE(platform::writeFileAtomically(libraryFile(), damaged));
  // Shaped like a save's own temporary: a dot, the library's file name, a dot and six letters or
  // digits. A writable library would delete it on load.
  const fs::path stale = home.root() / ".lib.quorvane9Lib.Ab12Cd";
  std::ofstream(stale) << "killed save";
  MyLibrary library(libraryFile());
  // Has to come before load, because loading already cleans up temporaries beside the file.
  library.setReadOnly(true);
  library.load();
  library.update(QV9Cleaner::make());
  platform::Log::Capture log;
  EXPECT_FALSE(library.save());
  EXPECT_EQ(log.outLines().back(), "Error: the library is open read-only");
  // The refused save leaves the edits pending instead of dropping them.
  EXPECT_TRUE(library.contentsChanged());
  EXPECT_EQ(platform::readFile(libraryFile()), damaged);
  EXPECT_TRUE(fs::exists(stale));
  EXPECT_FALSE(fs::exists(home.backups()));
  // Not even the lock file may be created, since that would be a write beside the library.
  EXPECT_FALSE(fs::exists(platform::FileLock::lockFile(libraryFile())));
}

TEST_F(MyLibraryTest, SavingThroughASymbolicLinkWritesItsTargetAndKeepsTheLink) {
  const fs::path target = home.root() / "elsewhere" / "real.quorvane9Lib";
  fs::create_directories(target.parent_path());
  // The second link is relative and must be resolved from the folder that holds the link, not from
  // the process's working directory.
  for (const fs::path& linkTo : {target, fs::path("elsewhere") / "real.quorvane9Lib"}) {
    fs::remove(libraryFile());
    fs::remove(target);
    fs::create_symlink(linkTo, libraryFile());  // the target does not exist yet
    // The first pass saves through a link whose target is missing, the second loads that one
    // cleaner through the link and saves two.
    for (int cleaners = 1; cleaners <= 2; ++cleaners) {
      MyLibrary library(libraryFile());
      library.load();
      library.update(QV9Cleaner::make());
      ASSERT_TRUE(library.save()) << linkTo;
      // Renaming a temporary file over the link itself would turn it into a plain file and leave
      // the target unchanged.
      ASSERT_TRUE(fs::is_symlink(libraryFile())) << linkTo;
      EXPECT_EQ(fs::read_symlink(libraryFile()), linkTo);
      MyLibrary back(target);
      back.load();
      EXPECT_EQ(back.cleaners().items().size(), static_cast<size_t>(cleaners)) << linkTo;
    }
  }
  EXPECT_TRUE(backups().empty());
}

// The temporary files of saves killed mid-write: the next load or save removes them, but not while
// another process holds the library's lock for a save of its own.
TEST_F(MyLibraryTest, LoadsAndSavesRemoveTheTemporariesOfKilledSaves) {
  ASSERT_FALSE(platform::writeFileAtomically(libraryFile(), platform::writeBinaryPropertyList(Value(
                                                                Value::Dictionary{{u"version", Value(2)}}))));
  // Six letters or digits after the last dot is the form that gets removed.
  const std::vector<std::string> temporaries = {".lib.quorvane9Lib.a1B2c3", ".lib.quorvane9Lib.ZZZZZZ"};
  // Names a save never makes: another file's, the wrong length or letters, and a folder.
  const std::vector<std::string> others = {".other.quorvane9Lib.a1B2c3", ".lib.quorvane9Lib.a1B2c", "lib.quorvane9Lib.a1B2c3",
                                           ".lib.quorvane9Lib.a1-2c3", "lib.quorvane9Lib.lock"};
  auto plant = [&] {
    for (const auto& name : temporaries) std::ofstream(home.root() / name) << "partial";
    for (const auto& name : others) std::ofstream(home.root() / name) << "keep";
    // "folder" also has six letters, so the name fits the pattern and only its being a directory
    // saves it.
    fs::create_directories(home.root() / ".lib.quorvane9Lib.folder");
  };
  auto remaining = [&] {
    size_t count = 0;
    for (const auto& name : temporaries) count += fs::exists(home.root() / name);
    return count;
  };
  plant();
  {
    std::error_code error;
    // Stands in for another save in progress. With Wait::never the call gives up at once if the
    // lock is taken, and the lock is held until this block ends.
    auto busy = platform::FileLock::acquire(libraryFile(), platform::FileLock::Wait::never, error);
    ASSERT_TRUE(busy) << error.message();
    // The load must finish although the lock is held; it skips the cleanup instead of waiting for
    // it.
    MyLibrary(libraryFile()).load();
    EXPECT_EQ(remaining(), temporaries.size());  // a running save's file is not stale
  }
  MyLibrary loaded(libraryFile());
  loaded.load();
  EXPECT_EQ(remaining(), 0u);
  // Planted again because the load has already cleared the first set, and save has to be shown to
  // clean up by itself.
  plant();
  ASSERT_TRUE(loaded.save());
  EXPECT_EQ(remaining(), 0u);
  for (const auto& name : others) EXPECT_EQ(platform::readFile(home.root() / name), "keep") << name;
  EXPECT_TRUE(fs::is_directory(home.root() / ".lib.quorvane9Lib.folder"));
}

TEST_F(MyLibraryTest, AFailedSaveKeepsTheEditsPending) {
  // The save does not create a missing parent folder, so it fails before anything is written.
  MyLibrary library(home.root() / "missing-folder" / "lib.quorvane9Lib");
  library.update(QV9Cleaner::make());
  platform::Log::Capture log;
  EXPECT_FALSE(library.save());
  ASSERT_EQ(log.outLines().size(), 2u);
  // rfind with position 0 looks only at the start of the line, so a result of 0 means the line
  // begins with this text.
  EXPECT_EQ(log.outLines()[0].rfind("URL: file://", 0), 0u);
  EXPECT_EQ(log.outLines()[1].rfind("Error: ", 0), 0u);
  // The edits are still marked as unsaved, so a later save can try again.
  EXPECT_TRUE(library.contentsChanged());
}

TEST_F(MyLibraryTest, BackupsInOneSecondNeverOverwriteEachOther) {
  auto file = MyMainLibrary::mainLibraryFile();
  ASSERT_TRUE(file);
  EXPECT_EQ(*file, home.root() / "Quorvane" / "quorvane9.quorvane9data" / "main0090.quorvane9Lib");
  {
    platform::Log::Capture log;  // a fresh home: no library yet, nothing to back up and no error
    // A missing library is no failure worth a message: the result is empty, and neither a log line
    // nor a Backups folder entry appears.
    EXPECT_FALSE(MyLibrary::backupLibrary());
    EXPECT_TRUE(log.outLines().empty());
    EXPECT_TRUE(backups().empty());
  }
  ASSERT_FALSE(platform::writeFileAtomically(*file, "library bytes"));
  std::vector<fs::path> archives;
  // Archive names carry the time to the second, and three quick backups will usually fall into one
  // second, so the name alone cannot keep them apart.
  for (int i = 0; i < 3; ++i) {
    auto archive = MyLibrary::backupLibrary();
    ASSERT_TRUE(archive);
    archives.push_back(*archive);
  }
  EXPECT_EQ(backups().size(), 3u);
  const std::string first = archives[0].filename().string();
  EXPECT_EQ(first.rfind("quorvane9-", 0), 0u);
  // The date changes with every run, so only the length is compared. Just the first archive is
  // measured, as a later one may need a longer name to stay distinct.
  EXPECT_EQ(first.size(), std::string("quorvane9-2026-12-21-195600.zip").size());
  EXPECT_EQ(platform::Zip::list(archives[0]), (std::vector<std::string>{"main0090.quorvane9Lib"}));
  const fs::path out = home.root() / "out";
  // The last archive is opened to show that an archive made after others in the same second is
  // still complete.
  ASSERT_FALSE(platform::Zip::extract(archives[2], out));
  EXPECT_EQ(platform::readFile(out / "main0090.quorvane9Lib"), "library bytes");

  // Two unloadable files kept aside in one second: each copy holds its own file's bytes.
  std::vector<fs::path> kept;
  for (const char* bytes : {"first unloadable", "second unloadable"}) {
    ASSERT_FALSE(platform::writeFileAtomically(libraryFile(), bytes));
    auto copy = LibraryBackup::keepAside(libraryFile());
    ASSERT_TRUE(copy);
    kept.push_back(*copy);
  }
  // Three archives and two kept copies share the one folder.
  EXPECT_EQ(backups().size(), 5u);
  EXPECT_EQ(platform::readFile(kept[0]), "first unloadable");
  EXPECT_EQ(platform::readFile(kept[1]), "second unloadable");
}

Value atomForm(StringView identifier) { return Value(QVActionAtom::make(identifier)->dictionary()); }

// A cleaner's stored form with `actions` as its flat action list.
Value cleanerForm(const String& uuid, Value::Array actions) {
  auto cleaner = QV9Cleaner::make();
  cleaner->setUuid(uuid);
  // Starts from a real cleaner's dictionary so that the other fields are valid, and then replaces
  // the action list alone.
  Value::Dictionary form = cleaner->dictionary();
  form[u"actionList"] = Value(std::move(actions));
  return Value(std::move(form));
}

TEST_F(MyLibraryTest, ACleanerSavesItsStoredActionsUnchangedUntilTheyAreBuilt) {
  // An atom form with a key the atom reader does not keep shows which form a save wrote.
  Value::Dictionary marked = QVActionAtom::make(u"text.uppercase")->dictionary();
  marked.emplace(u"note", Value(u"stored"));
  // The flat form of a tree: an entry that opens the cleaner's actions, one action inside, and an
  // "endlist" that closes it.
  const Value::Array stored{atomForm(u"cleaner.actions"), Value(marked), atomForm(u"endlist")};
  writeFile(Value(Value::Dictionary{
      {u"version", Value(2)},
      {u"contents", Value(Value::Dictionary{{u"groups", Value(Value::Dictionary{})},
                                            {u"cleaners", Value(Value::Dictionary{{u"A", cleanerForm(u"A", stored)},
                                                                                  {u"B", cleanerForm(u"B", stored)}})}})}}));
  MyLibrary library(libraryFile());
  library.load();
  // Calling coreAction is what builds the tree from the stored list. It is called for B only;
  // touching A before the save would defeat the test.
  ASSERT_EQ(library.cleaner(u"B")->coreAction()->children().size(), 1u);  // B's actions are built
  const Value::Array built = library.cleaner(u"B")->coreAction()->flattenAction();
  // Guards the test itself: if the atom reader kept the "note" key, both forms would be equal and
  // the checks below would prove nothing.
  ASSERT_NE(built, stored);
  ASSERT_TRUE(library.save());

  auto read = platform::readPropertyList(*platform::readFile(libraryFile()));
  ASSERT_TRUE(read) << read.error().message;
  const Value* cleaners = read->find(u"contents")->find(u"cleaners");
  // A was never built, so its list goes out as it came in, with "note"; B is written from its
  // tree, without it.
  EXPECT_EQ(*cleaners->find(u"A")->find(u"actionList"), Value(stored));
  EXPECT_EQ(*cleaners->find(u"B")->find(u"actionList"), Value(built));
  MyLibrary back(libraryFile());
  back.load();
  EXPECT_EQ(*back.cleaner(u"A")->coreAction(), *library.cleaner(u"A")->coreAction());
}

TEST_F(MyLibraryTest, HostileStructuresLoadWhatTheyCan) {
  // One opening entry and 5000 groups are closed by 5001 "endlist" entries. The list is balanced,
  // so its depth is the only thing wrong with it.
  Value::Array deepActions{atomForm(u"cleaner.actions")};
  for (int i = 0; i < 5000; ++i) deepActions.push_back(atomForm(u"runtime.group"));
  for (int i = 0; i < 5001; ++i) deepActions.push_back(atomForm(u"endlist"));
  const Value::Array wholeActions{atomForm(u"cleaner.actions"), atomForm(u"runtime.group"),
                                  atomForm(u"text.uppercase"), atomForm(u"endlist"), atomForm(u"endlist")};
  Value deepProperties(Value::Array{});
  // Wraps an empty array 600 times, which is beyond the depth the property list reader accepts, so
  // the whole file fails to load and not just this cleaner.
  for (int i = 0; i < 600; ++i) deepProperties = Value(Value::Array{deepProperties});
  // Only fileVersion is right. The cleaner must still load, with the unusable fields left out.
  const Value wrongKinds(Value::Dictionary{
      {u"fileVersion", Value(6)}, {u"uuid", Value(Value::Array{})}, {u"name", Value(5)},
      {u"revision", Value(u"x")}, {u"lastModified", Value(3.5)}, {u"properties", Value(Value::Array{Value(1)})},
      {u"actionList", Value(Value::Dictionary{{u"a", Value(1)}})}});
  auto library = [](Value cleaners, Value groups) {
    return Value(Value::Dictionary{{u"version", Value(2)},
                                   {u"contents", Value(Value::Dictionary{{u"cleaners", std::move(cleaners)},
                                                                         {u"groups", std::move(groups)}})}});
  };
  // The counts are what should be left after loading. keptAside tells whether the load lost
  // anything, in which case the next save has to copy the old file first; the whole cleaner is the
  // one case that loses nothing.
  struct Case {
    const char* what;
    Value file;
    size_t cleaners, groups;
    bool keptAside;
  } cases[] = {
      {"every cleaner field of the wrong kind", library(Value(Value::Dictionary{{u"K", wrongKinds}}), Value(u"x")),
       1, 0, true},
      {"a whole cleaner", library(Value(Value::Dictionary{{u"K", cleanerForm(u"K", wholeActions)}}),
                                  Value(Value::Dictionary{})),
       1, 0, false},
      // Actions dropped while reading are lost at the next save unless the file is kept.
      {"a flat list that never closes",
       library(Value(Value::Dictionary{{u"K", cleanerForm(u"K", {atomForm(u"cleaner.actions"),
                                                                 atomForm(u"runtime.group"),
                                                                 atomForm(u"text.uppercase")})}}),
               Value(Value::Dictionary{})),
       1, 0, true},
      {"actions nested 5000 deep", library(Value(Value::Dictionary{{u"K", cleanerForm(u"K", deepActions)}}),
                                           Value(Value::Dictionary{})),
       1, 0, true},

      {"group fields of the wrong kind",
       library(Value(Value::Dictionary{}),
               Value(Value::Dictionary{
                   {u"G1", Value(Value::Dictionary{{u"name", Value(1)}, {u"uuid", Value(u"G1")}})},
                   {u"G2", Value(Value::Dictionary{{u"name", Value(u"n")}, {u"uuid", Value(u"G2")},
                                                   {u"richlist", Value(u"r")}, {u"list", Value(Value::Dictionary{})}})},
               })),
       0, 1, true},
      {"contents of the wrong kind", Value(Value::Dictionary{{u"version", Value(2)}, {u"contents", Value(Value::Array{})}}),
       0, 0, true},
      {"values nested past the reader's limit",
       library(Value(Value::Dictionary{{u"K", Value(Value::Dictionary{{u"properties", deepProperties}})}}),
               Value(Value::Dictionary{})),
       0, 0, true},
  };
  for (const auto& c : cases) {
    fs::remove_all(home.backups());
    writeFile(c.file);
    platform::Log::Capture log;
    MyLibrary loaded(libraryFile());
    loaded.load();
    EXPECT_EQ(loaded.cleaners().items().size(), c.cleaners) << c.what;
    EXPECT_EQ(loaded.groups().items().size(), c.groups) << c.what;
    EXPECT_TRUE(backups().empty()) << c.what;  // loading alone copies nothing aside
    // What was loaded saves and reads back the same.
    ASSERT_TRUE(loaded.save()) << c.what;
    // The copy is made by the save above, and a file that loaded completely must not produce one.
    EXPECT_EQ(backups().size(), c.keptAside ? 1u : 0u) << c.what;
    MyLibrary back(libraryFile());
    back.load();
    ASSERT_EQ(back.cleaners().items().size(), c.cleaners) << c.what;
    // Looks the cleaners up by the same key in the second library, so a key that changed through
    // saving would be noticed too.
    for (const auto& [key, cleaner] : loaded.cleaners().items())
      EXPECT_EQ(*back.cleaner(key)->coreAction(), *cleaner->coreAction()) << c.what;
  }
}

// Flips, overwrites, truncates or splices a few bytes of `bytes`.
void mutate(std::string& bytes, std::mt19937& random) {
  // Gives an index from 0 to size - 1. The size must not be 0, because size - 1 would wrap around,
  // so bytes must not be empty.
  auto at = [&](size_t size) { return std::uniform_int_distribution<size_t>(0, size - 1)(random); };
  auto byte = [&] { return static_cast<char>(std::uniform_int_distribution<int>(0, 255)(random)); };
  switch (std::uniform_int_distribution<int>(0, 3)(random)) {
    case 0:
      // The limit is drawn again on each pass, so the number of flips varies. It is at least one,
      // because the smallest limit is 1, and at most eight.
      for (int i = 0; i < 1 + static_cast<int>(at(8)); ++i) bytes[at(bytes.size())] ^= static_cast<char>(1 << at(8));
      break;
    case 1: {
      const size_t start = at(bytes.size());
      // Overwrites between 1 and 16 bytes, stopping at the end of the data. This limit, too, is
      // drawn again on each pass.
      for (size_t i = start; i < std::min(bytes.size(), start + 1 + at(16)); ++i) bytes[i] = byte();
      break;
    }
    // The new size is an index below the old one, so at least one byte goes, and the result may be
    // empty.
    case 2: bytes.resize(at(bytes.size())); break;
    default: {
      // Copies a piece of 1 to 64 bytes over another place. Near the end the data grows: with 100
      // bytes, a piece of 10 placed at 98 replaces 2 bytes and leaves 108.
      const size_t from = at(bytes.size()), to = at(bytes.size());
      const std::string piece = bytes.substr(from, 1 + at(64));
      bytes.replace(to, std::min(piece.size(), bytes.size() - to), piece);
      break;
    }
  }
}

TEST_F(MyLibraryTest, MutatedLibraryFilesNeverCrashTheLoad) {
  {
    MyLibrary library(libraryFile());
    // Gives the file some variety to damage: nested actions, a flag, a negative number, text and
    // dates, besides the group with three kinds of item added below.
    for (int i = 0; i < 3; ++i) {
      auto cleaner = QV9Cleaner::make();
      auto group = QVActionAtom::make(u"runtime.group");
      group->addChild(QVActionAtom::make(u"text.uppercase", {{u"flag", Value(true)}, {u"count", Value(-4)}}));
      group->addChild(QVActionAtom::make(u"runtime.definelist", {{u"list_name", Value(u"L")}}));
      cleaner->coreAction()->addChild(group);
      cleaner->setInfo({u"Ann", u"comment", u"1.0"});
      library.update(cleaner);
    }
    library.update(std::make_shared<MyGroup>(
        u"G", u"G-1", std::vector<GroupItem>{makeLabelItem(u"L"), makeTokenItem(u"#SCRUB", u"Scrub", u""),
                                             makeSeparatorItem()}));
    ASSERT_TRUE(library.save());
  }
  const std::string original = *platform::readFile(libraryFile());
  // A fixed seed makes the rounds repeatable, so the round number in a failure message leads back
  // to the same damaged bytes.
  std::mt19937 random(20240611);
  platform::Log::Capture log;
  for (int round = 0; round < 3000; ++round) {
    // Each round starts from the intact file, so damage does not pile up until nothing can be
    // parsed any more.
    std::string bytes = original;
    mutate(bytes, random);
    // The stream is a temporary object, so the file is flushed and closed at the end of this
    // statement, before the load opens it.
    std::ofstream(libraryFile(), std::ios::binary | std::ios::trunc) << bytes;  // no sync: speed
    MyLibrary library(libraryFile());
    library.load();
    // Whatever was loaded has a stored form that reads back.
    for (const auto& [key, cleaner] : library.cleaners().items())
      ASSERT_TRUE(QV9Cleaner::makeWithData(cleaner->data())) << "round " << round;
    // The same check as for cleaners: a group that was accepted must give a dictionary the reader
    // accepts again.
    for (const auto& [key, group] : library.groups().items()) {
      const Value form(group->groupExportDictionary(true));
      ASSERT_TRUE(groupFromDictionary(&form)) << "round " << round;
    }
    if (round % 100 == 0) fs::remove_all(home.backups());
  }
}

// Each killed save may leave its temporary file; the next load removes it.
TEST_F(MyLibraryTest, KillingASaveNeverLeavesAnUnloadableFileNorItsTemporaries) {
  MyLibrary seed(libraryFile());
  // Forty cleaners make the file large enough to take some time to write, and they are the floor
  // for the count checked in each round.
  for (int i = 0; i < 40; ++i) seed.update(QV9Cleaner::make());
  ASSERT_TRUE(seed.save());
  auto temporaries = [&] {
    std::vector<std::string> found;
    for (const auto& entry : fs::directory_iterator(home.root())) {
      const std::string name = entry.path().filename().string();
      if (name.starts_with(".lib.quorvane9Lib.")) found.push_back(name);
    }
    return found;
  };
  // The delays repeat from run to run, but where they hit the child still depends on scheduling.
  std::mt19937 random(12345);
  std::uniform_int_distribution<int> delayMicroseconds(0, 2000);
  int leftBehind = 0;
  for (int round = 0; round < 1000; ++round) {
    pid_t child = fork();
    ASSERT_GE(child, 0);
    // The child must never leave this block: returning would run the rest of the test and delete
    // the temporary home the parent still uses. The endless loop makes the kill its only way out.
    if (child == 0) {
      MyLibrary saver(libraryFile());
      saver.load();
      for (;;) {
        // Each pass only adds a cleaner, so a complete file can never hold fewer than the seed
        // did.
        saver.update(QV9Cleaner::make());
        saver.save();
      }
    }
    // Between 0 and 2 milliseconds, so the kill can land before the load, in the middle of a write
    // or between two saves.
    std::this_thread::sleep_for(std::chrono::microseconds(delayMicroseconds(random)));
    kill(child, SIGKILL);
    int status = 0;
    // kill returns before the child is gone. Waiting makes sure it writes nothing more while the
    // parent looks at the folder, and it clears the ended process.
    waitpid(child, &status, 0);
    // Has to be counted before the load below, which removes the temporaries.
    leftBehind += !temporaries().empty();
    MyLibrary reader(libraryFile());
    platform::Log::Capture log;
    reader.load();
    ASSERT_EQ(reader.versionFormat(), LibraryFormat::quorvane9) << "round " << round;
    ASSERT_GE(reader.cleaners().items().size(), 40u) << "round " << round;
    // A damaged file would be reported in the log, so silence shows that the file was whole.
    ASSERT_TRUE(log.outLines().empty()) << "round " << round;
    ASSERT_EQ(temporaries(), std::vector<std::string>()) << "round " << round;
  }
  // Recorded in the test report and not checked, because timing decides how many kills hit a save
  // in the middle. A value of 0 would mean that the cleanup was never put to work here.
  RecordProperty("killsThatLeftATemporary", leftBehind);
}

}  // namespace
}  // namespace qv
