/*
 * Checks a settings store with two layers: a read takes the value that was set, then the
 * registered one, then the fallback given in the call. The first tests use a store in memory.
 * Those on the UserDefaultsFile fixture open stores on a file in a temporary folder and often open
 * it again to see what reached the disk. Stores opened on one file meet only through that file,
 * which the later tests strain with stale copies, forked processes and paths that cannot be read
 * or written.
 */
#include "platform/UserDefaults.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/FileIO.h"
#include "platform/Log.h"
#include "platform/PropertyList.h"

namespace qv::platform {
namespace {

using Dictionary = Value::Dictionary;

TEST(UserDefaults, RegisteredValuesShowThroughUntilTheUserSetsOne) {
  auto defaults = UserDefaults::inMemory();
  defaults->registerDefaults({{u"AppShowDevelopMenu", true}, {u"TextEditorTabWidth", 8}});
  EXPECT_TRUE(defaults->boolean(u"AppShowDevelopMenu", false));  // the registered value beats the call's
  EXPECT_TRUE(defaults->exists(u"TextEditorTabWidth"));
  EXPECT_FALSE(defaults->exists(u"Other"));

  // Removing a key takes away just the set value, so reads go back to the registered 8 and not to
  // absence.
  defaults->set(u"TextEditorTabWidth", 4);
  EXPECT_EQ(defaults->integer(u"TextEditorTabWidth"), 4);
  defaults->remove(u"TextEditorTabWidth");
  EXPECT_EQ(defaults->integer(u"TextEditorTabWidth"), 8);
  defaults->set(u"TextEditorTabWidth", 4);
  defaults->set(u"TextEditorTabWidth", Value());  // None removes
  EXPECT_EQ(defaults->integer(u"TextEditorTabWidth"), 8);

  defaults->set(u"Mine", u"x");
  // The full representation merges both layers, which is why the tab width appears with its
  // registered 8. The persistent domain holds only what was set, and that is the part a file store
  // saves.
  EXPECT_EQ(defaults->dictionaryRepresentation(),
            (Dictionary{{u"AppShowDevelopMenu", true}, {u"TextEditorTabWidth", 8}, {u"Mine", u"x"}}));
  EXPECT_EQ(defaults->persistentDomain(), (Dictionary{{u"Mine", u"x"}}));
}

// Numbers convert to one another, with 2.75 cut down to 2 and read as true, but nothing converts
// between numbers and text in either direction. A value of the wrong kind is treated just like a
// missing one.
TEST(UserDefaults, TypedReadsGiveTheFallbackForAbsentKeysAndOtherKinds) {
  auto defaults = UserDefaults::inMemory();
  defaults->registerDefaults({{u"text", u"12"},
                              {u"flag", true},
                              {u"real", 2.75},
                              {u"list", Value::Array{1}},
                              {u"map", Dictionary{{u"a", 1}}},
                              {u"bytes", Data{9}}});
  EXPECT_EQ(defaults->integer(u"text", -1), -1);  // text is not read as a number
  EXPECT_EQ(defaults->real(u"text", -1), -1);
  EXPECT_EQ(defaults->integer(u"flag", -1), 1);  // numbers convert among themselves
  EXPECT_EQ(defaults->integer(u"real", -1), 2);
  EXPECT_EQ(defaults->boolean(u"real"), true);
  EXPECT_EQ(defaults->string(u"flag", u"none"), u"none");
  EXPECT_EQ(defaults->string(u"text"), u"12");
  // A dictionary is not an array, so the fallback comes back. When the call gives no fallback, as
  // for the list read as a dictionary below, the result is empty.
  EXPECT_EQ(defaults->array(u"map", {Value(0)}), Value::Array{Value(0)});
  EXPECT_EQ(defaults->array(u"list"), Value::Array{Value(1)});
  EXPECT_EQ(defaults->dictionary(u"map").size(), 1u);
  EXPECT_EQ(defaults->dictionary(u"list").size(), 0u);
  EXPECT_EQ(defaults->data(u"bytes"), Data{9});
  EXPECT_EQ(defaults->data(u"absent", Data{1}), Data{1});
  // An untyped read has no fallback and reports absence as None, the same value that removes a key
  // when it is set.
  EXPECT_TRUE(defaults->object(u"absent").isNone());
}

class UserDefaultsFile : public ::testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/qv-defaults-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    folder_ = pattern;
    // The two folders above the file are not created here, so the first save has to make them.
    file_ = folder_ / "config" / "quorvane9" / "suite.plist";
  }
  void TearDown() override { std::filesystem::remove_all(folder_); }

