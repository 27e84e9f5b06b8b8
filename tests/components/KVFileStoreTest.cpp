/*
 * Runs KVFileStore against real files in a temporary root and checks both the returned results and
 * the exact list of files left behind. A key becomes an escaped file name in the store's folder,
 * and the value replaced by an update or taken out by a removal moves to the version folder under
 * the same name. Write failures are produced by a file manager with a limited allowance, which
 * shows the order of the two writes inside an update.
 */
#include "components/KVFileStore.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "components/FileSystemFixture.h"
#include "platform/PropertyList.h"

namespace qv {
namespace {

namespace fs = std::filesystem;

// Refuses every write after the first `writes` it lets through, as a full disk would.
class FailingFileManager final : public FileManager {
 public:
  bool createFile(const std::string& path, std::string_view contents) override {
    // The allowance is spent before the real write is tried, so a write that fails on disk uses
    // one up too.
    if (writes == 0) return false;
    --writes;
    return FileManager::createFile(path, contents);
  }
  // Starts at 0, so a store given this manager can write nothing until the test grants an
  // allowance.
  int writes = 0;
};

class KVFileStoreTest : public FileSystemFixture {
 protected:
  // The store is constructed without a location and receives one under root here, once the base
  // fixture is set up.
  void SetUp() override {
    FileSystemFixture::SetUp();
    store.setDatabaseURL(fs::path(root) / "store");
  }
  // Every file under the root, relative to it.
  std::vector<std::string> files() const {
    std::vector<std::string> found;
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
      if (entry.is_regular_file()) found.push_back(fs::relative(entry.path(), root).string());
    }
    // Directory iteration has no defined order, so the names are sorted to compare with fixed
    // lists.
    std::sort(found.begin(), found.end());
    return found;
  }

