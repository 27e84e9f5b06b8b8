// The per-user folders of the system, after the XDG base-directory rules.
//
//  - home(): $HOME, else the password database's home of the user.
//  - dataHome(): $XDG_DATA_HOME when it is an absolute path, else ~/.local/share. This is the
//    per-user "Application Support" folder.
//  - configHome(): $XDG_CONFIG_HOME when absolute, else ~/.config.
//  - applicationSupport(): dataHome()/Quorvane, the application's own folder.
//  - groupContainer(): dataHome()/quorvane9-group, shared by the application and its helpers.
//  - userDefaults(): configHome()/quorvane9, where the defaults files live.
// The last three are created (with missing parents, as the umask allows) when missing; they answer the path
// even when that fails, with the reason in `error` when given. The environment is read on every
// call, so tests move every folder by setting the variables. Thread-safe.
#pragma once

#include <filesystem>
#include <system_error>

namespace qv::platform {

class Folders {
 public:
  static std::filesystem::path home();
  static std::filesystem::path dataHome();
  static std::filesystem::path configHome();

  static std::filesystem::path applicationSupport(std::error_code* error = nullptr);
  static std::filesystem::path groupContainer(std::error_code* error = nullptr);
  static std::filesystem::path userDefaults(std::error_code* error = nullptr);

  // Creates `folder` with its missing parents (modes as the umask allows). An existing folder
  // is success; a file in the way gives errc::not_a_directory.
  static std::error_code createFolder(const std::filesystem::path& folder);
};

}  // namespace qv::platform
