#include "client/CommandChannelClient.h"

#include <gtest/gtest.h>
#include <sys/socket.h>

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
  std::filesystem::create_directories(path.parent_path());
  SocketFd mute(::socket(AF_UNIX, SOCK_STREAM, 0));
  sockaddr_un address = socketAddress(path).value();
  ASSERT_EQ(::bind(mute.get(), reinterpret_cast<sockaddr*>(&address), sizeof(address)), 0);
  ASSERT_EQ(::listen(mute.get(), 4), 0);
  EXPECT_EQ(CommandChannelClient(path, 200ms).send(CommandEvent::command()).status, Status::TimedOut);
}

TEST(CommandChannelClient, SendsNoRequestLargerThanAFrame) {
  CommandEvent huge = CommandEvent::command();
  huge.setParameter(CommandEventCode::firstArgument(), Value(Data(MaxCommandFrameSize + 1, 'x')));
  EXPECT_EQ(CommandChannelClient("/nonexistent.sock", 1s).send(huge).status, Status::TooLarge);
}

}  // namespace
}  // namespace qv
