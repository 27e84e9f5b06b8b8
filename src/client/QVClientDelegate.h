// QVClientDelegate carries out what the client facade (QVClient.h) is asked to do but cannot do
// itself: cleaning pasteboards and files, and showing the pick palette. The running application
// sets one; without it the facade answers questions but cleans nothing.
//
// Every operation is synchronous: when it returns, the pasteboard or file holds the cleaned
// contents. The cleaner is passed on as given, a token or a cleaner name. Main thread only.
#pragma once

#include <filesystem>
#include <optional>

#include "platform/String.h"
#include "platform/Value.h"

namespace qv {

namespace platform {
class Pasteboard;
}

class QVClientDelegate {
 public:
  virtual ~QVClientDelegate() = default;
  virtual void cleanPasteboard(platform::Pasteboard& pasteboard, const String& cleaner) = 0;
  // The options name the cleaner among the file cleaner's settings.
  virtual void cleanFileURL(const std::filesystem::path& file, const Value::Dictionary& options) = 0;
  // The token the user picked in the pick palette, starting at the group `startGroup` (the
  // palette's own start when none); QVClient::cancelToken when the user cancelled.
  virtual String showPickList(const std::optional<String>& startGroup) = 0;
};

}  // namespace qv
