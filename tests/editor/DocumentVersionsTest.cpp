#include "editor/document/DocumentVersions.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "support/TemporaryFolder.h"

namespace qv::editor {
namespace {

namespace fs = std::filesystem;

std::set<std::string> namesIn(const fs::path& folder) {
  std::set<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) names.insert(entry.path().filename().string());
  return names;
}

// The versions folder is the process's own, but the other tests of its program may have saved
// copies into it before.
fs::path emptyVersionsFolder() {
  const fs::path folder = DocumentVersions::folder();
  fs::remove_all(folder);
  fs::create_directories(folder);
  return folder;
}

// Each launch that saves a document keeps one more copy of it: the folder keeps the newest few of
// each name, and leaves the copies of other names and the files that are no copies.
TEST(DocumentVersions, KeepsTheNewestCopiesOfEachName) {
  test::TemporaryFolder documents;
  const fs::path versions = emptyVersionsFolder();
  std::set<std::string> expected;
  for (int second = 0; second < 12; ++second) {  // earlier launches, oldest first
    const std::string time = "2026-01-02-0304" + std::string(second < 10 ? "0" : "") + std::to_string(second);
    std::ofstream(versions / ("doc " + time + ".txt")) << second;
    if (second >= 4) expected.insert("doc " + time + ".txt");
  }
  std::ofstream(versions / "doc 2026-01-02-030411 2.txt") << "the second copy of that second";
  expected.insert("doc 2026-01-02-030411 2.txt");
  for (const char* other : {"doc 2020-01-01-000000.rtf", "other 2020-01-01-000000.txt", "doc notes.txt",
                            "doc 2020-01-01-000000 x.txt", "doc 2020-01-01-00000.txt"}) {
    std::ofstream(versions / other) << "not a copy of doc.txt";
    expected.insert(other);
  }

  const Result<fs::path> copy = DocumentVersions::preserveBeforeOverwrite(documents.write("doc.txt", "now"));
  ASSERT_TRUE(copy.ok()) << copy.error().message;
  expected.insert(copy->filename().string());
  // Thirteen copies and the new one: the four oldest went.
  EXPECT_EQ(namesIn(versions), expected);
  EXPECT_EQ(documents.read(*copy), "now");
}

// Only the file as it was before this process first wrote over it is the user's to keep: later
// saves, under any spelling of its path, add no copy; nor does a file this process made.
TEST(DocumentVersions, KeepsOneCopyOfAFileSavedManyTimes) {
  emptyVersionsFolder();
  test::TemporaryFolder documents;
  const fs::path file = documents.write("twice/notes.txt", "the user's");
  const Result<fs::path> first = DocumentVersions::preserveBeforeOverwrite(file);
  ASSERT_TRUE(first.ok()) << first.error().message;
  ASSERT_FALSE(first->empty());
  documents.write("twice/notes.txt", "first save");
  const fs::path sameFile = documents.path() / "twice" / ".." / "twice" / "notes.txt";
  for (const fs::path& spelling : {file, sameFile}) {
    const Result<fs::path> again = DocumentVersions::preserveBeforeOverwrite(spelling);
    ASSERT_TRUE(again.ok());
    EXPECT_TRUE(again->empty()) << spelling;
  }
  const fs::path made = documents.path() / "twice" / "made.txt";
  EXPECT_TRUE(DocumentVersions::preserveBeforeOverwrite(made)->empty());
  documents.write("twice/made.txt", "ours");
  EXPECT_TRUE(DocumentVersions::preserveBeforeOverwrite(made)->empty());

  std::set<std::string> copies;
  for (const std::string& name : namesIn(DocumentVersions::folder()))
    if (name.starts_with("notes ") || name.starts_with("made ")) copies.insert(name);
  EXPECT_EQ(copies, std::set<std::string>{first->filename().string()});
  EXPECT_EQ(documents.read(*first), "the user's");
}

}  // namespace
}  // namespace qv::editor
