// Folders named by type: each folder is a value of its own class, knows its ancestors and its base
// location, and derives its name, relative path and location from the names of its class and of
// its ancestors' classes ("Application_Support" is the folder "Application Support"). A chain of
// typed steps reaches a folder: Library::root().applicationSupport().quorvane().workflows().
//
// These classes only compute locations; they neither create nor check folders. The Application
// Support step lies where the system keeps per-user application data ($XDG_DATA_HOME), so the
// Workflows folder is the one in the application's own folder (platform::Folders::applicationSupport()
// / "Workflows") while its `path` still reads "Library/Application Support/Quorvane/Workflows".
//
// Folder values are immutable: building a child never changes its parent. Thread-safe.
#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <vector>

#include "platform/String.h"

namespace qv {

class CustomDirectory;

class DynamicDirectory {
 public:
  using Path = std::filesystem::path;
  using Chain = std::vector<std::shared_ptr<const DynamicDirectory>>;

  DynamicDirectory(Path baseURL, Chain previous) : baseURL_(std::move(baseURL)), previous_(std::move(previous)) {}
  virtual ~DynamicDirectory() = default;

  virtual String folderName() const = 0;
  virtual std::shared_ptr<const DynamicDirectory> clone() const = 0;
  // Where this folder lies when the system decides it rather than the chain; nothing by default.
  virtual std::optional<Path> fixedLocation() const { return std::nullopt; }

  const Path& baseURL() const { return baseURL_; }
  const Chain& previous() const { return previous_; }
  // The ancestors followed by this folder.
  Chain pathChain() const;
  // The folder names of the chain joined with "/".
  String path() const;
  // The location as a directory (ends with "/").
  Path url() const;

  template <typename Folder>
  Folder child() const { return Folder(baseURL_, pathChain()); }
  CustomDirectory custom(const String& name) const;

  // The text before the first blank.
  static String firstWord(StringView text);

 private:
  Path baseURL_;
  Chain previous_;
};

// A folder whose name is given at run time.
class CustomDirectory final : public DynamicDirectory {
 public:
  CustomDirectory(String folderName, Path baseURL, Chain previous)
      : DynamicDirectory(std::move(baseURL), std::move(previous)), folderName_(std::move(folderName)) {}
  String folderName() const override { return folderName_; }
  std::shared_ptr<const DynamicDirectory> clone() const override { return std::make_shared<CustomDirectory>(*this); }

 private:
  String folderName_;
};

// A folder named by its class: the class's kTypeName, up to its first blank, with "_" as blanks.
class Directory : public DynamicDirectory {
 public:
  using DynamicDirectory::DynamicDirectory;

 protected:
  static String nameFromType(StringView typeName);
};

template <typename Self>
class NamedDirectory : public Directory {
 public:
  using Directory::Directory;
  String folderName() const override { return nameFromType(Self::kTypeName); }
  std::shared_ptr<const DynamicDirectory> clone() const override {
    return std::make_shared<Self>(static_cast<const Self&>(*this));
  }
};

class AppFolder {
 public:
  // The user's home folder, computed once.
  static const std::filesystem::path& baseURL();
};

class Library : public NamedDirectory<Library> {
 public:
  static constexpr StringView kTypeName = u"Library";
  class Caches;
  class Application_Support;

  using NamedDirectory::NamedDirectory;
  static Library root();
  Caches caches() const;
  Application_Support applicationSupport() const;
};

class Library::Caches : public NamedDirectory<Library::Caches> {
 public:
  static constexpr StringView kTypeName = u"Caches";
  using NamedDirectory::NamedDirectory;
};

class Library::Application_Support : public NamedDirectory<Library::Application_Support> {
 public:
  static constexpr StringView kTypeName = u"Application_Support";
  class Quorvane;

  using NamedDirectory::NamedDirectory;
  std::optional<Path> fixedLocation() const override;
  Quorvane quorvane() const;
};

class Library::Application_Support::Quorvane : public NamedDirectory<Library::Application_Support::Quorvane> {
 public:
  static constexpr StringView kTypeName = u"Quorvane";
  class Workflows;

  using NamedDirectory::NamedDirectory;
  Workflows workflows() const;
};

class Library::Application_Support::Quorvane::Workflows
    : public NamedDirectory<Library::Application_Support::Quorvane::Workflows> {
 public:
  static constexpr StringView kTypeName = u"Workflows";
  using NamedDirectory::NamedDirectory;
};

class Documents : public NamedDirectory<Documents> {
 public:
  static constexpr StringView kTypeName = u"Documents";
  using NamedDirectory::NamedDirectory;
  static Documents root();
};

}  // namespace qv
