// From starting `quorvane-app --agentmode` to the reply to its first clean request, with a user
// library of 10,000 cleaners: the process starts, loads the library, publishes the group data and
// serves the command channel. Goal: under 1 s.
#include <benchmark/benchmark.h>
#include <signal.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>

#include "client/CommandChannelClient.h"
#include "client/CommandSocket.h"
#include "library/MyLibrary.h"

// A temporary XDG tree with a saved library is built first, and its paths go into this process's
// environment, which posix_spawn passes on through environ. Each iteration starts the application,
// sends one clean request again and again until it is answered or a deadline passes, then ends the
// child with the timer paused. UserFolders has to exist before the socket path is asked for and
// has to outlive the loop, since its destructor deletes the tree.
extern char** environ;

namespace qv {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// Private XDG folders for the application, with a user library of `count` cleaners.
class UserFolders {
 public:
  explicit UserFolders(int64_t count) {
    std::string pattern = (fs::temp_directory_path() / "qv-agent-bench-XXXXXX").string();
    // mkdtemp overwrites the six X's in the buffer itself, so the pattern must be a writable
    // string.
    root_ = mkdtemp(pattern.data());
    for (const char* name : {"data", "config", "runtime"}) fs::create_directories(root_ / name);
    // The XDG rules want a runtime folder that its owner alone can access, mode 0700, whatever the
    // umask left.
    fs::permissions(root_ / "runtime", fs::perms::owner_all);
    setenv("XDG_DATA_HOME", (root_ / "data").c_str(), 1);
    setenv("XDG_CONFIG_HOME", (root_ / "config").c_str(), 1);
    setenv("XDG_RUNTIME_DIR", (root_ / "runtime").c_str(), 1);
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    // Asked for after the variables above are set, so that the lookup sees the temporary folders
    // and not the user's own.
    file_ = MyMainLibrary::mainLibraryFile().value();
    MyLibrary library(file_);
    std::vector<CleanerRecordPtr> cleaners;
    for (int64_t i = 0; i < count; ++i) {
      auto cleaner = QV9Cleaner::make();
      cleaner->setName(u"Cleaner " + fromUtf8(std::to_string(i)));
      for (const char16_t* identifier : {u"text.uppercase", u"text.trim"})
        cleaner->coreAction()->addChild(QVActionAtom::make(identifier));
      cleaners.push_back(std::move(cleaner));
    }
    library.add(cleaners, {});
    library.save();
  }
  const fs::path& libraryFile() const { return file_; }

  ~UserFolders() {
    std::error_code ignored;
    fs::remove_all(root_, ignored);
  }

 private:
  fs::path root_;
  fs::path file_;
};

// Resolves the running benchmark's own path, so the application is looked for beside it whatever
// the working directory is.
fs::path applicationPath() { return fs::read_symlink("/proc/self/exe").parent_path() / "quorvane-app"; }

void BM_AgentServesItsFirstRequest(benchmark::State& state) {
  UserFolders folders(state.range(0));
  const fs::path socket = commandSocketPath().value();
  const std::string program = applicationPath().string();
  CommandEvent request = CommandEvent::command();
  request.setParameter(CommandEventCode::command(), String(u"cleanPasteboard"));
  request.setParameter(CommandEventCode::firstArgument(), String(u"com.quorvane.bench"));
  request.setParameter(CommandEventCode::secondArgument(), String(u"#REMOVE_EXTRA_SPACES"));
  for (auto _ : state) {
    char* arguments[] = {const_cast<char*>(program.c_str()), const_cast<char*>("--agentmode"), nullptr};
    pid_t pid = 0;
    if (posix_spawn(&pid, program.c_str(), nullptr, nullptr, arguments, environ) != 0) {
      state.SkipWithError("quorvane-app does not start");
      break;
    }
    bool replied = false;
    const auto deadline = std::chrono::steady_clock::now() + 10s;
    while (!replied && std::chrono::steady_clock::now() < deadline) {
      // The socket file can be there before the server answers, so a failed send just leads to
      // another try. The deadline is tested between tries, so one begun shortly before 10 s can
      // end after it.
      if (fs::exists(socket)) replied = CommandChannelClient(socket, 5s).send(request).status == CommandChannelClient::Status::Replied;
      if (!replied) std::this_thread::sleep_for(2ms);
    }
    state.PauseTiming();
    kill(pid, SIGTERM);
    // Waiting reaps the child, so the next iteration does not start beside a process that is still
    // shutting down.
    waitpid(pid, nullptr, 0);
    state.ResumeTiming();
    // Tested after the child has been ended, so leaving the loop here leaves no process running.
    if (!replied) {
      state.SkipWithError("no reply within 10 s");
      break;
    }
  }
  state.counters["library_bytes"] = static_cast<double>(fs::file_size(folders.libraryFile()));
}
// Real time is needed because the work happens in another process, whose CPU time is not counted
// for this one.
BENCHMARK(BM_AgentServesItsFirstRequest)->Arg(10000)->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();

}  // namespace
}  // namespace qv
