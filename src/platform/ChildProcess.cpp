#include "platform/ChildProcess.h"

#include <fcntl.h>
#include <poll.h>
#include <pthread.h>
#include <signal.h>
#include <spawn.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>

extern char** environ;

namespace qv::platform {

namespace {

using Clock = std::chrono::steady_clock;

// Both ends of a pipe, closed when it goes out of scope.
struct Pipe {
  int read = -1;
  int write = -1;

  Pipe() = default;
  Pipe(const Pipe&) = delete;
  Pipe& operator=(const Pipe&) = delete;
  ~Pipe() {
    closeRead();
    closeWrite();
  }

  bool open() {
    int fds[2];
    if (::pipe2(fds, O_CLOEXEC) != 0) return false;
    read = fds[0];
    write = fds[1];
    return true;
  }
  void closeRead() { closeEnd(read); }
  void closeWrite() { closeEnd(write); }

 private:
  static void closeEnd(int& fd) {
    if (fd >= 0) ::close(fd);
    fd = -1;
  }
};

struct SpawnActions {
  posix_spawn_file_actions_t actions;
  SpawnActions() { posix_spawn_file_actions_init(&actions); }
  ~SpawnActions() { posix_spawn_file_actions_destroy(&actions); }
};

// The child leads a group of its own (so a kill reaches what it starts), with no signal blocked
// and SIGPIPE at its default, whatever this thread has set.
struct SpawnAttributes {
  posix_spawnattr_t attributes;
  SpawnAttributes() {
    posix_spawnattr_init(&attributes);
    sigset_t none;
    sigemptyset(&none);
    sigset_t pipeSignal;
    sigemptyset(&pipeSignal);
    sigaddset(&pipeSignal, SIGPIPE);
    posix_spawnattr_setpgroup(&attributes, 0);
    posix_spawnattr_setsigmask(&attributes, &none);
    posix_spawnattr_setsigdefault(&attributes, &pipeSignal);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETPGROUP | POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
  }
  ~SpawnAttributes() { posix_spawnattr_destroy(&attributes); }
};

// Blocks SIGPIPE on this thread while it lives, so a write to a child that has gone fails with
// EPIPE; on the way out it discards the SIGPIPE such writes left pending.
class BlockedPipeSignal {
 public:
  BlockedPipeSignal() {
    sigemptyset(&pipeSignal_);
    sigaddset(&pipeSignal_, SIGPIPE);
    wasPending_ = isPending();
    pthread_sigmask(SIG_BLOCK, &pipeSignal_, &previous_);
  }
  ~BlockedPipeSignal() {
    if (!wasPending_ && isPending()) {
      const timespec now{0, 0};
      while (::sigtimedwait(&pipeSignal_, nullptr, &now) < 0 && errno == EINTR) {
      }
    }
    pthread_sigmask(SIG_SETMASK, &previous_, nullptr);
  }
  BlockedPipeSignal(const BlockedPipeSignal&) = delete;
  BlockedPipeSignal& operator=(const BlockedPipeSignal&) = delete;

 private:
  static bool isPending() {
    sigset_t pending;
    sigpending(&pending);
    return sigismember(&pending, SIGPIPE) == 1;
  }

  sigset_t pipeSignal_;
  sigset_t previous_;
  bool wasPending_ = false;
};

void setNonBlocking(int fd) {
  if (fd >= 0) ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) | O_NONBLOCK);
}

int exitStatusOf(int status) { return WIFEXITED(status) ? WEXITSTATUS(status) : -1; }

// Reaps `pid`; -1 when it cannot be (someone else reaped it).
int waitFor(pid_t pid) {
  int status = 0;
  for (;;) {
    if (::waitpid(pid, &status, 0) == pid) return exitStatusOf(status);
    if (errno != EINTR) return -1;
  }
}

constexpr Clock::time_point noDeadline = Clock::time_point::max();

// A descriptor closed when it goes out of scope.
struct OwnedDescriptor {
  int fd;
  explicit OwnedDescriptor(int descriptor) : fd(descriptor) {}
  OwnedDescriptor(const OwnedDescriptor&) = delete;
  OwnedDescriptor& operator=(const OwnedDescriptor&) = delete;
  ~OwnedDescriptor() {
    if (fd >= 0) ::close(fd);
  }
};

// One run's wait: its deadline, and the hook's turns about every WaitHook::interval.
class RunWait {
 public:
  RunWait(WaitHook* hook, Clock::time_point deadline)
      : scope_(hook), hasHook_(hook != nullptr), deadline_(deadline), nextTurn_(Clock::now() + WaitHook::interval) {}

  // False once the deadline has passed or the hook asked to stop; gives the hook its turn when due.
  bool goOn() {
    const Clock::time_point now = Clock::now();
    if (now >= deadline_) return false;
    if (!hasHook_ || now < nextTurn_) return true;
    nextTurn_ = now + WaitHook::interval;
    return scope_.keepWaiting();
  }

  // Milliseconds for poll: to the deadline or the hook's next turn, whichever comes first; -1 (no
  // limit) for neither, and never more than `cap` when one is given.
  int pollTimeout(std::optional<std::chrono::milliseconds> cap = std::nullopt) const {
    Clock::time_point until = hasHook_ ? std::min(deadline_, nextTurn_) : deadline_;
    if (cap) until = std::min(until, Clock::now() + *cap);
    if (until == noDeadline) return -1;
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(until - Clock::now()).count();
    return static_cast<int>(std::clamp<decltype(left)>(left, 0, INT_MAX));
  }

 private:
  WaitHook::Scope scope_;
  bool hasHook_;
  Clock::time_point deadline_;
  Clock::time_point nextTurn_;
};

