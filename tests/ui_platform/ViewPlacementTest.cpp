/*
 * Places child widgets in a container in three ways: at a fixed size taken once from the
 * container, at a chosen stacking position beside a sibling, or in a layout that keeps them
 * filling it. Placing a view also makes the container its parent, which then deletes it, so the
 * tests create views with new and never free them.
 */
#include "ui_platform/ViewPlacement.h"

#include <gtest/gtest.h>

#include <QLayout>

namespace qv::ui {
namespace {

// A dimension that is not chosen becomes zero and does not keep the view's earlier size.
TEST(ViewPlacement, PlacesAtTheOriginWithTheChosenDimensionsOfTheContainer) {
  struct Case {
    PlacementFill fill;
    QRect expected;
  };
  const Case cases[] = {
      {PlacementFill::None, QRect(0, 0, 0, 0)},
      {PlacementFill::Width, QRect(0, 0, 200, 0)},
      {PlacementFill::Height, QRect(0, 0, 0, 100)},
      {PlacementFill::Both, QRect(0, 0, 200, 100)},
  };
  for (const Case& c : cases) {
    QWidget container;
    container.resize(200, 100);
    auto* view = new QWidget;
    placeView(container, *view, c.fill);
    EXPECT_EQ(view->parentWidget(), &container);
    EXPECT_EQ(view->geometry(), c.expected) << static_cast<int>(c.fill);
  }
}

// Qt stacks siblings in the order of the children list, later ones on top. The list goes from
// first, second to first, below, second and then to first, above, below, second, so each view
// lands directly next to its sibling.
TEST(ViewPlacement, OrdersThePlacedViewAgainstItsSibling) {
  QWidget container;
  auto* first = new QWidget(&container);
  auto* second = new QWidget(&container);
  auto* below = new QWidget;
  placeView(container, *below, PlacementOrder::Below, *second);
  EXPECT_EQ(container.children().indexOf(below), container.children().indexOf(second) - 1);
  auto* above = new QWidget;
  placeView(container, *above, PlacementOrder::Above, *first);
  EXPECT_EQ(container.children().indexOf(above), container.children().indexOf(first) + 1);
}

TEST(ViewPlacement, FilledViewsFollowTheContainersSize) {
  QWidget container;
  auto* a = new QWidget;
  auto* b = new QWidget(&container);
  addAndFillContainer(container, *a);
  // This view is already a child, so it only joins the filling. Both views get the whole area and
  // overlap, and do not share it.
  constrainToFillParent(*b);
  ASSERT_NE(container.layout(), nullptr);
  EXPECT_EQ(container.layout()->contentsMargins(), QMargins());
  container.resize(300, 120);
  // The container is never shown, so the layout is applied explicitly before the geometry is read.
  container.layout()->activate();
  EXPECT_EQ(a->geometry(), QRect(0, 0, 300, 120));
  EXPECT_EQ(b->geometry(), QRect(0, 0, 300, 120));

  QWidget orphan;
  constrainToFillParent(orphan);  // no parent: nothing to fill
  EXPECT_EQ(orphan.layout(), nullptr);
  EXPECT_EQ(orphan.parentWidget(), nullptr);
}

}  // namespace
}  // namespace qv::ui
