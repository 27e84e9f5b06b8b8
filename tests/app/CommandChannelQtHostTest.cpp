// The command channel served on the Qt event loop, as quorvane-app serves it.
#include "app/CommandChannelQtHost.h"

#include <gtest/gtest.h>
#include <sys/socket.h>
#include <unistd.h>

#include <QClipboard>
#include <QGuiApplication>
#include <QProcess>
#include <QSignalSpy>
#include <QTest>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <vector>

#include "app/SingleInstance.h"
#include "client/CommandChannelHost.h"
#include "client/CommandSocket.h"
#include "client/QVClient.h"
#include "client/QVClientAppDelegate.h"
#include "client/QuorvaneServerEventHandler.h"
#include "platform/Pasteboard.h"
#include "platform/WaitHook.h"
#include "support/ScopedServices.h"
#include "ui_platform/ClipboardPasteboard.h"
#include "ui_platform/EventLoopWaitHook.h"

namespace qv::app {
namespace {

// Puts a command channel server on a real socket and checks what its clients get back: a separate
// tool process, a peer that stays silent and a later launch of the application. The fixture tests
// drive the server through the Qt host, so nothing is served unless the test lets the event loop
// turn. The SingleInstance tests claim the same socket path twice, once to serve and once to hand
// arguments over. Wherever a host is used, the server is created first and outlives it.
std::filesystem::path socketPath() {
  // XDG_RUNTIME_DIR must be set, since a null pointer cannot become a path. A folder that exists
  // already is left as it is.
  std::filesystem::create_directories(std::getenv("XDG_RUNTIME_DIR"));
  return commandSocketPath().value();
}

// The client facade with the application's delegate and the clipboard as the general pasteboard.
class ApplicationSide : public ::testing::Test {
 protected:
  void SetUp() override {
    services_.startBuiltinEngine();
    platform::Pasteboard::setGeneral(std::make_shared<ui::ClipboardPasteboard>());
    QVClient::shared()->setDelegate(std::make_shared<QVClientAppDelegate>());
  }
  void TearDown() override {
    platform::Pasteboard::setGeneral(nullptr);
    QVClient::setShared(nullptr);
  }

