// Turning a fuzzer's bytes into a folder of files, for the readers of packages.
//
// The bytes are entries separated by "\n--- ": each entry is a relative path, a newline and the
// file's bytes. A path is cut at "/" into at most three components, each reduced to letters,
// digits and ". _-" ("" and dot-only components are dropped), so every file stays inside the
// folder. A path that starts with "@" makes a symbolic link whose target is the entry's bytes
// as they stand (inside or outside the folder: the readers must refuse to follow it out).
#pragma once

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <system_error>

namespace qv::fuzz {

class FuzzFolder {
 public:
  // A fresh folder, removed with the object: in memory (/dev/shm) where there is one, as the
  // readers' atomic writes sync every file.
  FuzzFolder() {
    char inMemory[] = "/dev/shm/qv-fuzz-XXXXXX";
    char onDisk[] = "/tmp/qv-fuzz-XXXXXX";
    const char* made = mkdtemp(inMemory);
    if (made == nullptr) made = mkdtemp(onDisk);
    if (made == nullptr) std::abort();
    root_ = made;
  }
  ~FuzzFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(root_, ignored);
  }
  FuzzFolder(const FuzzFolder&) = delete;
  FuzzFolder& operator=(const FuzzFolder&) = delete;

  const std::filesystem::path& root() const { return root_; }

  // Empties `folder` (a path inside the root) and lays the entries of `bytes` out in it.
  void layOut(const std::filesystem::path& folder, std::string_view bytes) const {
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
    std::filesystem::create_directories(folder, ignored);
    constexpr std::string_view separator = "\n--- ";
    while (!bytes.empty()) {
      const size_t end = bytes.find(separator);
      const std::string_view entry = bytes.substr(0, end);
      bytes = end == std::string_view::npos ? std::string_view() : bytes.substr(end + separator.size());
      const size_t newline = entry.find('\n');
      std::string_view path = entry.substr(0, newline);
      const std::string_view contents = newline == std::string_view::npos ? std::string_view() : entry.substr(newline + 1);
      const bool link = path.starts_with('@');
      if (link) path.remove_prefix(1);
      const std::filesystem::path file = safePath(folder, path);
      if (file == folder) continue;
      std::filesystem::create_directories(file.parent_path(), ignored);
      std::filesystem::remove_all(file, ignored);
      if (link) {
        std::filesystem::create_symlink(std::string(contents), file, ignored);
      } else {
        std::ofstream(file, std::ios::binary).write(contents.data(), static_cast<std::streamsize>(contents.size()));
      }
    }
  }

 private:
  static std::filesystem::path safePath(std::filesystem::path path, std::string_view relative) {
    int depth = 0;
    while (!relative.empty() && depth < 3) {
      const size_t slash = relative.find('/');
      std::string component;
      for (char c : relative.substr(0, slash)) {
        const bool kept = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                          c == '.' || c == ' ' || c == '_' || c == '-';
        if (kept) component += c;
      }
      relative = slash == std::string_view::npos ? std::string_view() : relative.substr(slash + 1);
      if (component.find_first_not_of('.') == std::string::npos) continue;
      path /= component;
      ++depth;
    }
    return path;
  }

  std::filesystem::path root_;
};

}  // namespace qv::fuzz
