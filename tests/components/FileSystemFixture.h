// A private folder per test, with helpers that lay out entries in it. `root` ends with "/".
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace qv {

class FileSystemFixture : public testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (std::filesystem::temp_directory_path() / "qv-fs-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    root = std::filesystem::canonical(pattern).string() + "/";
    previousDirectory = std::filesystem::current_path();
  }
  void TearDown() override {
    std::filesystem::current_path(previousDirectory);
    std::filesystem::remove_all(root);
  }

  // Makes the file `relative` (and its folders) under root, holding `contents`.
  std::string file(const std::string& relative, const std::string& contents = "") {
    const std::filesystem::path path = root + relative;
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << contents;
    return path.string();
  }
  // Makes the folder `relative` under root; answers its path with the closing "/".
  std::string folder(const std::string& relative) {
    std::filesystem::create_directories(root + relative);
    return root + relative + (relative.ends_with('/') ? "" : "/");
  }
  std::string contentsOf(const std::string& relative) {
    std::ifstream in(root + relative, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  bool exists(const std::string& relative) { return std::filesystem::exists(std::filesystem::symlink_status(root + relative)); }

  std::string root;
  std::filesystem::path previousDirectory;
};

}  // namespace qv
