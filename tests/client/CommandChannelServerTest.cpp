/*
 * Runs a real CommandChannelServer on a Unix socket and checks what it answers, what it drops and
 * which cleans reach the client behind its handler. Requests come either from CommandChannelClient
 * or from RawPeer, which can send broken, partial or slow bytes. In the fixture a
 * CommandChannelHost drives the server on its own thread, so the recorded cleans are guarded by a
 * mutex. The last two tests call processReadyEvents themselves, which fixes the moment at which
 * the server looks at its connections.
 */
#include "client/CommandChannelServer.h"

#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/time.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <mutex>
#include <optional>
#include <thread>
#include <utility>
#include <vector>

#include "client/CommandChannelClient.h"
#include "client/CommandChannelHost.h"
#include "client/CommandFrame.h"
#include "client/QuorvaneServerEventHandler.h"
#include "platform/Log.h"
#include "platform/PropertyList.h"

namespace qv {
namespace {

using namespace std::chrono_literals;
using Cleans = std::vector<std::pair<String, String>>;

// Called on the host's thread.
class RecordingClient : public PasteboardCleaningClient {
 public:
  void cleanPasteboardWithName(const String& name, const String& cleaner) override {
    std::lock_guard lock(mutex_);
    cleans_.emplace_back(name, cleaner);
  }
  // Returns a copy made under the lock, so a test can compare it while the host's thread may still
  // add to the original.
  Cleans cleans() const {
    std::lock_guard lock(mutex_);
    return cleans_;
  }

 private:
  mutable std::mutex mutex_;
  Cleans cleans_;
};

CommandEvent cleanRequest(String pasteboard, String cleaner) {
  CommandEvent event = CommandEvent::command();
  event.setParameter(CommandEventCode::command(), String(u"cleanPasteboard"));
  event.setParameter(CommandEventCode::firstArgument(), std::move(pasteboard));
  event.setParameter(CommandEventCode::secondArgument(), std::move(cleaner));
  return event;
}

// Packs a length most significant byte first: 100 becomes 00 00 00 64. Kept apart from
// commandFrame so that a test can declare a length and then send fewer bytes, or none.
std::string header(uint32_t size) {
  return {static_cast<char>(size >> 24), static_cast<char>(size >> 16), static_cast<char>(size >> 8),
          static_cast<char>(size)};
}

// Permission bits without the file type, or -1 when the path cannot be examined, which equals no
// real mode. lstat looks at the path itself instead of following a link.
int mode(const std::filesystem::path& path) {
  struct stat info {};
  return ::lstat(path.c_str(), &info) == 0 ? static_cast<int>(info.st_mode & 07777) : -1;
}

// A peer speaking raw bytes: connects, sends, optionally ends its side, and reads until the server
// closes the connection (or five seconds pass, which no case here should need).
class RawPeer {
 public:
  // A failed connect is kept in connected_ instead of failing here, because a constructor cannot
  // use the ASSERT macros. The receive timeout makes a later read fail after five seconds instead
  // of hanging the test.
  explicit RawPeer(const std::filesystem::path& path) : socket_(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0)) {
    sockaddr_un address = socketAddress(path).value();
    connected_ = ::connect(socket_.get(), reinterpret_cast<sockaddr*>(&address), sizeof(address)) == 0;
    timeval wait{5, 0};
    ::setsockopt(socket_.get(), SOL_SOCKET, SO_RCVTIMEO, &wait, sizeof(wait));
  }
  bool connected() const { return connected_; }
  void send(std::string_view bytes) {
    // The server may close before it has all the bytes; what then stays unsent does not matter.
    while (!bytes.empty()) {
      // Without MSG_NOSIGNAL, writing to a connection the server has closed would raise SIGPIPE
      // and end the test program.
      ssize_t count = ::send(socket_.get(), bytes.data(), bytes.size(), MSG_NOSIGNAL);
      if (count <= 0) return;
      bytes.remove_prefix(static_cast<size_t>(count));
    }
  }
  // Closes the sending half alone: the server sees the end of the input, while a reply can still
  // be read here.
  void endWriting() { ::shutdown(socket_.get(), SHUT_WR); }
  // What the server sent before it closed; none when it had not closed within the wait.
  std::optional<std::string> readToEnd() {
    std::string received;
    char buffer[4096];
    for (;;) {
      ssize_t count = ::read(socket_.get(), buffer, sizeof(buffer));
      if (count == 0) return received;
      // A server that closes with bytes still unread resets the connection, which counts as closed
      // here. Other errors, such as the receive timeout, give no value, so a test can tell "closed
      // without a reply" (an empty string) from "still open".
      if (count < 0) return errno == ECONNRESET ? std::optional(received) : std::nullopt;
      received.append(buffer, static_cast<size_t>(count));
    }
  }

