/*
 * Checks pasteboards that are kept as files, one for each name, in a folder under XDG_RUNTIME_DIR.
 * The helpers build a new StoredPasteboard for each call, so what one call writes reaches the next
 * only through the file. Around that path the tests place damaged files, links and folders with
 * the wrong mode, and look at both what is read back and what is left on disk. SetUp clears the
 * store and a neighbouring folder that must stay untouched, so no test depends on another.
 */
#include "platform/PasteboardStore.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>

#include "platform/FileIO.h"

namespace qv::platform {
namespace {

namespace fs = std::filesystem;

Data bytes(std::string_view text) { return Data(text.begin(), text.end()); }

class PasteboardStoreTest : public testing::Test {
 protected:
  void SetUp() override {
    // The variable has to be set before the tests start, as a path cannot be built from a null
    // pointer. It should name a scratch folder, because the next lines delete below it.
    runtime_ = std::getenv("XDG_RUNTIME_DIR");
    fs::remove_all(runtime_ / "quorvane9");
    fs::remove_all(runtime_ / "outside");
    fs::create_directories(runtime_ / "outside");
  }

  fs::path folder() const { return runtime_ / "quorvane9" / "pasteboards"; }
  fs::path outside() const { return runtime_ / "outside"; }

  // The names of the files in the store. A folder that does not exist gives an empty set, so a
  // test can ask before the first write has made it.
  std::set<std::string> storedFiles() const {
    std::set<std::string> names;
    if (!fs::exists(folder())) return names;
    for (const auto& entry : fs::directory_iterator(folder())) names.insert(entry.path().filename().string());
    return names;
  }

  static void writeText(StringView name, StringView text) {
    StoredPasteboard(String(name)).setString(String(text), PasteboardTypeString);
  }
  static std::optional<String> readText(StringView name) {
    return StoredPasteboard(String(name)).string(PasteboardTypeString);
  }

