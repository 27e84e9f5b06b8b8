/*
 * Builds a flat, checkable button that takes no keyboard focus; it has no parent, so the caller
 * owns it.
 */
#include "editor/window/BarSwitch.h"

#include <QToolButton>

namespace qv::editor {

QToolButton* makeBarSwitch(const QString& label) {
  auto* button = new QToolButton;
  button->setCheckable(true);
  button->setAutoRaise(true);
  button->setFocusPolicy(Qt::NoFocus);
  button->setToolTip(label);
  button->setAccessibleName(label);
  return button;
}

}  // namespace qv::editor
