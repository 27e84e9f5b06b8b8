// The two places the system writes diagnostic lines to.
//
//  - out(line): standard output, one line per call ("\n" appended). The command-line tool can send
//    this sink to standard error instead (setStdoutToStderr), to keep its own output clean.
//  - system(line): the system log (syslog, identity "quorvane") and a copy on standard error.
//
// Lines are UTF-8 (a String is converted). While a Log::Capture is alive, both sinks append to it
// instead of printing: tests read exactly the lines the system wrote. Captures nest; the newest one
// collects. All functions are thread-safe; a line is written whole.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/String.h"

namespace qv::platform {

class Log {
 public:
  static void out(std::string_view line);
  static void out(StringView line);
  static void system(std::string_view line);
  static void system(StringView line);
  static void setStdoutToStderr(bool enabled);

  class Capture {
   public:
    Capture();
    ~Capture();
    Capture(const Capture&) = delete;
    Capture& operator=(const Capture&) = delete;

    // The lines so far, in order, without their "\n".
    std::vector<std::string> outLines() const;
    std::vector<std::string> systemLines() const;

   private:
    friend class Log;
    Capture* previous_ = nullptr;
    std::vector<std::string> out_;
    std::vector<std::string> system_;
  };
};

}  // namespace qv::platform
