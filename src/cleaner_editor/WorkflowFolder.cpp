/*
 * Lists the workflows below one folder and turns a listed name back into a path. `workflowList`
 * strips the extension and `workflowPath` puts it back, so the two must agree on the form of a
 * name. Refused names are answered with the folder itself, which callers must tell apart from a
 * workflow.
 */
#include "cleaner_editor/WorkflowFolder.h"

#include <algorithm>
#include <system_error>

#include "helpers/DirectoryLocations.h"
#include "platform/String.h"

namespace qv::cleaner_editor {
namespace fs = std::filesystem;

namespace {

bool hasWorkflowExtension(const fs::path& path) { return path.extension() == toUtf8(WorkflowFolder::extension); }

// True when `path` is `folder` or lies below it (both already made canonical).
bool liesWithin(const fs::path& path, const fs::path& folder) {
  // Compares whole path parts, not characters: "/data/Workflows2" is not within "/data/Workflows",
  // although its text begins the same.
  const auto [end, unused] = std::mismatch(folder.begin(), folder.end(), path.begin(), path.end());
  return end == folder.end();
}

}  // namespace

std::optional<WorkflowFolder> WorkflowFolder::applicationFolder() {
  const std::optional<fs::path> folder = DirectoryLocations::applicationSupportSubDirectory(String(folderName));
  if (!folder) return std::nullopt;
  return WorkflowFolder(*folder);
}

std::vector<String> WorkflowFolder::workflowList() const {
  std::vector<String> names;
  std::error_code error;
  fs::recursive_directory_iterator entry(folder_, fs::directory_options::skip_permission_denied, error);
  // An error while stepping ends the loop, and the names found so far are still returned.
  for (; !error && entry != fs::recursive_directory_iterator(); entry.increment(error)) {
    if (entry->is_symlink(error) || !hasWorkflowExtension(entry->path())) continue;
    // Must come before the next increment, which would otherwise descend into the workflow folder.
    if (entry->is_directory(error)) entry.disable_recursion_pending();
    fs::path relative = entry->path().lexically_relative(folder_);
    relative.replace_extension();
    names.push_back(fromUtf8(relative.generic_string()));
  }
  std::sort(names.begin(), names.end());
  return names;
}

fs::path WorkflowFolder::workflowPath(StringView name) const {
  const fs::path relative(toUtf8(name));
  // Joining an absolute path with `/` would discard `folder_` altogether, so such names are
  // refused first.
  if (name.empty() || relative.is_absolute() || relative.has_root_name()) return folder_;
  if (std::any_of(relative.begin(), relative.end(), [](const fs::path& part) { return part == ".."; })) return folder_;
  fs::path workflow = folder_ / relative;
  // Appends instead of replacing, so "Clean.v2" becomes "Clean.v2.workflow" and keeps its ".v2".
  if (!hasWorkflowExtension(workflow)) workflow += toUtf8(extension);
  std::error_code error;
  const fs::path base = fs::weakly_canonical(folder_, error);
  const fs::path resolved = fs::weakly_canonical(workflow, error);
  if (error || !liesWithin(resolved, base)) return folder_;
  return workflow;
}

}  // namespace qv::cleaner_editor
