// QVClientAppDelegate is the client facade's delegate in a process that cleans: the application,
// and the command-line tool for the requests it serves itself. A pasteboard is cleaned in place
// with the process's engine (PasteboardCleaner.h) and a file by the shared file cleaner
// (FileCleaner.h). The pick palette is the application's to show: it passes one in; without one
// (the tool) a pick answers QVClient::cancelToken.
//
// Main thread only; synchronous: each call returns once the pasteboard or file holds the result.
#pragma once

#include <functional>

#include "client/QVClientDelegate.h"

namespace qv {

class QVClientAppDelegate final : public QVClientDelegate {
 public:
  // Shows the pick palette from `startGroup` and answers the picked token, or cancelToken.
  using PickList = std::function<String(const std::optional<String>& startGroup)>;

  explicit QVClientAppDelegate(PickList pickList = nullptr) : pickList_(std::move(pickList)) {}

  void cleanPasteboard(platform::Pasteboard& pasteboard, const String& cleaner) override;
  void cleanFileURL(const std::filesystem::path& file, const Value::Dictionary& options) override;
  String showPickList(const std::optional<String>& startGroup) override;

 private:
  PickList pickList_;
};

}  // namespace qv