  test::ScopedServices services_;
  // The handler keeps to the client that shared() gives while the fixture is being built, which is
  // before SetUp runs. Declared after services_, it is built once they exist and destroyed before
  // them.
  QuorvaneServerEventHandler handler_{*QVClient::shared()};
};

TEST_F(ApplicationSide, CleansQtsClipboardForTheTool) {
  auto server = CommandChannelServer::listen(socketPath(), handler_);
  ASSERT_TRUE(server) << server.error().message;
  // Declared after the server it refers to, so it is destroyed first.
  CommandChannelQtHost host(**server);
  QGuiApplication::clipboard()->setText("quiet text");

  // The tool blocks on its reply, so it runs as its own process while the loop serves it.
  QProcess tool;
  // The spy is connected before the start, so even a tool that ends at once is noticed.
  QSignalSpy finished(&tool, &QProcess::finished);
  tool.start(QV_BINARY_DIR "/quorvane", {"clean-clipboard", "-c", "#UPPERCASE"});
  // The spy's wait runs an event loop, which lets the host answer the tool.
  // QProcess::waitForFinished would block this thread, and the tool would never get its reply.
  ASSERT_TRUE(finished.wait(30000)) << "the tool did not finish";
  // The exit code means something only after a normal exit, so a crash is told apart first.
  EXPECT_EQ(tool.exitStatus(), QProcess::NormalExit);
  EXPECT_EQ(tool.exitCode(), 0) << tool.readAllStandardError().toStdString();
  EXPECT_EQ(QGuiApplication::clipboard()->text(), "QUIET TEXT");
}

// A peer connected to the socket that sends nothing.
SocketFd connectStalledPeer() {
  SocketFd peer(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0));
  const sockaddr_un address = socketAddress(socketPath()).value();
  // A Unix stream connect completes as soon as the listening socket queues it, so this does not
  // wait for the server on the same thread to accept. EXPECT is used because ASSERT cannot leave a
  // function that returns a value.
  EXPECT_EQ(::connect(peer.get(), reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
  return peer;
}

// A peer that connects and sends nothing is closed when its time is up, by the host's timer alone.
TEST_F(ApplicationSide, ClosesAStalledConnectionOnTheServersDeadline) {
  auto server = CommandChannelServer::listen(socketPath(), handler_, {.requestTimeout = std::chrono::milliseconds(100)});
  ASSERT_TRUE(server) << server.error().message;
  CommandChannelQtHost host(**server);
  const SocketFd peer = connectStalledPeer();
  // A deadline appears once the connection is accepted. Without this step the next wait would
  // succeed at once, on a server that has not yet seen the peer.
  ASSERT_TRUE(QTest::qWaitFor([&] { return (*server)->nextDeadline().has_value(); })) << "the connection is open and waiting";
  EXPECT_TRUE(QTest::qWaitFor([&] { return !(*server)->nextDeadline(); }, 5000));
  char byte;
  // Zero means end of stream. If the connection were still open, MSG_DONTWAIT would make recv
  // return -1 instead of blocking the test.
  EXPECT_EQ(::recv(peer.get(), &byte, 1, MSG_DONTWAIT), 0) << "the server closed its end";
}

// The turns of a clean's long wait run timers, the server's deadline among them: the host serves
// nothing inside that clean, and what it held back is served once the wait ends.
TEST_F(ApplicationSide, ServesNothingWhileACleanWaits) {
  auto server = CommandChannelServer::listen(socketPath(), handler_, {.requestTimeout = std::chrono::milliseconds(100)});
  ASSERT_TRUE(server) << server.error().message;
  ui::EventLoopWaitHook waits;
  // The host is given the same hook that the wait below enters, which is how it can know that a
  // wait is going on.
  CommandChannelQtHost host(**server, &waits);
  const SocketFd peer = connectStalledPeer();
  ASSERT_TRUE(QTest::qWaitFor([&] { return (*server)->nextDeadline().has_value(); })) << "the connection is open and waiting";
  {
    const platform::WaitHook::Scope wait(&waits);
    // The wait lasts 600 ms against a request timeout of 100 ms, so the deadline passes well
    // inside it.
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(600);
    while (std::chrono::steady_clock::now() < end) wait.keepWaiting();
    // A deadline that has passed but is still reported shows that the server has not had its turn
    // to drop the connection.
    EXPECT_TRUE((*server)->nextDeadline().has_value()) << "the server ran inside the wait";
  }
  EXPECT_TRUE(QTest::qWaitFor([&] { return !(*server)->nextDeadline(); }, 5000)) << "nothing was served after the wait";
}

struct NoPasteboards : PasteboardCleaningClient {
  void cleanPasteboardWithName(const String&, const String&) override {}
};

TEST(SingleInstance, ALaterLaunchHandsItsArgumentsToTheRunningOne) {
  NoPasteboards pasteboards;
  std::vector<std::vector<String>> opened;
  QuorvaneServerEventHandler first(pasteboards, [&](std::vector<String> arguments) { opened.push_back(arguments); });
  // Nobody is listening yet, so this claim becomes the server. Its own arguments are handed to
  // nobody, and "ignored" must not turn up in opened.
  InstanceClaim serving = claimSingleInstance(socketPath(), first, {u"ignored"});
  ASSERT_EQ(serving.outcome, InstanceClaim::Outcome::serving) << serving.message;
  ASSERT_TRUE(serving.server);
  {
    // The block ends the host before opened is read and before the server it refers to is reset.
    CommandChannelHost host(*serving.server);
    QuorvaneServerEventHandler second(pasteboards);
    const InstanceClaim later = claimSingleInstance(socketPath(), second, {u"a.txt", u"--agentmode"});
    EXPECT_EQ(later.outcome, InstanceClaim::Outcome::forwarded) << later.message;
    EXPECT_FALSE(later.server);
  }
  EXPECT_EQ(opened, (std::vector<std::vector<String>>{{u"a.txt", u"--agentmode"}}));
  // Letting go of the server must also take the socket file away.
  serving.server.reset();
  EXPECT_FALSE(std::filesystem::exists(socketPath()));
}

TEST(SingleInstance, FailsWithAReasonWhenItCanNeitherServeNorForward) {
  const std::filesystem::path notAFolder = std::filesystem::path(std::getenv("XDG_RUNTIME_DIR")) / "plain-file";
  // The folder has to exist first, because fopen creates the file but not the folders above it.
  std::filesystem::create_directories(notAFolder.parent_path());
  { std::FILE* file = std::fopen(notAFolder.c_str(), "w"); std::fclose(file); }
  NoPasteboards pasteboards;
  QuorvaneServerEventHandler handler(pasteboards);
  // A path that leads through a plain file can be neither bound nor connected to, so both ways out
  // are closed.
  const InstanceClaim claim = claimSingleInstance(notAFolder / "command.sock", handler, {}, std::chrono::milliseconds(500));
  EXPECT_EQ(claim.outcome, InstanceClaim::Outcome::failed);
  EXPECT_FALSE(claim.server);
  EXPECT_FALSE(claim.message.empty());
}

}  // namespace
}  // namespace qv::app
