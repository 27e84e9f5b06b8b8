#include "actions/RunAutomatorAction.h"

#include <system_error>

#include "engine/QV9ParamKey.h"
#include "helpers/DirectoryLocations.h"
#include "platform/AttributedString.h"
#include "platform/Log.h"
#include "platform/Pasteboard.h"

namespace qv {

std::optional<std::filesystem::path> RunAutomatorAction::scriptPath() const {
  const String name = stringParam(QV9ParamKey::workflowName);
  if (name.empty()) return std::nullopt;
  std::optional<std::filesystem::path> folder = DirectoryLocations::applicationSupportSubDirectory(u"Workflows");
  if (!folder) return std::nullopt;
  std::filesystem::path path = *folder / std::filesystem::path(toUtf8(name));
  if (path.extension() != ".workflow") path += ".workflow";
  return path;
}

void RunAutomatorAction::setRunningWorkflowFlag(bool running) {
  std::shared_ptr<platform::Pasteboard> flag = platform::Pasteboard::named(runningFlagPasteboard);
  flag->clearContents();
  flag->setString(running ? u"YES" : u"NO", platform::PasteboardTypeString);
}

String RunAutomatorAction::performActionOnPlainText(const String& input) const {
  if (!hasParameter(QV9ParamKey::workflowName)) {
    platform::Log::out("Could not find workflow: (null)");
    return input;
  }
  std::optional<std::filesystem::path> path = scriptPath();
  std::error_code error;
  if (!path || !std::filesystem::exists(*path, error)) return input;
  setRunningWorkflowFlag(true);
  platform::Log::out("runWorkflowAtURL Error: workflows cannot run on this system");
  setRunningWorkflowFlag(false);
  return input;
}

void RunAutomatorAction::performAction(AttributedString& text) {
  const String result = performActionOnPlainText(text.string());
  if (result != text.string()) text.replaceCharacters(Range{0, text.length()}, result);
}

}  // namespace qv
