// ExportDestination is what the export needs of the library window: the panels that ask where the
// files go. The window answers it with its file dialogs, shown as sheets on the export page; tests
// answer it directly.
//
// Each call shows one panel and calls `done` exactly once: with the chosen path when the panel ends
// with OK, with none when it is cancelled. `done` may run before the call returns or later, on the
// main thread. The save panel allows new folders, hides hidden files and shows the extension; the
// path it answers carries the allowed type's preferred extension (TypeRegistry) when the user typed
// none.
#pragma once

#include <filesystem>
#include <functional>
#include <optional>

#include "platform/String.h"

namespace qv {

struct SavePanelRequest {
  String message;
  String suggestedName;
  String allowedType;  // a type identifier, e.g. "com.ostrevan.quorvane.qv9cleaner"
};

// A folder chooser: folders only, one of them, new folders allowed.
struct FolderPanelRequest {
  String message;
  String prompt;  // the title of the choosing button
  String title;
};

class ExportDestination {
 public:
  using Completion = std::function<void(std::optional<std::filesystem::path>)>;

  virtual ~ExportDestination() = default;
  virtual void chooseFile(const SavePanelRequest& request, Completion done) = 0;
  virtual void chooseFolder(const FolderPanelRequest& request, Completion done) = 0;
};

}  // namespace qv
