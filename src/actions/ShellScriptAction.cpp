#include "actions/ShellScriptAction.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <string>

extern char** environ;

namespace qv {

namespace {

constexpr char16_t launchFailure[] = u"--- Error running command - Unable to launch /bin/bash ---";
constexpr char16_t decodeFailure[] =
    u"--- Error running command - Unable to initialize string from file data ---";
constexpr char16_t limitFailure[] = u"--- Error running command - Output exceeds the limit ---";

// Closes the descriptor when it goes out of scope.
struct FileDescriptor {
  int fd = -1;
  ~FileDescriptor() {
    if (fd >= 0) ::close(fd);
  }
};

struct SpawnActions {
  posix_spawn_file_actions_t actions;
  SpawnActions() { posix_spawn_file_actions_init(&actions); }
  ~SpawnActions() { posix_spawn_file_actions_destroy(&actions); }
};

void waitFor(pid_t pid) {
  int status = 0;
  while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
}

}  // namespace

void ShellScriptAction::performAction(AttributedString&) {}

String ShellScriptAction::runWithCommand(const String& command) {
  return runWithCommand(command, "/bin/bash", maxOutputBytes);
}

String ShellScriptAction::runWithCommand(const String& command, const char* shellPath, size_t outputLimit) {
  int fds[2];
  if (::pipe2(fds, O_CLOEXEC) != 0) return launchFailure;
  FileDescriptor readEnd{fds[0]};
  FileDescriptor writeEnd{fds[1]};

  SpawnActions spawn;
  posix_spawn_file_actions_addopen(&spawn.actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_adddup2(&spawn.actions, writeEnd.fd, STDOUT_FILENO);

  std::string script = toUtf8(command);
  std::string program = shellPath;
  std::string dashC = "-c";
  char* argv[] = {program.data(), dashC.data(), script.data(), nullptr};
  pid_t pid = 0;
  if (::posix_spawn(&pid, shellPath, &spawn.actions, nullptr, argv, environ) != 0) return launchFailure;
  ::close(writeEnd.fd);
  writeEnd.fd = -1;

  std::string output;
  char buffer[65536];
  bool overLimit = false;
  for (;;) {
    ssize_t count = ::read(readEnd.fd, buffer, sizeof buffer);
    if (count < 0 && errno == EINTR) continue;
    if (count <= 0) break;
    if (output.size() + static_cast<size_t>(count) > outputLimit) {
      overLimit = true;
      ::kill(pid, SIGKILL);
      break;
    }
    output.append(buffer, static_cast<size_t>(count));
  }
  waitFor(pid);
  if (overLimit) return limitFailure;
  if (!isValidUtf8(output)) return decodeFailure;
  return fromUtf8(output);
}

}  // namespace qv
