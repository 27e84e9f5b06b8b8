// Reading every layout of import file, from files that Python's plistlib writes.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "import/QVCleanerImporter.h"
#include "library/MyLibrary.h"
#include "platform/Log.h"

namespace qv {
namespace {

namespace fs = std::filesystem;

const char* const FixtureScript = R"PY(
import os, plistlib, sys
root = sys.argv[1]
def path(*parts):
    p = os.path.join(root, *parts)
    os.makedirs(os.path.dirname(p), exist_ok=True)
    return p
def write(value, *parts, fmt=plistlib.FMT_BINARY):
    with open(path(*parts), 'wb') as f:
        plistlib.dump(value, f, fmt=fmt)
def current(name, uuid):
    return {'fileVersion': 6, 'version': 6, 'uuid': uuid, 'name': name, 'revision': 1,
            'actionList': [{'identifier': 'cleaner.actions'}, {'identifier': 'endlist'}]}
def format8(name, uuid):
    return {'version': 5, 'uuid': uuid, 'name': name, 'revision': 2,
            'core-actionlist': [{'identifier': 'cleaner.actions', 'parameters': {}},
                                {'identifier': 'endlist', 'parameters': {}}]}
group = {'uid': 'G-B', 'name': 'B', 'list': ['#LABEL:Top', 'C-A', '#SPACER']}

write(current('A', 'C-A'), 'db.quorvane9data', 'cleaner_a.plist')
write(group, 'db.quorvane9data', 'group_b.plist', fmt=plistlib.FMT_XML)
write(current('Notes', 'C-N'), 'db.quorvane9data', 'notes.plist')
write(['not', 'a', 'dictionary'], 'db.quorvane9data', 'cleaner_list.plist')
with open(path('db.quorvane9data', 'cleaner_damaged.plist'), 'wb') as f:
    f.write(b'bplist00\xff\xff')
os.makedirs(path('db.quorvane9data', 'cleaner_folder', 'x'))
write(current('Outside', 'C-O'), 'outside.plist')
os.symlink(path('outside.plist'), path('db.quorvane9data', 'cleaner_link.plist'))

write({'version': 1, 'cleaners': [current('A', 'C-A')], 'groups': [group]}, 'one.quorvane9library')
write({'version': 2, 'cleaners': [format8('A', 'C-8')], 'groups': []}, 'two.quorvane8library')
write({'version': 2, 'cleaners': 'none', 'groups': [group], 'min-required': '9.0'}, 'groups.quorvane9library')
write({'version': '2', 'cleaners': [current('A', 'C-A')], 'groups': []}, 'textversion.quorvane9library')
write({'version': 2, 'groups': [group],
       'cleaners': [current(n, u) for n, u in [('b', '1'), ('a', '2'), ('B', '3'), ('A', '4'), ('a', '5')]]},
      'order.quorvane9library')
write({'version': 1, 'cleaners': [format8('Eight', 'C-8')], 'groups': [group]}, 'eight.quorvane8library')
write({'version': 1, 'cleaners': [{'version': 5, 'revision': 1, 'core-actionlist': []}], 'groups': []},
      'nameless.quorvane8library')

write({'data': [format8('Seven', 'C-7')]}, 'old.quorvanedata', 'Contents', 'custom_cleaners.plist')
with open(path('old.quorvanedata', 'Contents', 'PkgInfo'), 'wb') as f:
    f.write(b'????????')

os.makedirs(path('linked.quorvanedata', 'x'))
os.symlink(path('old.quorvanedata', 'Contents'), path('linked.quorvanedata', 'Contents'))

write(format8('Single', 'C-S'), 'single.quorvane8cleaner', fmt=plistlib.FMT_XML)
with open(path('damaged.quorvane9cleaner'), 'wb') as f:
    f.write(b'<?xml version="1.0"?><plist><dict><key>a</key>')
)PY";

class QVCleanerImporterReadTest : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    root_ = fs::path(std::getenv("XDG_CACHE_HOME")) / "import-files";
    fs::create_directories(root_);
    const fs::path script = root_ / "make.py";
    std::ofstream(script) << FixtureScript;
    const std::string command = "python3 '" + script.string() + "' '" + root_.string() + "'";
    written_ = std::system(command.c_str()) == 0;
  }

  void SetUp() override {
    if (!written_) GTEST_SKIP() << "python3 could not write the fixtures";
  }

  static ImportFileContainerPtr read(const char* name) { return QVCleanerImporter().readFrom(root_ / name); }

  static std::vector<String> names(const ImportItemPtr& row) {
    std::vector<String> found;
    for (const ImportItemPtr& item : row->children) found.push_back(item->name);
    return found;
  }

  static inline fs::path root_;
  static inline bool written_ = false;
};

TEST_F(QVCleanerImporterReadTest, ReadsTheCleanerAndGroupFilesOfADatabasePackage) {
  const ImportFileContainerPtr container = read("db.quorvane9data");
  EXPECT_EQ(container->fileType, ImportFileType::v9database);
  EXPECT_EQ(container->name, u"db.quorvane9data");
  // notes.plist has no prefix; the list, the damaged file, the folder and the link are passed over.
  ASSERT_EQ(names(container->cleaners()), std::vector<String>{u"A"});
  ASSERT_EQ(names(container->groups()), std::vector<String>{u"B"});
  const ImportItemPtr& group = container->groups()->children[0];
  EXPECT_EQ(group->uuid, u"G-B");
  EXPECT_EQ(group->parentFileContainer.lock(), container);
  EXPECT_EQ(container->children(), (std::vector<ImportItemPtr>{container->cleaners(), container->groups()}));
}

