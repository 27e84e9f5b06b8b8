// Installs the desktop's row containers and editors into the shared action registry for as long as
// it lives; make it before the action list whose rows it makes.
#pragma once

#include "cleaner_editor/DesktopCleanerEditorUIFactory.h"
#include "engine/QVCleanerActionManager.h"

namespace qv::cleaner_editor {

class DesktopActionRows {
 public:
  DesktopActionRows() { installDesktopCleanerEditorUIFactory(); }
  ~DesktopActionRows() { QVCleanerActionManager::shared().setUIFactory(nullptr); }
  DesktopActionRows(const DesktopActionRows&) = delete;
  DesktopActionRows& operator=(const DesktopActionRows&) = delete;
};

}  // namespace qv::cleaner_editor
