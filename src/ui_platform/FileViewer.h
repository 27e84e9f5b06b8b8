// Shows a file or folder selected in the desktop's file manager (the freedesktop FileManager1
// service on the session bus); without that service, opens the folder that holds it.
#pragma once

#include <filesystem>

namespace qv::ui {

void revealInFileViewer(const std::filesystem::path& item);

}  // namespace qv::ui