  std::shared_ptr<FailingFileManager> manager = std::make_shared<FailingFileManager>();
  KVFileStore store{FileManager::defaultManager(), std::nullopt, "kv", "versions"};
};

TEST_F(KVFileStoreTest, KeepsItsLocationAndNames) {
  store.setDatabaseURL("/data/store");
  EXPECT_EQ(store.databaseURL(), fs::path("/data/store"));
  EXPECT_EQ(store.fileExtension(), "kv");
  EXPECT_EQ(store.fileVersFolder(), "versions");
  store.setFileManager(manager);
  EXPECT_EQ(store.fileManager(), manager);
}

TEST_F(KVFileStoreTest, CreatesReadsUpdatesAndDeletesEntries) {
  const Value first(Value::Dictionary{{u"n", Value(1)}, {u"when", Value(Date{2.5})}});
  ASSERT_TRUE(store.create(u"item", first).ok());
  // Creating replaces nothing, so no version file appears yet.
  EXPECT_EQ(files(), std::vector<std::string>{"store/item.kv"});
  EXPECT_EQ(*store.read(u"item"), first);
  EXPECT_EQ(store.create(u"item", Value(2)).error().message, "An entry exists for the key");

  ASSERT_TRUE(store.update(u"item", Value(u"second")).ok());
  EXPECT_EQ(*store.read(u"item"), Value(u"second"));
  EXPECT_EQ(*store.previousValue(u"item"), first);  // kept in the version folder

  ASSERT_TRUE(store.remove(u"item").ok());
  EXPECT_EQ(store.read(u"item").error().message, "No entry for the key");
  // Removal keeps the removed value in the same version file, overwriting the first one: a key has
  // one previous version, not a history.
  EXPECT_EQ(*store.previousValue(u"item"), Value(u"second"));
  EXPECT_EQ(files(), std::vector<std::string>{"store/versions/item.kv"});

  EXPECT_EQ(store.update(u"none", Value(1)).error().message, "No entry for the key");
  EXPECT_EQ(store.remove(u"none").error().message, "No entry for the key");
  EXPECT_EQ(store.previousValue(u"none").error().message, "No previous version of the key");
}

TEST_F(KVFileStoreTest, ReducesEveryKeyToOneFileNameInItsFolder) {
  // Each key would be trouble as a raw file name: path steps, separators, a leading dot, the
  // escape character itself, a line break, non-ASCII text, or an ending equal to the extension.
  const std::vector<String> keys = {u"../../escape", u"a/b", u".hidden", u"..", u"%41", u"A",
                                    u"line\nbreak", u"ключ 😀", u"x.kv"};
  for (const String& key : keys) ASSERT_TRUE(store.create(key, Value(key)).ok()) << toUtf8(key);
  for (const std::string& file : files()) {
    EXPECT_EQ(fs::path(file).parent_path(), "store") << file;
    EXPECT_EQ(file.find_first_of("\n."), file.find(".kv")) << file;  // the one dot starts the extension
  }
  // Distinct keys, distinct files, each giving its key back.
  std::vector<String> sorted = keys;
  std::sort(sorted.begin(), sorted.end());
  // allKeys returns the keys in string order, whatever order they were created in.
  EXPECT_EQ(*store.allKeys(), sorted);
  for (const String& key : keys) EXPECT_EQ(*store.read(key), Value(key)) << toUtf8(key);
  EXPECT_TRUE(exists("store/%2E%2E%2F%2E%2E%2Fescape.kv"));

  EXPECT_EQ(store.create(u"", Value(1)).error().message, "An empty key names no entry");
  // 0xD800 is half of a surrogate pair and has no UTF-8 form, so no file name can be made from it.
  EXPECT_EQ(store.create(String(1, 0xD800), Value(1)).error().message, "The key is not valid text");
  // With ".kv" this makes 248 bytes, one over the limit. A temporary named like the one in the
  // listing test adds eight more characters, which takes 247 to 255, the usual maximum for a file
  // name.
  EXPECT_EQ(store.create(String(245, u'k'), Value(1)).error().message, "The key is too long to name a file");
  EXPECT_TRUE(store.create(String(244, u'k'), Value(1)).ok());  // 247 bytes with ".kv"
  store.setFileExtension("");
  // Without an extension the file name is just the key, so this entry would land on the version
  // folder itself; with "kv" it would be versions.kv.
  EXPECT_EQ(store.create(u"versions", Value(1)).error().message, "The key names the store's version folder");
}

TEST_F(KVFileStoreTest, ListsOnlyTheFilesItWrites) {
  EXPECT_TRUE(store.allKeys()->empty());  // no folder yet
  ASSERT_TRUE(store.create(u"kept", Value(1)).ok());
  ASSERT_TRUE(store.update(u"kept", Value(2)).ok());
  file("store/.kept.kv.Xa81Qz");  // a write's temporary
  file("store/notes.txt");
  // The store escapes with capital digits, as in %2F. Accepting this spelling too would let two
  // files stand for one key.
  file("store/lower%2fcase.kv");  // not the spelling the store writes
  folder("store/folder.kv");
  EXPECT_EQ(*store.allKeys(), std::vector<String>{u"kept"});
  file("store/damaged.kv", "bplist00\xff");
  EXPECT_EQ(store.read(u"damaged").error().message, "The entry's file is damaged");
}

TEST_F(KVFileStoreTest, AFailedWriteLeavesTheEntryAsItWas) {
  store.setFileManager(manager);
  // The single permitted write is used up by create, so the update and the removal below fail at
  // their first write.
  manager->writes = 1;
  ASSERT_TRUE(store.create(u"item", Value(1)).ok());
  // Neither the previous version nor the new value can be written: nothing changes.
  EXPECT_EQ(store.update(u"item", Value(2)).error().message, "Could not keep the entry's previous version");
  EXPECT_EQ(store.remove(u"item").error().message, "Could not keep the entry's previous version");
  EXPECT_EQ(*store.read(u"item"), Value(1));
  // The previous version is kept but the new value cannot be written.
  manager->writes = 1;
  // The one write granted goes to the version file, which is written first; the entry's own write
  // then fails and the old value stays readable.
  EXPECT_EQ(store.update(u"item", Value(2)).error().message, "Could not write the entry's file");
  EXPECT_EQ(*store.read(u"item"), Value(1));
  EXPECT_EQ(store.create(u"other", Value(1)).error().message, "Could not write the entry's file");
  // The half-done update leaves its version file behind, while the failed create of "other" leaves
  // nothing.
  EXPECT_EQ(files(), (std::vector<std::string>{"store/item.kv", "store/versions/item.kv"}));
}

TEST_F(KVFileStoreTest, RefusesEveryOperationWithoutAUsableLocation) {
  // Each row spoils one setting: no location, an extension containing a separator, or a version
  // folder that is empty or leads out of the store. Construction accepts them all, and the
  // operations report the error.
  for (const auto& [url, extension, versions] : std::vector<std::tuple<std::optional<fs::path>, std::string, std::string>>{
           {std::nullopt, "kv", "versions"},
           {fs::path(root) / "store", "kv/..", "versions"},
           {fs::path(root) / "store", "kv", "../versions"},
           {fs::path(root) / "store", "kv", ".."},
           {fs::path(root) / "store", "kv", ""}}) {
    KVFileStore unusable(FileManager::defaultManager(), url, extension, versions);
    EXPECT_FALSE(unusable.create(u"a", Value(1)).ok());
    EXPECT_FALSE(unusable.read(u"a").ok());
    EXPECT_FALSE(unusable.allKeys().ok());
  }
  EXPECT_TRUE(files().empty());
}

// A derived store stores its values in another form.
class XmlStore final : public KVFileStore {
 public:
  using KVFileStore::KVFileStore;
  // Only writing is overridden. Reading stays with the base class, whose decoder therefore has to
  // accept the XML form as well.
  std::string encodeValue(const Value& value) const override { return platform::writeXmlPropertyList(value); }
};

TEST_F(KVFileStoreTest, ADerivedStoreChoosesTheFormOfItsFiles) {
  XmlStore xml(FileManager::defaultManager(), fs::path(root) / "store", "plist", "versions");
  ASSERT_TRUE(xml.create(u"item", Value(u"text")).ok());
  EXPECT_TRUE(contentsOf("store/item.plist").starts_with("<?xml"));
  EXPECT_EQ(*xml.read(u"item"), Value(u"text"));
}

}  // namespace
}  // namespace qv
