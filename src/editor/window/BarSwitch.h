// makeBarSwitch makes a switch of the editor's bars (the status bar, the inspector bar): a
// checkable flat tool button that never takes the keyboard focus from the text, named `label` for
// its tooltip and for accessibility.
#pragma once

#include <QString>

class QToolButton;

namespace qv::editor {

QToolButton* makeBarSwitch(const QString& label);

}  // namespace qv::editor
