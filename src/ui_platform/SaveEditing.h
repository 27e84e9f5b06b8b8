// saveEditing commits the text being edited in `window` without losing the user's place, so that
// code reading the window's values sees what the user typed.
//
// An editor open in an item view has its text written to the model and stays open. A plain line
// edit loses and regains the focus, which ends its editing (editingFinished is emitted), and gets
// its selection back. With nothing focused nothing happens.
#pragma once

#include <QWidget>

namespace qv::ui {

void saveEditing(QWidget& window);

}  // namespace qv::ui
