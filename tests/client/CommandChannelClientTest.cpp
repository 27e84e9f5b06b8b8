/*
 * Puts CommandChannelClient before peers made of bare sockets, or before no peer, and checks how
 * it gives up. A test builds a client from a socket path and a time limit, sends one event, and
 * reads the status, reply and message of the Answer. The server class is not used, so that a mute
 * or foreign listener can be staged exactly.
 */
#include "client/CommandChannelClient.h"

#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>

#include "client/CommandFrame.h"
#include "client/CommandSocket.h"

namespace qv {
namespace {

using namespace std::chrono_literals;
using Status = CommandChannelClient::Status;

TEST(CommandChannelClient, SaysSoWhenNoServerRuns) {
  const std::filesystem::path path = commandSocketPath().value();
  for (const std::filesystem::path& missing : {path, std::filesystem::path("/nonexistent/quorvane9/command.sock")}) {
    CommandChannelClient::Answer answer = CommandChannelClient(missing, 1s).send(CommandEvent::command());
    EXPECT_EQ(answer.status, Status::NoServer) << missing;
    EXPECT_FALSE(answer.reply);
    EXPECT_FALSE(answer.message.empty());
  }
}

TEST(CommandChannelClient, GivesUpWhenNoReplyComesInTime) {
  // A socket that takes connections into its backlog and never answers.
  const std::filesystem::path path = commandSocketPath().value();
  // bind creates the socket file but not the folders above it.
  std::filesystem::create_directories(path.parent_path());
  SocketFd mute(::socket(AF_UNIX, SOCK_STREAM, 0));
  sockaddr_un address = socketAddress(path).value();
  ASSERT_EQ(::bind(mute.get(), reinterpret_cast<sockaddr*>(&address), sizeof(address)), 0);
  ASSERT_EQ(::listen(mute.get(), 4), 0);
  // The kernel completes the connection from the backlog without an accept, so the 200 ms limit is
  // what ends the wait.
  EXPECT_EQ(CommandChannelClient(path, 200ms).send(CommandEvent::command()).status, Status::TimedOut);
}

TEST(CommandChannelClient, SendsNothingToAServerOfAnotherUser) {
  if (::geteuid() != 0) GTEST_SKIP() << "needs root to serve as another user";
  char pattern[] = "/tmp/qv-client-XXXXXX";
  // mkdtemp makes a folder open to its owner alone; without the chmod below, the child could not
  // create its socket there.
  ASSERT_NE(::mkdtemp(pattern), nullptr);
  const std::filesystem::path folder = pattern;
  ::chmod(folder.c_str(), 0777);
  const std::filesystem::path path = folder / "command.sock";
  const sockaddr_un address = socketAddress(path).value();
  const std::string reply = commandFrame(CommandEvent::command().propertyList());
  // read on this pipe returns 0 once both copies of the write end are closed, so the parent has to
  // close its own copy as well.
  int ready[2];
  ASSERT_EQ(::pipe(ready), 0);
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {  // a server of another user that answers whatever it is sent; exits 1 once it was sent a byte
    ::alarm(10);
    // The group goes first: after setuid has given up root, setgid would be refused.
    if (::setgid(65534) != 0 || ::setuid(65534) != 0) ::_exit(2);
    const int listener = ::socket(AF_UNIX, SOCK_STREAM, 0);
    if (::bind(listener, reinterpret_cast<const sockaddr*>(&address), sizeof(address)) != 0 ||
        ::listen(listener, 4) != 0) {
      ::_exit(2);
    }
    ::close(ready[0]);
    ::close(ready[1]);
    const int peer = ::accept(listener, nullptr, nullptr);
    char request[4096];
    const ssize_t count = ::read(peer, request, sizeof(request));
    ::send(peer, reply.data(), reply.size(), MSG_NOSIGNAL);
    ::_exit(count > 0 ? 1 : 0);
  }
  ::close(ready[1]);
  char byte;
  ASSERT_EQ(::read(ready[0], &byte, 1), 0);  // the child closed its end: it listens, or failed
  ::close(ready[0]);

  const CommandChannelClient::Answer answer = CommandChannelClient(path, 5s).send(CommandEvent::command());
  EXPECT_EQ(answer.status, Status::Dropped);
  EXPECT_NE(answer.message.find("runs as another user"), std::string::npos) << answer.message;
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  EXPECT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0) << "the request reached the other user's server";
  std::filesystem::remove_all(folder);
}

TEST(CommandChannelClient, SendsNoRequestLargerThanAFrame) {
  CommandEvent huge = CommandEvent::command();
  // The argument alone exceeds the limit by one byte. No server listens at the path below, so
  // TooLarge rather than NoServer shows that the size is checked before connecting.
  huge.setParameter(CommandEventCode::firstArgument(), Value(Data(MaxCommandFrameSize + 1, 'x')));
  EXPECT_EQ(CommandChannelClient("/nonexistent.sock", 1s).send(huge).status, Status::TooLarge);
}

}  // namespace
}  // namespace qv
