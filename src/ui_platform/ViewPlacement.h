// Putting a child widget into a container: at a fixed frame sized from the container, or kept
// filling it by a layout.
#pragma once

#include <QWidget>

namespace qv::ui {

// Which of the container's dimensions placeView gives the child; the other one is 0.
enum class PlacementFill { None = 0, Width = 1, Height = 2, Both = 3 };

// Makes `view` a shown child of `container` at (0, 0) with the container's size (or only its width
// or height, the other dimension being 0). The frame is set once and does not follow later resizes.
void placeView(QWidget& container, QWidget& view, PlacementFill fill = PlacementFill::Both);

// placeView, then stacks `view` just above or just below `sibling`. REQUIRES: sibling is a child of container.
enum class PlacementOrder { Above, Below };
void placeView(QWidget& container, QWidget& view, PlacementOrder order, QWidget& sibling);

// Makes `view` a child of `container` that its layout keeps filling the container, margins and
// spacing 0. A container without a layout gets a grid layout; views filled in turn overlap, each
// filling the whole container.
void addAndFillContainer(QWidget& container, QWidget& view);

// addAndFillContainer on the view's parent; a view without a parent is left alone.
void constrainToFillParent(QWidget& view);

}  // namespace qv::ui
