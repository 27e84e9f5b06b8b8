// The library file stays loadable whatever moment the application is killed at: a child process
// edits a library through the library window (pages shown and left, items duplicated and
// deleted), and is killed with SIGKILL at random moments until it made at least 200 edits; after
// every kill the file must read back whole.
#include <gtest/gtest.h>

#include <QApplication>

#include <csignal>
#include <cstdlib>
#include <fstream>
#include <random>
#include <thread>

#include <sys/wait.h>
#include <unistd.h>

#include "library/MyLibrary.h"
#include "library_window/EditorContainerWindowController.h"
#include "library_window/EditorNavDataSource.h"
#include "library_window/LibraryPages.h"
#include "platform/FileIO.h"
#include "platform/PropertyList.h"
#include "support/FakeAlertPresenter.h"
#include "support/TemporaryFolder.h"

namespace qv::library_window {
namespace {

namespace fs = std::filesystem;

constexpr char kLibraryVariable[] = "QV_KILL_TEST_LIBRARY";
constexpr int64_t kSeededCleaners = 5;

// The number of cleaners the file at `file` holds; fails the test unless it is a whole library.
int64_t cleanersInFile(const fs::path& file) {
  const std::optional<std::string> bytes = platform::readFile(file);
  EXPECT_TRUE(bytes.has_value());
  Result<Value> read = platform::readPropertyList(bytes.value_or(""));
  EXPECT_TRUE(read.ok()) << "the library file does not parse";
  if (!read.ok()) return -1;
  const Value* version = read->find(LibraryKey::version);
  EXPECT_TRUE(version != nullptr && version->integerOr() == 2);
  const Value* contents = read->find(LibraryKey::contents);
  const Value* cleaners = contents != nullptr ? contents->find(LibraryKey::cleaners) : nullptr;
  EXPECT_TRUE(cleaners != nullptr && cleaners->dictionary() != nullptr);
  return cleaners != nullptr && cleaners->dictionary() != nullptr ? static_cast<int64_t>(cleaners->dictionary()->size()) : -1;
}

// Run only as the child of the test below (it names the library in the environment); it edits
// until it is killed, adding one byte to "<library>.edits" after each edit.
TEST(LibraryWindowKill, DISABLED_EditsUntilKilled) {
  const char* path = std::getenv(kLibraryVariable);
  ASSERT_NE(path, nullptr);
  auto library = std::make_shared<MyLibrary>(fs::path(path));
  library->load();
  FakeAlertPresenter alerts;
  EditorContainerWindowController window(library, {.makePage = libraryPages(), .sheets = libraryItemSheets(), .alerts = &alerts});
  window.showWindow();
  std::ofstream edits(std::string(path) + ".edits", std::ios::app | std::ios::binary);
  for (int64_t edit = 0;; ++edit) {
    const std::vector<EditorNavItem> cleaners = library->navItems(LibraryItemType::cleaner);
    ASSERT_FALSE(cleaners.empty());
    const EditorNavItem& item = cleaners[static_cast<size_t>(edit) % cleaners.size()];
    window.show(item.uuid);
    if (CleanerRecordPtr cleaner = library->cleaner(item.uuid)) {  // the object the page edits
      cleaner->setInfoComment(u"edit " + fromUtf8(std::to_string(edit)));
      cleaner->coreAction()->addChild(QVActionAtom::make(u"text.trim"));
    }
    const EditorNavNodePtr node = EditorNavNode::make(EditorNavType::cleaner, item.name, item.uuid);
    if (edit % 7 == 3) window.coordinator()->duplicateItem(*node);
    if (edit % 7 == 6 && static_cast<int64_t>(cleaners.size()) > kSeededCleaners) window.coordinator()->deleteItem(*node);
    window.show(String(u"#lib.start"));  // leaving the page writes the cleaner and saves
    QApplication::processEvents();
    edits << 'e' << std::flush;
  }
}

TEST(LibraryWindowKill, AKillAtAnyMomentLeavesALibraryThatLoadsWhole) {
  test::TemporaryFolder folder;
  const fs::path file = folder.path() / "library.quorvane9Lib";
  {
    MyLibrary seed(file);
    for (int64_t i = 0; i < kSeededCleaners; ++i) seed.addNewItem(LibraryItemType::cleaner, u"Cleaner");
    ASSERT_TRUE(seed.save());
  }
  const std::string self = fs::read_symlink("/proc/self/exe").string();
  std::mt19937 random(20261227);
  std::uniform_int_distribution<int> delay(150, 1200);  // milliseconds of editing before the kill
  int64_t editsMade = 0;
  int kills = 0;
  while ((editsMade < 200 || kills < 10) && kills < 80) {
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      setenv(kLibraryVariable, file.c_str(), 1);
      setenv("QT_QPA_PLATFORM", "offscreen", 1);
      execl(self.c_str(), self.c_str(), "--gtest_also_run_disabled_tests", "--gtest_filter=LibraryWindowKill.DISABLED_EditsUntilKilled",
            static_cast<char*>(nullptr));
      _exit(127);
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(delay(random)));
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the editing child ended by itself with status " << status;
    ++kills;
    editsMade = static_cast<int64_t>(fs::file_size(fs::path(file.string() + ".edits")));

    SCOPED_TRACE("after kill " + std::to_string(kills) + ", " + std::to_string(editsMade) + " edits");
    const int64_t inFile = cleanersInFile(file);
    ASSERT_GE(inFile, kSeededCleaners);
    MyLibrary reloaded(file);
    reloaded.load();
    ASSERT_EQ(static_cast<int64_t>(reloaded.navItems(LibraryItemType::cleaner).size()), inFile);  // none refused
  }
  EXPECT_GE(editsMade, 200);
  EXPECT_GE(kills, 10);
}

}  // namespace
}  // namespace qv::library_window