  std::filesystem::path folder_;
  std::filesystem::path file_;
};

TEST_F(UserDefaultsFile, ChangesPersistAsABinaryPropertyList) {
  auto defaults = UserDefaults::open(file_);
  defaults->registerDefaults({{u"registered", 1}});
  // The file is read right after these calls with no separate save, so each set must write at
  // once. INT64_MIN checks that the lowest integer survives the trip.
  defaults->set(u"count", INT64_MIN);
  defaults->set(u"when", Date{12.5});
  auto bytes = readFile(file_);
  ASSERT_TRUE(bytes);
  EXPECT_TRUE(bytes->starts_with("bplist00"));
  // Registered values are never written.
  EXPECT_EQ(readPropertyList(*bytes).value(),
            Value(Dictionary{{u"count", INT64_MIN}, {u"when", Date{12.5}}}));

  // Registered values belong to the store object, so a program has to register them again each
  // time it opens the file.
  auto reopened = UserDefaults::open(file_);
  EXPECT_EQ(reopened->integer(u"count"), INT64_MIN);
  EXPECT_FALSE(reopened->exists(u"registered"));
}

TEST_F(UserDefaultsFile, ABatchOfChangesStoresAndRemovesTogether) {
  auto defaults = UserDefaults::open(file_);
  defaults->set(u"gone", 1);
  // None works in a batch as it does in a single set, so the key stored a moment ago disappears in
  // the same call that adds the others.
  defaults->set(Dictionary{{u"a", 1}, {u"b", u"two"}, {u"gone", Value()}});
  auto reopened = UserDefaults::open(file_);
  EXPECT_EQ(reopened->persistentDomain(), (Dictionary{{u"a", 1}, {u"b", u"two"}}));
}

TEST_F(UserDefaultsFile, ADamagedFileIsMovedAsideAndTheStoreStartsEmpty) {
  // The first text has the binary header but a broken body. The second parses as a property list,
  // but its root is an array, which cannot hold settings.
  for (std::string_view damage :
       {std::string_view("bplist00 garbage"), std::string_view("( \"not a dictionary\" )")}) {
    std::filesystem::create_directories(file_.parent_path());
    ASSERT_FALSE(writeFileAtomically(file_, damage));
    // A new capture in each round keeps the count of lines at one per damaged file.
    Log::Capture capture;
    auto defaults = UserDefaults::open(file_);
    EXPECT_TRUE(defaults->persistentDomain().empty());
    // The old bytes are kept beside the file. The copy from the first round is still there in the
    // second, so it must be replaced.
    EXPECT_EQ(readFile(file_.string() + ".damaged"), std::string(damage));
    EXPECT_EQ(capture.systemLines().size(), 1u);
    defaults->set(u"fresh", true);
    EXPECT_TRUE(UserDefaults::open(file_)->boolean(u"fresh"));
    std::filesystem::remove(file_);
  }
}

// Two processes with stale copies of one file: each write puts only its own changes over the file.
TEST_F(UserDefaultsFile, StoresSharingAFileKeepEachOthersChanges) {
  auto first = UserDefaults::open(file_);
  auto second = UserDefaults::open(file_);
  first->set(u"a", 1);
  first->set(u"gone", 1);
  second->set(u"b", 2);
  EXPECT_EQ(second->integer(u"a"), 1);  // a write brings in what others wrote
  first->remove(u"gone");
  second->set(Dictionary{{u"c", 3}, {u"a", Value()}});
  // The first store still remembers a, which the second has removed from the file. Writing its
  // whole copy would bring a back, so only d may be added.
  first->set(u"d", 4);
  EXPECT_EQ(UserDefaults::open(file_)->persistentDomain(), (Dictionary{{u"b", 2}, {u"c", 3}, {u"d", 4}}));
}

