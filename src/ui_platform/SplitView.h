// SplitView is the platform's split view: a QSplitter whose dividers show as a line in the grid
// colour, the full length of the panes, so the user sees where to drag. The grab area is
// `handleWidth` pixels wide (5 unless set otherwise).
//
// Main thread only.
#pragma once

#include <QSplitter>

namespace qv::ui {

class SplitView : public QSplitter {
  Q_OBJECT

 public:
  explicit SplitView(Qt::Orientation orientation, QWidget* parent = nullptr);

 protected:
  QSplitterHandle* createHandle() override;
};

}  // namespace qv::ui
