/*
 * Runs validateActionListDrop over a table of drops onto one small tree and compares the operation
 * it answers: none, copy or move. The tree is a root holding group, find and data, with inner
 * inside group, so the targets cover a container, a nested container, a plain action and the
 * cleaner data. Drags and targets are raw pointers into that same tree, kept alive by the local
 * shared pointers.
 */
#include "engine/ActionListDropRule.h"

#include <gtest/gtest.h>

#include "engine/QV9Identifier.h"

namespace qv {
namespace {

namespace Id = QV9Identifier;

TEST(ActionListDropRule, DecidesBetweenRefusingCopyingAndMoving) {
  ActionAtomPtr root = QVActionAtom::make(Id::cleanerActions);
  ActionAtomPtr group = QVActionAtom::make(Id::runtimeGroup);
  ActionAtomPtr inner = QVActionAtom::make(Id::runtimeGroup);
  ActionAtomPtr find = QVActionAtom::make(Id::find);
  ActionAtomPtr data = QVActionAtom::make(Id::cleanerData);
  group->setChildren({inner});
  root->setChildren({group, find, data});
  const ActionTreeEditor tree(root);

  using Op = ActionDropOperation;
  const ActionDrag moveGroup{.fromThisList = true, .itemBeingDragged = group.get()};
  const ActionDrag moveFind{.fromThisList = true, .itemBeingDragged = find.get()};
  const ActionDrag copyFind{.fromThisList = true, .copyModifier = true, .itemBeingDragged = find.get()};
  // No dragged item is set although the drag starts in this list; that is how several rows at once
  // look to the rule, which then answers copy.
  const ActionDrag severalRows{.fromThisList = true};
  const ActionDrag fromPalette{.carriesAtoms = true};
  const ActionDrag foreignText{};
  struct Case {
    const char* name;
    const QVActionAtom* target;
    ActionDrag drag;
    Op expected;
  };
  // The three moveGroup cases differ only in target: root accepts it, while group and inner refuse
  // because they lie within what is dragged.
  const Case cases[] = {
      {"between top-level rows", nullptr, fromPalette, Op::none},
      {"onto an action", find.get(), fromPalette, Op::none},
      {"into the cleaner data", data.get(), fromPalette, Op::none},
      {"a palette row", group.get(), fromPalette, Op::copy},
      {"data without atoms", group.get(), foreignText, Op::none},
      {"one row", group.get(), moveFind, Op::move},
      {"one row into the root", root.get(), moveGroup, Op::move},
      {"one row with the copy modifier", group.get(), copyFind, Op::copy},
      {"several rows", group.get(), severalRows, Op::copy},
      {"a container into itself", group.get(), moveGroup, Op::none},
      {"a container into its child", inner.get(), moveGroup, Op::none},
  };
  for (const Case& test : cases) {
    EXPECT_EQ(validateActionListDrop(tree, test.target, test.drag), test.expected) << test.name;
  }
}

}  // namespace
}  // namespace qv
