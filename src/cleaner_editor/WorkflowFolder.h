// WorkflowFolder is the "Workflows" folder of the application's data folder: what the workflow
// pop-ups list, and where a workflow named by a cleaner is opened from.
//
// Names come from cleaners, which are imported from outside files, so a name is only ever resolved
// inside the folder: `workflowPath` never answers a place outside it. Listing never follows
// symbolic links (no escape, no cycles).
#pragma once

#include <filesystem>
#include <optional>
#include <vector>

#include "platform/String.h"

namespace qv::cleaner_editor {

class WorkflowFolder {
 public:
  static constexpr StringView folderName = u"Workflows";
  static constexpr StringView extension = u".workflow";

  explicit WorkflowFolder(std::filesystem::path folder) : folder_(std::move(folder)) {}
  // Application Support/Quorvane/Workflows, created when missing; none without a data folder.
  static std::optional<WorkflowFolder> applicationFolder();

  const std::filesystem::path& folder() const { return folder_; }

  // Every "*.workflow" file or folder below the folder, by its path relative to the folder with
  // "/" between parts and without the extension ("Tools/Clean"), sorted. The inside of a
  // ".workflow" folder is not searched. Empty when the folder cannot be read.
  std::vector<String> workflowList() const;

  // The workflow `name` ("Tools/Clean" or "Tools/Clean.workflow"). The folder itself when the name
  // is empty, absolute, has a ".." part, or resolves (through links) to a place outside the folder.
  std::filesystem::path workflowPath(StringView name) const;

 private:
  std::filesystem::path folder_;
};

}  // namespace qv::cleaner_editor