TEST_F(QVCleanerImporterReadTest, ReadsALibraryFileOnlyOfItsGenerationsVersion) {
  const struct {
    const char* file;
    std::vector<String> cleaners;
    std::vector<String> groups;
  } cases[] = {
      {"one.quorvane9library", {}, {}},
      {"two.quorvane8library", {}, {}},
      {"textversion.quorvane9library", {}, {}},
      {"groups.quorvane9library", {}, {u"B"}},  // cleaners that are no array still leave the groups
      {"eight.quorvane8library", {u"Eight"}, {u"B"}},
  };
  for (const auto& [file, cleaners, groups] : cases) {
    const ImportFileContainerPtr container = read(file);
    EXPECT_EQ(names(container->cleaners()), cleaners) << file;
    EXPECT_EQ(names(container->groups()), groups) << file;
  }
  // The format-8 cleaner arrives converted.
  const ImportItemPtr eight = read("eight.quorvane8library")->cleaners()->children.at(0);
  EXPECT_EQ(eight->convertedDict->find(u"version")->second, Value(6));
  EXPECT_EQ(eight->originalDict->find(u"version")->second, Value(5));
}

TEST_F(QVCleanerImporterReadTest, NamesARecordWithoutANameUntitledOnItsRowAndInTheLibrary) {
  const ImportFileContainerPtr container = read("nameless.quorvane8library");
  EXPECT_EQ(names(container->cleaners()), std::vector<String>{u"Untitled Item"});

  auto library = std::make_shared<MyLibrary>(std::nullopt);
  QVCleanerImporter(library).importItems(container->flatList(), true, nullptr);
  const CleanerRecordPtr imported = library->cleaner(container->cleaners()->children.at(0)->uuid);
  ASSERT_NE(imported, nullptr);
  EXPECT_EQ(imported->name(), u"Untitled Item");
}

TEST_F(QVCleanerImporterReadTest, SortsByNameCaseSensitivelyKeepingFileOrderForEqualNames) {
  const ImportFileContainerPtr container = read("order.quorvane9library");
  std::vector<String> uuids;
  for (const ImportItemPtr& item : container->cleaners()->children) uuids.push_back(item->uuid);
  EXPECT_EQ(names(container->cleaners()), (std::vector<String>{u"A", u"B", u"a", u"a", u"b"}));
  EXPECT_EQ(uuids, (std::vector<String>{u"4", u"3", u"2", u"5", u"1"}));
}

TEST_F(QVCleanerImporterReadTest, ReadsAGeneration7PackageWithoutGroups) {
  const ImportFileContainerPtr container = read("old.quorvanedata");
  EXPECT_EQ(container->fileType, ImportFileType::v7database);
  EXPECT_EQ(names(container->cleaners()), std::vector<String>{u"Seven"});
  EXPECT_EQ(container->children(), std::vector<ImportItemPtr>{container->cleaners()});
  // A "Contents" that is a link to another package's is not followed.
  EXPECT_TRUE(read("linked.quorvanedata")->flatList().empty());
}

TEST_F(QVCleanerImporterReadTest, ShowsASingleCleanerFileWithoutARow) {
  const ImportFileContainerPtr single = read("single.quorvane8cleaner");
  EXPECT_TRUE(single->isSingleItemContainer);
  ASSERT_EQ(single->children().size(), 1u);
  EXPECT_EQ(single->children()[0]->name, u"Single");
  EXPECT_EQ(single->children()[0]->uuid, u"C-S");

  const ImportFileContainerPtr damaged = read("damaged.quorvane9cleaner");
  EXPECT_FALSE(damaged->isSingleItemContainer);
  EXPECT_TRUE(damaged->flatList().empty());
  platform::Log::Capture log;  // nothing there: the kind is unknown, and that is logged
  EXPECT_TRUE(read("missing.quorvane9cleaner")->flatList().empty());
}

TEST_F(QVCleanerImporterReadTest, LogsTheContainerRoadTakenWithTheWrongKind) {
  const QVCleanerImporter importer;
  platform::Log::Capture log;
  const ImportFileContainerPtr unknown = ImportFileContainer::make(root_ / "notes.txt");
  importer.readContainerContentsWithin(*unknown);
  const ImportFileContainerPtr single = importer.readFrom(root_ / "single.quorvane8cleaner");
  importer.readContainerContentsWithin(*single);
  const std::string base = "file://" + root_.string();
  EXPECT_EQ(log.outLines(), (std::vector<std::string>{
                                "importContainerContents(within:) called with unknown type " + base + "/notes.txt",
                                "importContainerContents(within:) called on non-container " + base +
                                    "/single.quorvane8cleaner"}));
  EXPECT_TRUE(unknown->flatList().empty());
}

}  // namespace
}  // namespace qv