// Writes `toWrite` to the child's input while reading its output into `collected`, until the
// output ends; the reason to kill the child when it must be stopped first.
std::optional<ChildProcess::Outcome> exchange(Pipe& input, Pipe& output, std::string_view toWrite, RunWait& wait,
                                              size_t outputLimit, std::string& collected) {
  using Outcome = ChildProcess::Outcome;
  BlockedPipeSignal blocked;
  size_t written = 0;
  if (toWrite.empty()) input.closeWrite();
  char buffer[65536];
  while (output.read >= 0) {
    pollfd fds[2] = {{output.read, POLLIN, 0}, {input.write, POLLOUT, 0}};
    const nfds_t count = input.write >= 0 ? 2 : 1;
    if (!wait.goOn()) return Outcome::TimedOut;
    const int ready = ::poll(fds, count, wait.pollTimeout());
    if (ready < 0 && errno != EINTR) return Outcome::LaunchFailed;
    if (ready <= 0) continue;

    if (count == 2 && fds[1].revents != 0) {
      // A program that stops reading (POLLERR, POLLHUP, EPIPE) has taken all the input it wants.
      const bool writable = (fds[1].revents & POLLOUT) != 0;
      const ssize_t n = writable ? ::write(input.write, toWrite.data() + written, toWrite.size() - written) : 0;
      if (n > 0) written += static_cast<size_t>(n);
      const bool failed = !writable || (n < 0 && errno != EAGAIN && errno != EINTR);
      if (failed || written == toWrite.size()) input.closeWrite();
    }
    if (fds[0].revents != 0) {
      const ssize_t n = ::read(output.read, buffer, sizeof buffer);
      if (n > 0) {
        if (collected.size() + static_cast<size_t>(n) > outputLimit) return Outcome::OutputTooLong;
        collected.append(buffer, static_cast<size_t>(n));
      } else if (n == 0 || (errno != EAGAIN && errno != EINTR)) {
        output.closeRead();
      }
    }
  }
  return std::nullopt;
}

// Reaps the child once its output has ended (it may still be running); its exit status, or
// nothing when the wait must end first. Sleeps on the child's pidfd; a kernel without pidfds
// leaves it a short poll instead.
std::optional<int> awaitExit(pid_t pid, const OwnedDescriptor& pidfd, RunWait& wait) {
  constexpr std::chrono::milliseconds withoutPidfd{10};
  for (;;) {
    int status = 0;
    const pid_t reaped = ::waitpid(pid, &status, WNOHANG);
    if (reaped == pid) return exitStatusOf(status);
    if (reaped < 0 && errno != EINTR) return -1;
    if (!wait.goOn()) return std::nullopt;
    pollfd exited{pidfd.fd, POLLIN, 0};  // poll skips a negative descriptor
    ::poll(&exited, 1, pidfd.fd >= 0 ? wait.pollTimeout() : wait.pollTimeout(withoutPidfd));
  }
}

}  // namespace

ChildProcess::Result ChildProcess::run(const std::filesystem::path& program, const Options& options) {
  Result result;
  Pipe output;
  Pipe input;
  if (!output.open() || (options.input && !input.open())) return result;

  SpawnActions spawn;
  if (options.input) {
    posix_spawn_file_actions_adddup2(&spawn.actions, input.read, STDIN_FILENO);
  } else {
    posix_spawn_file_actions_addopen(&spawn.actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  }
  posix_spawn_file_actions_adddup2(&spawn.actions, output.write, STDOUT_FILENO);
  posix_spawn_file_actions_addclosefrom_np(&spawn.actions, STDERR_FILENO + 1);

  std::string path = program.string();
  std::vector<std::string> arguments = options.arguments;
  std::vector<char*> argv{path.data()};
  for (std::string& argument : arguments) argv.push_back(argument.data());
  argv.push_back(nullptr);

  SpawnAttributes attributes;
  pid_t pid = 0;
  if (::posix_spawn(&pid, path.c_str(), &spawn.actions, &attributes.attributes, argv.data(), environ) != 0) {
    return result;
  }
  const OwnedDescriptor pidfd(static_cast<int>(::syscall(SYS_pidfd_open, pid, 0)));  // glibc 2.36 declares no C linkage
  RunWait wait(options.waitHook, options.timeLimit ? Clock::now() + *options.timeLimit : noDeadline);
  output.closeWrite();
  input.closeRead();
  setNonBlocking(output.read);
  setNonBlocking(input.write);

  const std::string_view toWrite = options.input ? std::string_view(*options.input) : std::string_view();
  std::optional<Outcome> killed = exchange(input, output, toWrite, wait, options.outputLimit, result.output);
  input.closeWrite();  // a program that closed its output early still sees the end of its input
  if (!killed) {
    std::optional<int> status = awaitExit(pid, pidfd, wait);
    if (status) {
      result.outcome = Outcome::Exited;
      result.exitStatus = *status;
      return result;
    }
    killed = Outcome::TimedOut;
  }
  ::kill(-pid, SIGKILL);
  waitFor(pid);
  result.outcome = *killed;
  result.output.clear();
  return result;
}

std::filesystem::path ChildProcess::find(std::string_view name) {
  const char* path = std::getenv("PATH");
  std::string_view folders = path != nullptr ? path : "/usr/local/bin:/usr/bin:/bin";
  while (!folders.empty()) {
    size_t colon = folders.find(':');
    std::string_view folder = folders.substr(0, colon);
    folders = colon == std::string_view::npos ? std::string_view() : folders.substr(colon + 1);
    if (folder.empty()) continue;
    std::filesystem::path candidate = std::filesystem::path(folder) / name;
    if (access(candidate.c_str(), X_OK) == 0) return candidate;
  }
  return {};
}

}  // namespace qv::platform
