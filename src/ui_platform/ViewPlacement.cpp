/*
 * Children are placed either by a geometry set once or by a layout that goes on sizing them. Both
 * ways end in show(), since Qt hides a widget when its parent changes.
 */
#include "ui_platform/ViewPlacement.h"

#include <QGridLayout>

namespace qv::ui {

void placeView(QWidget& container, QWidget& view, PlacementFill fill) {
  const bool width = fill == PlacementFill::Width || fill == PlacementFill::Both;
  const bool height = fill == PlacementFill::Height || fill == PlacementFill::Both;
  view.setParent(&container);
  view.setGeometry(0, 0, width ? container.width() : 0, height ? container.height() : 0);
  view.show();
}

void placeView(QWidget& container, QWidget& view, PlacementOrder order, QWidget& sibling) {
  placeView(container, view);
  if (order == PlacementOrder::Below) {
    view.stackUnder(&sibling);
  } else {
    // Qt can only stack a widget under another, so "above" takes two moves. With a, s, b, v from
    // the bottom up, the first gives a, v, s, b and the second a, s, v, b; the second alone would
    // lift s over b.
    view.stackUnder(&sibling);
    sibling.stackUnder(&view);
  }
}

void addAndFillContainer(QWidget& container, QWidget& view) {
  QLayout* layout = container.layout();
  if (layout == nullptr) {
    layout = new QGridLayout(&container);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
  }
  if (auto* grid = qobject_cast<QGridLayout*>(layout)) {
    grid->addWidget(&view, 0, 0);
  } else {
    layout->addWidget(&view);
  }
  view.show();
}

void constrainToFillParent(QWidget& view) {
  if (QWidget* parent = view.parentWidget()) addAndFillContainer(*parent, view);
}

}  // namespace qv::ui
