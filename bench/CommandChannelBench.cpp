// One round trip over the command channel with a 1 MB string each way: the client encodes, frames
// and sends the request, the server (on its host thread) reads and decodes it and encodes the
// reply, and the client reads and decodes that. Goal: well under 50 ms.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>

#include "client/CommandChannelClient.h"
#include "client/CommandChannelHost.h"
#include "client/CommandChannelServer.h"

namespace {

using namespace qv;
using namespace std::chrono_literals;

struct EchoHandler : CommandHandler {
  std::optional<CommandEvent> replyTo(const CommandEvent& request) override { return request; }
};

void BM_RoundTripOneMegabyte(benchmark::State& state) {
  char pattern[] = "/tmp/qv-bench-XXXXXX";
  const std::filesystem::path folder = ::mkdtemp(pattern);
  const std::filesystem::path path = folder / "quorvane9" / "command.sock";
  EchoHandler handler;
  std::unique_ptr<CommandChannelServer> server = CommandChannelServer::listen(path, handler).value();
  CommandChannelHost host(*server);
  CommandEvent request = CommandEvent::command();
  request.setParameter(CommandEventCode::command(), String(u"cleanPasteboard"));
  request.setParameter(CommandEventCode::firstArgument(), String(1024 * 1024, u'x'));
  const CommandChannelClient client(path, 10s);
  for (auto _ : state) {
    CommandChannelClient::Answer answer = client.send(request);
    if (answer.status != CommandChannelClient::Status::Replied) state.SkipWithError(answer.message.c_str());
    benchmark::DoNotOptimize(answer);
  }
  state.SetBytesProcessed(state.iterations() * 2 * 1024 * 1024);
  host.stop();
  server.reset();
  std::filesystem::remove_all(folder);
}
BENCHMARK(BM_RoundTripOneMegabyte)->Unit(benchmark::kMillisecond);

}  // namespace
