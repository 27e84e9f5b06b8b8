/*
 * Writes a fixed line to the log and changes nothing else.
 */
#include "cleaner_editor/QVMiniContainerView.h"

#include "platform/Log.h"

namespace qv::cleaner_editor {

void QVMiniContainerView::setOptions() { platform::Log::out("Set those options"); }

}  // namespace qv::cleaner_editor
