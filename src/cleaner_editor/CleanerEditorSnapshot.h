// CleanerEditorSnapshot is one step of the cleaner editor's undo history: the whole edited cleaner
// in its stored form, and the action list's selection when the step was taken.
#pragma once

#include <string>
#include <vector>

#include "platform/String.h"

namespace qv::cleaner_editor {

struct CleanerEditorSnapshot {
  String description;  // the step's name, as the Undo and Redo items show it
  std::string data;    // QV9Cleaner::data of the edited cleaner
  std::vector<size_t> selection;  // the selected rows of the action list's outline, ascending
};

}  // namespace qv::cleaner_editor
