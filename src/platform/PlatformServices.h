// PlatformServices holds the process-wide services of the platform layer: the user defaults, the
// fonts, the spell checker, the general and the named pasteboards, the local and the distributed
// notification centres, the desktop notifications, the string tables, the random source and the hook of long waits. The log stays outside: it
// is written from worker threads that may outlive a set, and Log::Capture already gives tests a
// scoped replacement.
//
// It is the lower half of the one services object of a process: `qv::Services` (engine/Services.h)
// derives from it and adds what only higher layers can name (the command map, the plug-ins, the
// entity table, the main library and the engine). A layer reaches its services through the lowest
// header that can name them; installing a `qv::Services` replaces both halves at once, so the two
// never come from different sets. The platform's own accessors (`FontManager::shared()`,
// `Pasteboard::general()`, ...) read the installed set.
//
// What callers may rely on:
//  - A member left empty is made on first use as the system's own service (the fontconfig
//    manager, the default dictionary, the desktop notification centre, the files under the XDG
//    folders, a fresh in-memory general pasteboard), so a process pays only for what it uses.
//    Tests fill members with in-memory stand-ins before use.
//  - `platformServices()` REQUIRES a set to be installed (the bootstrap does it, tests do it for
//    every process); without one it throws std::logic_error.
//  - Members are made under the set's lock, so a worker thread may use them; filling a member
//    directly is for set-up, before other threads run.
#pragma once

#include <map>
#include <memory>
#include <mutex>

#include "platform/StringTable.h"

namespace qv {
class RandomSource;
}

namespace qv::platform {

class DistributedNotificationCenter;
class FontManager;
class NotificationCenter;
class Pasteboard;
class SpellChecker;
class UserDefaults;
class UserNotificationCenter;
class WaitHook;

class PlatformServices {
 public:
  PlatformServices() = default;
  virtual ~PlatformServices() = default;
  PlatformServices(const PlatformServices&) = delete;
  PlatformServices& operator=(const PlatformServices&) = delete;

  std::shared_ptr<UserDefaults> standardDefaults;  // the application's settings
  std::shared_ptr<UserDefaults> groupDefaults;     // the application group's settings
  std::shared_ptr<FontManager> fonts;
  std::shared_ptr<SpellChecker> spellChecker;
  std::shared_ptr<Pasteboard> generalPasteboard;
  std::map<String, std::shared_ptr<Pasteboard>, std::less<>> namedPasteboards;  // main thread only
  std::shared_ptr<NotificationCenter> notificationCenter;
  std::shared_ptr<DistributedNotificationCenter> distributedCenter;
  std::shared_ptr<UserNotificationCenter> userNotifications;
  std::shared_ptr<RandomSource> random;
  // What waits for outside programs and scripts do meanwhile; left empty, they block (the command line).
  std::shared_ptr<WaitHook> waitHook;
  StringTables stringTables;

  // The member, made by `make` first when it is empty.
  template <typename T, typename Make>
  std::shared_ptr<T> made(std::shared_ptr<T> PlatformServices::*member, Make make) {
    std::lock_guard lock(mutex_);  // recursive: making one member may use another
    std::shared_ptr<T>& slot = this->*member;
    if (!slot) slot = make();
    return slot;
  }

 private:
  std::recursive_mutex mutex_;
};

// The installed set. REQUIRES: one is installed.
PlatformServices& platformServices();
// Installs `services` and answers the previous set; for `qv::Services::install` only, which keeps
// both halves one object.
std::shared_ptr<PlatformServices> installPlatformServices(
    std::shared_ptr<PlatformServices> services);

}  // namespace qv::platform