 private:
  SocketFd socket_;
  bool connected_ = false;
};

// Members are destroyed in reverse order: the host first, then the server it drives, then the
// handler and the client that the server's requests reach. Moving a member up or down would leave
// one of them referring to something already gone.
class CommandChannelServerTest : public testing::Test {
 protected:
  // The socket is listening before the host is created, so a peer may connect as soon as this
  // returns. A failed ASSERT leaves this function but not the test that called it.
  void start(CommandChannelServer::Options options = {}) {
    Result<std::unique_ptr<CommandChannelServer>> listening = CommandChannelServer::listen(path_, handler_, options);
    ASSERT_TRUE(listening) << listening.error().message;
    server_ = std::move(listening).value();
    host_.emplace(*server_);
  }
  // The host holds a reference to the server, so it has to go first.
  void stop() {
    host_.reset();
    server_.reset();
  }
  CommandChannelClient::Answer send(const CommandEvent& request) const {
    return CommandChannelClient(path_, 5s).send(request);
  }
  // A request answered with the fixed reply: the server is serving.
  void expectServing() const {
    CommandChannelClient::Answer answer = send(CommandEvent::command());
    ASSERT_EQ(answer.status, CommandChannelClient::Status::Replied) << answer.message;
    EXPECT_EQ(answer.reply->stringParameter(CommandEventCode::command()), u"coreReply");
  }

