// Services is the one object through which a process reaches its process-wide services: the
// platform's (PlatformServices, its base: defaults, fonts, spell checker, general pasteboard,
// notification centres, string tables, random source) and those that only the engine layer can
// name: the command map, the plug-in registry, the entity table, the main library and the engine,
// and the bounds of the actions that run outside code.
//
// It lives in the engine layer because that is the lowest layer that can name every member; the
// platform layer sees its own half through `platform::platformServices()`, which is the same
// object. The bootstrap (library/Bootstrap.h) fills a set and installs it; a test installs a fresh
// set for a scope (tests/support/ScopedServices.h). Installing replaces the whole set, both halves.
//
// What callers may rely on:
//  - Members this layer adds are filled by whoever installs the set; `installed(member, what)`
//    answers the member, or throws std::logic_error naming what is missing when the process was
//    not set up, so a forgotten set-up fails at once instead of cleaning with nothing.
//  - `services()` REQUIRES a set to be installed.
//
// Main thread only, except the platform half (see PlatformServices.h).
#pragma once

#include <chrono>
#include <memory>
#include <stdexcept>
#include <string>

#include "platform/PlatformServices.h"

namespace qv {

class ActionPluginsData;
class CommandMap;
class QuorvaneEngine;
class StringEntityTable;
class UserLibrary;

// How long one run of outside code may last: a workflow (RunAutomatorAction) and a script
// (JavascriptAction). The defaults are the shipped ones; a set made for a test may shorten them.
struct RunLimits {
  std::chrono::milliseconds workflowRunTime = std::chrono::seconds(30);
  double scriptExecutionSeconds = 10.0;
};

class Services final : public platform::PlatformServices {
 public:
  std::shared_ptr<CommandMap> commandMap;
  std::shared_ptr<ActionPluginsData> plugins;
  std::shared_ptr<StringEntityTable> entities;
  std::shared_ptr<UserLibrary> mainLibrary;
  std::shared_ptr<QuorvaneEngine> engine;
  RunLimits runLimits;

  // Makes `services` the process's set and answers the previous one (nullptr when none).
  static std::shared_ptr<Services> install(std::shared_ptr<Services> services);
};

Services& services();

template <typename T>
T& installed(const std::shared_ptr<T>& member, const char* what) {
  if (!member) throw std::logic_error(std::string("the process was not set up: no ") + what);
  return *member;
}

}  // namespace qv
