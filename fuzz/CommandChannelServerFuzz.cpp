// The command channel's server as a peer of the user's may drive it: the bytes are the requests
// of up to four connections (entries split at "\n--- "), sent at once and then shut for writing.
// The server, with the application's handler over the client facade and its delegate (which
// cleans with the engine), never crashes, closes every connection soon, and answers only with one
// frame that holds the handler's reply.
#include <poll.h>
#include <stdlib.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "FuzzFolder.h"
#include "FuzzFonts.h"
#include "client/CommandChannelServer.h"
#include "client/CommandEvent.h"
#include "client/CommandFrame.h"
#include "client/CommandSocket.h"
#include "client/QVClient.h"
#include "client/QVClientAppDelegate.h"
#include "client/QuorvaneServerEventHandler.h"
#include "library/Bootstrap.h"
#include "library/MyLibrary.h"
#include "platform/Log.h"

namespace {

const qv::fuzz::FuzzFolder home;

struct Served {
  std::unique_ptr<qv::QuorvaneServerEventHandler> handler;
  std::unique_ptr<qv::CommandChannelServer> server;
};

Served& served() {
  static Served served = [] {
    Served made;
    qv::startEngine(std::make_shared<qv::MyLibrary>(std::nullopt));
    qv::QVClient::shared()->setDelegate(std::make_shared<qv::QVClientAppDelegate>());
    made.handler = std::make_unique<qv::QuorvaneServerEventHandler>(*qv::QVClient::shared(),
                                                                     [](std::vector<qv::String>) {});
    auto server = qv::CommandChannelServer::listen(home.root() / "channel" / "command.sock", *made.handler);
    if (!server) std::abort();
    made.server = std::move(server).value();
    return made;
  }();
  return served;
}

// A connected peer that has sent `request` and shut its side for writing; invalid when the server
// refused the connection outright.
qv::SocketFd sendRequest(std::string_view request) {
  qv::SocketFd peer(::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0));
  const auto address = qv::socketAddress(served().server->socketPath());
  if (!peer.valid() || !address) std::abort();
  if (::connect(peer.get(), reinterpret_cast<const sockaddr*>(&address.value()), sizeof(sockaddr_un)) != 0) {
    std::abort();
  }
  // Small requests fit the socket's buffer whole.
  if (::send(peer.get(), request.data(), request.size(), MSG_NOSIGNAL) != static_cast<ssize_t>(request.size())) {
    std::abort();
  }
  ::shutdown(peer.get(), SHUT_WR);
  return peer;
}

// A reply is one frame holding a command event whose command is "coreReply".
void checkReply(std::string_view reply) {
  if (reply.empty()) return;
  qv::CommandFrameReader frame;
  if (frame.consume(reply) != reply.size() || frame.state() != qv::CommandFrameReader::State::Complete) std::abort();
  const auto event = qv::CommandEvent::fromPropertyList(frame.body());
  if (!event || event->stringParameter(qv::CommandEventCode::command()) != u"coreReply") std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  // Everything the commands may touch stays in the scratch folder.
  for (const char* variable : {"XDG_RUNTIME_DIR", "XDG_DATA_HOME", "XDG_CONFIG_HOME", "HOME"}) {
    setenv(variable, home.root().c_str(), 1);
  }
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using Clock = std::chrono::steady_clock;
  qv::fuzz::installKnownFonts();
  qv::platform::Log::Capture quiet;
  qv::CommandChannelServer& server = *served().server;
  std::string_view bytes(reinterpret_cast<const char*>(data), size);
  struct Peer {
    qv::SocketFd socket;
    std::string reply;
    bool closed = false;
  };
  std::vector<Peer> peers;
  constexpr std::string_view separator = "\n--- ";
  while (peers.size() < 4) {
    const size_t end = bytes.find(separator);
    peers.push_back({sendRequest(bytes.substr(0, end)), {}, false});
    if (end == std::string_view::npos) break;
    bytes.remove_prefix(end + separator.size());
  }
  const auto deadline = Clock::now() + std::chrono::seconds(3);
  size_t open = peers.size();
  while (open > 0) {
    if (Clock::now() > deadline) std::abort();  // a connection the server holds on to
    std::vector<pollfd> watched = server.pollDescriptors();
    const size_t serverCount = watched.size();
    for (const Peer& peer : peers) {
      if (!peer.closed) watched.push_back({peer.socket.get(), POLLIN, 0});
    }
    ::poll(watched.data(), watched.size(), 100);
    server.processReadyEvents();
    size_t index = serverCount;
    for (Peer& peer : peers) {
      if (peer.closed) continue;
      if (watched[index++].revents == 0) continue;
      char buffer[4096];
      const ssize_t got = ::recv(peer.socket.get(), buffer, sizeof buffer, 0);
      if (got > 0) {
        peer.reply.append(buffer, static_cast<size_t>(got));
      } else if (got == 0 || (errno != EAGAIN && errno != EWOULDBLOCK)) {
        peer.closed = true;
        --open;
        checkReply(peer.reply);
      }
    }
  }
  return 0;
}