  fs::path runtime_;
};

TEST_F(PasteboardStoreTest, ItemsReachAnotherPasteboardOfTheSameNameWithEveryForm) {
  PasteboardItem rich, plain;
  rich.setString(u"caf\u00e9", PasteboardTypeString);
  rich.setData(bytes("{\\rtf1 x}"), PasteboardTypeRTF);
  rich.setPropertyList(Value(Value::Dictionary{{u"n", Value(-3)}}), u"com.example.plist");
  // A type declared without data: it is stored and listed by types(), yet hasType() is false for
  // it after reading.
  rich.declareType(u"com.example.promised");
  plain.setString(u"second", PasteboardTypeString);
  StoredPasteboard(u"t1").writeItems({rich, plain});

  StoredPasteboard reader(u"t1");
  std::vector<PasteboardItem> items = reader.items();
  ASSERT_EQ(items.size(), 2u);
  EXPECT_EQ(items[0].types(), (std::vector<String>{String(PasteboardTypeString), String(PasteboardTypeRTF),
                                                   u"com.example.plist", u"com.example.promised"}));
  EXPECT_EQ(items[0].string(PasteboardTypeString), u"caf\u00e9");
  EXPECT_EQ(items[0].data(PasteboardTypeRTF), bytes("{\\rtf1 x}"));
  EXPECT_EQ(items[0].propertyList(u"com.example.plist"), Value(Value::Dictionary{{u"n", Value(-3)}}));
  EXPECT_FALSE(items[0].hasType(u"com.example.promised"));
  EXPECT_EQ(reader.strings(), (std::vector<String>{u"caf\u00e9", u"second"}));
  // The file name is p and then the bytes of the name in hex: t is 74 and 1 is 31.
  EXPECT_EQ(storedFiles(), (std::set<std::string>{"p7431"}));

  reader.clearContents();  // an empty pasteboard leaves no file
  EXPECT_TRUE(storedFiles().empty());
  EXPECT_TRUE(StoredPasteboard(u"t1").items().empty());
}

TEST_F(PasteboardStoreTest, OpeningAndReadingWriteNothing) {
  auto opened = Pasteboard::named(u"only-opened");
  EXPECT_EQ(opened->string(PasteboardTypeString), std::nullopt);
  EXPECT_FALSE(opened->canReadItemWithDataConformingToTypes({u"public.text"}));
  // Neither opening nor the two failed reads above may create even the parent folder; the first
  // setString does that.
  EXPECT_FALSE(fs::exists(runtime_ / "quorvane9"));

  opened->setString(u"now", PasteboardTypeString);
  EXPECT_EQ(storedFiles().size(), 1u);
  struct stat info {};
  ASSERT_EQ(::stat(folder().c_str(), &info), 0);
  // The mask 07777 takes in the set-user, set-group and sticky bits too, so none of them may be
  // set either.
  EXPECT_EQ(info.st_mode & 07777, 0700u);
  ASSERT_EQ(::stat(folder().parent_path().c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 07777, 0700u);
}

TEST_F(PasteboardStoreTest, EveryNameStaysOneFileInsideTheStore) {
  const String longName(10 * 1024, u'n');
  String otherLongName = longName;
  // The two long names differ in their last unit only, so a file name made from just the start of
  // a name would put both in one file. The explicit length 8 in the list below keeps the null
  // character and the four letters after it.
  otherLongName.back() = u'm';
  const std::vector<String> names = {u"../../x", u"..", u"a/b", u"", u"/etc/passwd", longName, otherLongName,
                                     String(u"nul\0name", 8)};
  for (const String& name : names) writeText(name, u"text of " + name);

  // As many files as names: no two names share a file, and the empty name has one as well.
  EXPECT_EQ(storedFiles().size(), names.size());
  for (const std::string& file : storedFiles()) {
    EXPECT_LE(file.size(), 17u + 2 * PasteboardStore::MaxHexNameBytes) << file;
    // With these characters only, a file name can hold no slash or dot and so cannot lead out of
    // the folder.
    EXPECT_EQ(file.find_first_not_of("ph0123456789abcdef"), std::string::npos) << file;
  }
  for (const String& name : names) EXPECT_EQ(readText(name), u"text of " + name) << toUtf8(name).substr(0, 20);
  EXPECT_FALSE(fs::exists(runtime_ / "x"));
  EXPECT_FALSE(fs::exists(runtime_ / "quorvane9" / "x"));
  EXPECT_TRUE(fs::is_empty(outside()));
}

TEST_F(PasteboardStoreTest, DamagedOrOversizedFilesReadAsEmptyAndAreReplacedByTheNextWrite) {
  writeText(u"good", u"reference");
  const fs::path good = folder() / PasteboardStore::fileName(u"good");
  const std::string stored = readFile(good).value();

  struct Case {
    const char* what;
    std::function<void(const fs::path&)> damage;
  };
  const std::vector<Case> cases = {
      {"truncated", [&](const fs::path& file) { std::ofstream(file) << stored.substr(0, stored.size() / 2); }},
      {"garbage", [](const fs::path& file) { std::ofstream(file) << "bplist00 not really"; }},
      {"another name's file", [&](const fs::path& file) { fs::copy_file(good, file); }},
      {"huge", [](const fs::path& file) {
         std::ofstream(file) << "x";
         fs::resize_file(file, PasteboardStore::MaxFileBytes + 1);  // sparse: costs no disk
       }},
      {"a folder", [](const fs::path& file) { fs::create_directory(file); }},
      {"a FIFO", [](const fs::path& file) { ASSERT_EQ(::mkfifo(file.c_str(), 0600), 0); }},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.what);
    const fs::path file = folder() / PasteboardStore::fileName(u"bad");
    // The previous case left something at this path, and copy_file and mkfifo both fail when their
    // target exists.
    fs::remove_all(file);
    test.damage(file);
    // For the FIFO this also shows that the read does not wait: a plain blocking open would hang
    // until some process opened the other end for writing.
    EXPECT_TRUE(StoredPasteboard(u"bad").items().empty());
    if (fs::is_directory(file)) continue;  // a folder in the way is not ours to remove
    writeText(u"bad", u"fresh");
    EXPECT_EQ(readText(u"bad"), u"fresh");
  }
  EXPECT_EQ(readText(u"good"), u"reference");
}

TEST_F(PasteboardStoreTest, LinksAreNeverFollowed) {
  writeText(u"setup", u"makes the folders");
  const fs::path target = outside() / "victim";
  std::ofstream(target) << "precious";
  // Using the store's own file name puts the link exactly where the pasteboard will look.
  const fs::path file = folder() / PasteboardStore::fileName(u"linked");
  fs::create_symlink(target, file);

  EXPECT_TRUE(StoredPasteboard(u"linked").items().empty());
  writeText(u"linked", u"new");
  EXPECT_EQ(readText(u"linked"), u"new");
  // The write has put a regular file in place of the link instead of writing through it, so the
  // target keeps its text.
  EXPECT_FALSE(fs::is_symlink(file));
  EXPECT_EQ(readFile(target), "precious");
}

TEST_F(PasteboardStoreTest, FoldersOfWrongModeAreRestrictedAndLinkedFoldersRefused) {
  fs::create_directories(folder());
  // The folder exists before the first write, so the store has to tighten it from 0777 and cannot
  // rely on the mode given at creation.
  fs::permissions(folder(), fs::perms::all);
  writeText(u"p", u"kept private");
  struct stat info {};
  ASSERT_EQ(::stat(folder().c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 07777, 0700u);
  EXPECT_EQ(readText(u"p"), u"kept private");

  fs::remove_all(folder());
  fs::create_directory_symlink(outside(), folder());
  writeText(u"p", u"goes nowhere");
  // The write is dropped: the text can neither be read back nor be found in the folder the link
  // points to.
  EXPECT_EQ(readText(u"p"), std::nullopt);
  EXPECT_TRUE(fs::is_empty(outside()));
}

TEST_F(PasteboardStoreTest, TwoProcessesShareANamedPasteboard) {
  writeText(u"shared", u"from the parent");
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    // The child answers through its exit status and the pasteboard, never through gtest.
    const bool sawParent = readText(u"shared") == u"from the parent";
    writeText(u"shared", u"from the child");
    ::_exit(sawParent ? 0 : 1);
  }
  int status = 0;
  // Waiting for the child's exit makes sure its write is finished before the parent reads. Status
  // 0 means that the child saw the parent's text.
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
  EXPECT_EQ(Pasteboard::named(u"shared")->string(PasteboardTypeString), u"from the child");
}

}  // namespace
}  // namespace qv::platform
