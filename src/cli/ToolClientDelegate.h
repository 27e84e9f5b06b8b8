// ToolClientDelegate carries out the client facade's clean requests inside the command-line tool:
// a pasteboard of this process or of the user's shared store is cleaned here, with the tool's
// engine (PasteboardCleaner.h), and so is a file (FileCleaner.h), whose lines go to the system log. The clipboard and the pick palette belong to the running application, which the tool's
// commands reach through the command channel instead, so nothing here shows a palette.
//
// Main thread only; synchronous.
#pragma once

#include "client/QVClientDelegate.h"

namespace qv::cli {

class ToolClientDelegate final : public QVClientDelegate {
 public:
  void cleanPasteboard(platform::Pasteboard& pasteboard, const String& cleaner) override;
  void cleanFileURL(const std::filesystem::path& file, const Value::Dictionary& options) override;
  // Answers QVClient::cancelToken: there is no palette in the tool.
  String showPickList(const std::optional<String>& startGroup) override;
};

}  // namespace qv::cli