TEST_F(UserDefaultsFile, UpdatesAddUpAcrossProcesses) {
  constexpr int Processes = 12;
  constexpr int UpdatesEach = 10;
  // Reading and adding must form one step across processes. If two of them both read 5 and both
  // wrote 6, one update would be lost and the total would fall short.
  auto counting = [](Dictionary& values) {
    values[u"count"] = Value(values[u"count"].integerOr(0) + 1);
  };
  std::vector<pid_t> children;
  for (int child = 0; child < Processes; ++child) {
    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      auto defaults = UserDefaults::open(file_);
      bool stored = true;
      // The update stands to the left of && so that it still runs after an earlier one has failed.
      for (int i = 0; i < UpdatesEach; ++i) stored = defaults->update(counting) && stored;
      // _exit ends the child without running the rest of the test or TearDown, which would delete
      // the folder while the others still use it.
      _exit(stored ? 0 : 1);
    }
    children.push_back(pid);
  }
  // The total is read only after every child has ended, and it must be 12 * 10 = 120.
  for (pid_t pid : children) {
    int status = 0;
    waitpid(pid, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  }
  EXPECT_EQ(UserDefaults::open(file_)->integer(u"count"), Processes * UpdatesEach);
  // No temporary file is left beside the settings.
  for (const auto& entry : std::filesystem::directory_iterator(file_.parent_path()))
    EXPECT_FALSE(entry.path().filename().string().starts_with(".")) << entry.path();
}

// The lines name what really failed, and a file that cannot be read is never written over.
TEST_F(UserDefaultsFile, FailuresAreReportedAsTheyAreAndChangesWaitForTheNextSave) {
  std::filesystem::create_directories(folder_ / "config");
  // A plain file now has the name of the folder that should hold the settings, so the save fails
  // with "Not a directory".
  ASSERT_FALSE(writeFileAtomically(folder_ / "config" / "quorvane9", "a file where the folder belongs"));
  {
    Log::Capture capture;
    auto defaults = UserDefaults::open(file_);
    EXPECT_TRUE(capture.systemLines().empty());  // there is no file, so nothing is damaged
    defaults->set(u"kept", 1);
    EXPECT_EQ(capture.systemLines(),
              std::vector<std::string>{"Could not save user defaults to " + file_.string() + ": Not a directory"});
    EXPECT_EQ(defaults->integer(u"kept"), 1);
    // Removes the blocking file. The next save can then create the folder, and it writes kept as
    // well as next, since the failed change was held in memory.
    std::filesystem::remove(file_.parent_path());
    defaults->set(u"next", 2);
    EXPECT_EQ(UserDefaults::open(file_)->persistentDomain(), (Dictionary{{u"kept", 1}, {u"next", 2}}));
  }
  std::filesystem::remove(file_);
  // Puts a folder where the file should be. The entry inside it shows at the end that the failed
  // save left the folder untouched.
  std::filesystem::create_directories(file_ / "inside");
  Log::Capture capture;
  auto defaults = UserDefaults::open(file_);
  defaults->set(u"k", 1);
  EXPECT_EQ(capture.systemLines(),
            (std::vector<std::string>{"Could not read user defaults from " + file_.string() + ": Is a directory",
                                      "Could not save user defaults to " + file_.string() + ": Is a directory"}));
  EXPECT_TRUE(std::filesystem::exists(file_ / "inside"));
}

TEST_F(UserDefaultsFile, StandardAndSharedFollowTheEnvironmentAndCanBeReplaced) {
  setenv("XDG_CONFIG_HOME", (folder_ / "config").c_str(), 1);
  setenv("XDG_DATA_HOME", (folder_ / "data").c_str(), 1);
  // Passing null drops any store made earlier, so the next call picks its path from the variables
  // set above.
  UserDefaults::setStandard(nullptr);
  UserDefaults::setShared(nullptr);
  EXPECT_EQ(UserDefaults::standard()->file(), folder_ / "config/quorvane9/com.ostrevan.quorvane9.plist");
  EXPECT_EQ(UserDefaults::shared()->file(), folder_ / "data/quorvane9-group/N4QZ8KWR2V.com.ostrevan.quorvane.plist");
  UserDefaults::standard()->set(u"k", 1);
  EXPECT_TRUE(std::filesystem::exists(UserDefaults::standard()->file()));

  auto replacement = UserDefaults::inMemory();
  UserDefaults::setStandard(replacement);
  EXPECT_EQ(UserDefaults::standard(), replacement);
  EXPECT_FALSE(UserDefaults::standard()->exists(u"k"));
  // Without this reset, later tests in the same process would get the replacement.
  UserDefaults::setStandard(nullptr);
  UserDefaults::setShared(nullptr);
}

}  // namespace
}  // namespace qv::platform
