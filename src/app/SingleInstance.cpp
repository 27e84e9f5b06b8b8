/*
 * Decides the launch's role by trying to listen first and acting as a client only when that fails.
 */
#include "app/SingleInstance.h"

#include "client/CommandChannelClient.h"
#include "client/QuorvaneServerEventHandler.h"

namespace qv::app {

InstanceClaim claimSingleInstance(const std::filesystem::path& socketPath, CommandHandler& handler,
                                  const std::vector<String>& arguments, std::chrono::milliseconds forwardTimeout) {
  Result<std::unique_ptr<CommandChannelServer>> server = CommandChannelServer::listen(socketPath, handler);
  if (server) return {InstanceClaim::Outcome::serving, std::move(server).value(), {}};
  // Reached after any listen failure, not just an occupied socket, so server still holds the first
  // error.
  const CommandChannelClient::Answer answer =
      CommandChannelClient(socketPath, forwardTimeout).send(openArgumentsRequest(arguments));
  // Any status but Replied counts as failure, and the message then joins both causes.
  if (answer.status == CommandChannelClient::Status::Replied) return {InstanceClaim::Outcome::forwarded, nullptr, {}};
  return {InstanceClaim::Outcome::failed, nullptr,
          "cannot serve the command channel (" + server.error().message + ") and no running instance took over (" +
              answer.message + ")"};
}

}  // namespace qv::app
