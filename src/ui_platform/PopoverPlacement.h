// Where a popover opens beside the control it belongs to.
#pragma once

#include <QPoint>
#include <QSize>

class QWidget;

namespace qv::ui {

// The top-left corner, in global coordinates, of a popover of `size` centred above `anchor`: below
// the anchor instead when the anchor's screen has no room above, and moved sideways to stay on that
// screen. Without a screen, centred above.
QPoint popoverPositionAbove(QSize size, const QWidget& anchor);

}  // namespace qv::ui
