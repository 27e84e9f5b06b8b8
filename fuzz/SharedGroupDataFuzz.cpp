// The shared group data files, as another process of the user may have left them: any pair of
// files (FuzzFolder.h entries in the group container's Data folder) loads or is refused without
// crashing, and the client facade answers every question from what it loaded.
#include <stdlib.h>

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "FuzzFolder.h"
#include "client/QVClient.h"
#include "platform/Log.h"

namespace {

const qv::fuzz::FuzzFolder dataHome;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  setenv("XDG_DATA_HOME", dataHome.root().c_str(), 1);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  qv::platform::Log::Capture quiet;
  dataHome.layOut(dataHome.root() / "quorvane9-group" / "Data",
                  std::string_view(reinterpret_cast<const char*>(data), size));
  qv::QVClient client;
  client.loadSharedData();
  for (const qv::String& token : client.libraryTokenList()) client.tokenFor(client.nameFor(token));
  for (int64_t limit = 0; limit <= 3; ++limit) {
    for (const qv::String& name : client.grouplist(limit)) client.clientData().groupNamed(name);
  }
  return 0;
}