  // Not const: a test may point it elsewhere, as long as it does so before start().
  std::filesystem::path path_ = commandSocketPath().value();
  RecordingClient client_;
  QuorvaneServerEventHandler handler_{client_};
  std::unique_ptr<CommandChannelServer> server_;
  std::optional<CommandChannelHost> host_;
};

TEST_F(CommandChannelServerTest, RunsACleanRequestAndGivesTheFixedReply) {
  start();
  CommandChannelClient::Answer answer = send(cleanRequest(u"pb1", u"#UPPERCASE"));
  ASSERT_EQ(answer.status, CommandChannelClient::Status::Replied) << answer.message;
  CommandEvent expected = CommandEvent::command();
  expected.setParameter(CommandEventCode::command(), String(u"coreReply"));
  expected.setParameter(CommandEventCode::firstArgument(), String(u"1"));
  EXPECT_EQ(*answer.reply, expected);
  EXPECT_EQ(client_.cleans(), (Cleans{{u"pb1", u"#UPPERCASE"}}));
}

TEST_F(CommandChannelServerTest, MakesItsFolderAndSocketPrivate) {
  // The folder exists beforehand with mode 0755, so finding 0700 afterwards shows that listening
  // tightens an existing folder and not just one it creates.
  std::filesystem::create_directory(path_.parent_path());
  std::filesystem::permissions(path_.parent_path(), std::filesystem::perms(0755));
  start();
  EXPECT_EQ(mode(path_.parent_path()), 0700);
  EXPECT_EQ(mode(path_), 0600);
  stop();
  // Destroying the server also removes its socket file.
  EXPECT_FALSE(std::filesystem::exists(path_));
}

TEST_F(CommandChannelServerTest, AnswersOrDropsBadInputAndGoesOnServing) {
  CommandEvent unknownKeys = cleanRequest(u"pb", u"#X");
  unknownKeys.setParameter(FourCharCode("zzzz"), Value(int64_t{5}));
  const std::string body = CommandEvent::command().propertyList();
  // A row gives the raw bytes, whether the peer then ends its side, and whether a reply is due.
  // The first declares 100 << 20 = 104857600 bytes but sends a small body, so the server has to
  // refuse it from the header. The truncated one keeps 12 bytes: the 4 of the header and 8 of the
  // body.
  const struct {
    const char* what;
    std::string bytes;
    bool endsWriting;  // otherwise the peer waits: the server must close on its own, at once
    bool replied;
  } cases[] = {
      {"a request declaring 100 MB", header(100u << 20) + body, false, false},
      {"a truncated request", commandFrame(body).substr(0, 12), true, false},
      {"garbage bytes", "GET / HTTP/1.1\r\n\r\n", false, false},
      {"a frame of garbage", commandFrame("not a property list"), false, false},
      {"an XML property list",
       commandFrame(platform::writeXmlPropertyList(platform::readPropertyList(body).value())), false, false},
      {"another event class",
       commandFrame(CommandEvent(FourCharCode("aevt"), FourCharCode("Cmd_")).propertyList()), false, false},
      {"nothing at all", "", true, false},
      {"a request with unknown keys", commandFrame(unknownKeys.propertyList()), false, true},
      {"an empty command", commandFrame(body), false, true},
  };
  start();
  for (const auto& row : cases) {
    // A fresh connection per row, since the server closes it after a reply as well as after a
    // refusal.
    RawPeer peer(path_);
    ASSERT_TRUE(peer.connected()) << row.what;
    peer.send(row.bytes);
    if (row.endsWriting) peer.endWriting();
    // Where the peer has not ended its side, this returns a value only if the server closed the
    // connection by itself.
    std::optional<std::string> received = peer.readToEnd();
    ASSERT_TRUE(received) << row.what << ": the server kept the connection open";
    EXPECT_EQ(!received->empty(), row.replied) << row.what;
    if (row.replied) {
      CommandFrameReader reply;
      reply.consume(*received);
      ASSERT_EQ(reply.state(), CommandFrameReader::State::Complete) << row.what;
      EXPECT_EQ(CommandEvent::fromPropertyList(reply.body())->stringParameter(CommandEventCode::firstArgument()), u"1");
    }
    // Checked after each row, so that input which stalls the server shows up here and not as a
    // puzzling failure of a later row.
    expectServing();
  }
  // Of all the rows, just the one with unknown keys carried a clean. The empty command gets the
  // same fixed reply but cleans nothing.
  EXPECT_EQ(client_.cleans(), (Cleans{{u"pb", u"#X"}}));
}

TEST_F(CommandChannelServerTest, DropsASilentPeerAfterTheTimeoutWhileServingOthers) {
  // 300 ms is well inside the five seconds that RawPeer waits, so a connection that is not dropped
  // is reported as a failure.
  start({.requestTimeout = 300ms});
  RawPeer silent(path_);
  RawPeer slow(path_);
  // Declares a body of 100 bytes and sends none of it, so the server is left in the middle of a
  // request.
  slow.send(header(100));
  ASSERT_TRUE(silent.connected() && slow.connected());
  for (int i = 0; i < 3; ++i) expectServing();
  // The empty string means closed without a reply. A connection still open would give no value,
  // which does not equal "" either.
  EXPECT_EQ(silent.readToEnd(), "");
  EXPECT_EQ(slow.readToEnd(), "");
}

TEST_F(CommandChannelServerTest, DropsIdlePeersSoonerThanARequestThatKeepsSending) {
  // With 60 seconds for a whole request, the idle timeout alone can close these peers before
  // RawPeer stops waiting.
  start({.requestTimeout = 60s, .idleTimeout = 400ms, .maxConnections = 2});
  {  // idle peers holding every place give them back long before the request timeout
    RawPeer idle(path_), quietAfterItsHeader(path_);
    ASSERT_TRUE(idle.connected() && quietAfterItsHeader.connected());
    quietAfterItsHeader.send(header(100));
    EXPECT_EQ(idle.readToEnd(), "");
    EXPECT_EQ(quietAfterItsHeader.readToEnd(), "");
  }
  // Both places were taken above, so being served here proves that they were given back.
  expectServing();

  // A request sent in pieces, each within the idle timeout of the last, is served whole.
  const std::string frame = commandFrame(cleanRequest(u"pb", u"#X").propertyList());
  RawPeer trickling(path_);
  // Eight pieces with 100 ms after each take about 800 ms, twice the idle timeout, while a single
  // gap stays at about a quarter of it.
  const size_t pieces = 8;
  for (size_t piece = 0; piece < pieces; ++piece) {
    // A piece starts exactly where the one before it ended, so rounding loses no byte. For a frame
    // of 100 bytes, piece 1 runs from 1 * 100 / 8 = 12 up to 2 * 100 / 8 = 25.
    trickling.send(std::string_view(frame).substr(piece * frame.size() / pieces,
                                                  (piece + 1) * frame.size() / pieces - piece * frame.size() / pieces));
    std::this_thread::sleep_for(100ms);
  }
  // value_or turns "still open after the wait" into the empty string, so that case fails the same
  // way as a close without a reply.
  EXPECT_NE(trickling.readToEnd().value_or(""), "");
  EXPECT_EQ(client_.cleans(), (Cleans{{u"pb", u"#X"}}));
}

TEST_F(CommandChannelServerTest, RefusesAPeerOfAnotherUser) {
  if (::geteuid() != 0) GTEST_SKIP() << "needs root to connect as another user";
  // A folder the other user may enter, so that only the peer check stands in the way.
  char pattern[] = "/tmp/qv-channel-XXXXXX";
  ASSERT_NE(::mkdtemp(pattern), nullptr);
  const std::filesystem::path root = pattern;
  // Set before start(), because start() listens at whatever path_ holds.
  path_ = root / "quorvane9" / "command.sock";
  start();
  // Has to follow start(): listening makes the folder 0700 and the socket 0600, which would undo
  // modes set earlier.
  for (const auto& opened : {root, path_.parent_path()}) ::chmod(opened.c_str(), 0755);
  ::chmod(path_.c_str(), 0666);

  // Built before the fork, so the child has little left to do but change its user, connect and
  // send.
  const std::string frame = commandFrame(cleanRequest(u"pb1", u"#UPPERCASE").propertyList());
  const sockaddr_un address = socketAddress(path_).value();
  // Another user in another group, and another user in our own group: the user id alone decides.
  for (const gid_t group : {gid_t{65534}, ::getegid()}) {
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {  // exits 0 when closed without a reply, 1 when answered, 2 when it could not ask
      // The group has to change while the process is still root; after setuid it no longer may.
      if (::setgid(group) != 0 || ::setuid(65534) != 0) ::_exit(2);
      const int socket = ::socket(AF_UNIX, SOCK_STREAM, 0);
      if (::connect(socket, reinterpret_cast<const sockaddr*>(&address), sizeof(address)) != 0) ::_exit(2);
      ::send(socket, frame.data(), frame.size(), MSG_NOSIGNAL);
      char byte;
      ::_exit(::read(socket, &byte, 1) > 0 ? 1 : 0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status)) << "group " << group;
    // The child exits through _exit with its finding as the status, since a failed expectation
    // inside it would not reach this process.
    EXPECT_EQ(WEXITSTATUS(status), 0) << "group " << group;
  }
  EXPECT_TRUE(client_.cleans().empty());
  // The refusals must not have harmed the server: its own user is still answered.
  expectServing();
  stop();
  std::filesystem::remove_all(root);
}

TEST_F(CommandChannelServerTest, ReplacesTheSocketOfADeadServer) {
  std::filesystem::create_directory(path_.parent_path());
  {  // bound and closed without being removed, as a killed server leaves it
    // Closing a bound Unix socket does not remove its file, which is what leaves the stale one
    // behind.
    SocketFd stale(::socket(AF_UNIX, SOCK_STREAM, 0));
    sockaddr_un address = socketAddress(path_).value();
    ASSERT_EQ(::bind(stale.get(), reinterpret_cast<sockaddr*>(&address), sizeof(address)), 0);
  }
  ASSERT_TRUE(std::filesystem::is_socket(path_));
  // The file exists but nobody listens on it, and the client reports that just like a missing
  // socket.
  EXPECT_EQ(send(CommandEvent::command()).status, CommandChannelClient::Status::NoServer);
  start();
  expectServing();
}

TEST_F(CommandChannelServerTest, NeverTakesOverTheSocketOfALiveServer) {
  start();
  RecordingClient otherClient;
  QuorvaneServerEventHandler otherHandler(otherClient);
  // Has its own handler and client, so a request that went to the wrong server would be missing
  // from client_ below.
  Result<std::unique_ptr<CommandChannelServer>> second = CommandChannelServer::listen(path_, otherHandler);
  ASSERT_FALSE(second);
  EXPECT_NE(second.error().message.find("another server"), std::string::npos) << second.error().message;
  ASSERT_EQ(send(cleanRequest(u"pb", u"#X")).status, CommandChannelClient::Status::Replied);
  EXPECT_EQ(client_.cleans().size(), 1u);
}

TEST_F(CommandChannelServerTest, ClosesPeersBeyondTheConnectionLimit) {
  start({.maxConnections = 2});
  // The third peer connects too, because the kernel accepts it into the backlog; the server then
  // closes it, having filled its two places with the earlier ones.
  RawPeer first(path_), second(path_), third(path_);
  EXPECT_EQ(third.readToEnd(), "");
  first.send(commandFrame(CommandEvent::command().propertyList()));
  EXPECT_NE(first.readToEnd(), "");
}

// No host runs at first, so the server does nothing until this thread calls processReadyEvents.
// That lets three requests pile up and be taken in a known order.
TEST(CommandChannelBudget, RefusesTheRequestThatDoesNotFitBesideThoseBeingRead) {
  RecordingClient client;
  QuorvaneServerEventHandler handler(client);
  const std::filesystem::path path = commandSocketPath().value();
  const std::string large = cleanRequest(u"large", String(600, u'x')).propertyList();
  const std::string small = cleanRequest(u"small", u"#X").propertyList();
  // The budget is exactly the sum of the two bodies: both fit together, with not one byte to
  // spare.
  std::unique_ptr<CommandChannelServer> server =
      CommandChannelServer::listen(path, handler, {.bodyBudget = large.size() + small.size()}).value();
  // Two partial requests that fill the budget, then one more that does not fit.
  RawPeer first(path), second(path), third(path);
  // 100 bytes of the body arrive, yet the log line below counts large.size(): a request takes up
  // its declared length from the header on, not what has come in so far.
  first.send(header(static_cast<uint32_t>(large.size())) + large.substr(0, 100));
  second.send(header(static_cast<uint32_t>(small.size())) + small.substr(0, 10));
  third.send(commandFrame(small));
  platform::Log::Capture log;
  std::vector<pollfd> descriptors = server->pollDescriptors();
  // One ready descriptor, the listening socket, although three peers are waiting on it.
  ASSERT_EQ(::poll(descriptors.data(), descriptors.size(), 5000), 1);
  server->processReadyEvents();  // takes all three, in the order they came
  EXPECT_EQ(third.readToEnd(), "");
  EXPECT_EQ(log.systemLines(),
            std::vector<std::string>{"The command channel refused a request of " + std::to_string(small.size()) +
                                     " bytes: the requests being read already hold " +
                                     std::to_string(large.size() + small.size()) + " of " +
                                     std::to_string(large.size() + small.size()) + " bytes."});

  // From here on the host's thread drives the server, and the test must not call
  // processReadyEvents itself any more.
  CommandChannelHost host(*server);
  first.send(large.substr(100));
  second.send(small.substr(10));
  EXPECT_NE(first.readToEnd().value_or(""), "");
  EXPECT_NE(second.readToEnd().value_or(""), "");
  RawPeer afterwards(path);  // what they held is free again
  afterwards.send(commandFrame(large));
  EXPECT_NE(afterwards.readToEnd().value_or(""), "");
  // The second large request was accepted, so finished requests do give their share of the budget
  // back. The refused small one is missing from the list.
  EXPECT_EQ(client.cleans(), (Cleans{{u"large", String(600, u'x')}, {u"small", u"#X"}, {u"large", String(600, u'x')}}));
}

TEST(CommandChannelHostless, ServesFromAnyLoopThatCallsProcessReadyEvents) {
  RecordingClient client;
  QuorvaneServerEventHandler handler(client);
  const std::filesystem::path path = commandSocketPath().value();
  std::unique_ptr<CommandChannelServer> server = CommandChannelServer::listen(path, handler).value();
  RawPeer peer(path);
  peer.send(commandFrame(cleanRequest(u"pb", u"#X").propertyList()));
  std::vector<pollfd> descriptors = server->pollDescriptors();
  // Nothing has been accepted yet, so the listening socket is the sole descriptor and no
  // connection has a deadline to report.
  ASSERT_EQ(descriptors.size(), 1u);
  EXPECT_EQ(descriptors[0].fd, server->listeningFd());
  EXPECT_FALSE(server->nextDeadline());
  ASSERT_EQ(::poll(descriptors.data(), descriptors.size(), 5000), 1);
  // The whole request is already waiting, so this one call accepts the peer, reads the frame, runs
  // the clean and sends the reply.
  server->processReadyEvents();
  EXPECT_EQ(client.cleans(), (Cleans{{u"pb", u"#X"}}));
  EXPECT_NE(peer.readToEnd(), "");
}

}  // namespace
}  // namespace qv
