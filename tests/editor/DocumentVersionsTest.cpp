#include "editor/DocumentVersions.h"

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

// Each launch that saves a document keeps one more copy of it: the folder keeps the newest few of
// each name, and leaves the copies of other names and the files that are no copies.
TEST(DocumentVersions, KeepsTheNewestCopiesOfEachName) {
  test::TemporaryFolder documents;
  const fs::path versions = DocumentVersions::folder();
  fs::create_directories(versions);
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

}  // namespace
}  // namespace qv::editor
