/*
 * Holds the identifier predicates to a fixed truth table, one row per identifier, and then checks
 * a few predicates that answer for a single kind. The predicates take only the identifier text, so
 * no atom is built here. Three columns of the table each drive two predicates, which states that
 * those pairs must agree for every row. An identifier with special behaviour needs its own row,
 * because the loop looks at nothing else.
 */
#include "engine/QV9Identifier.h"

#include <gtest/gtest.h>

namespace qv {
namespace {

using namespace QV9Identifier;

// One row per identifier whose classification differs from a plain action.
struct Classification {
  // Rows are filled by position, so the nine flags must stay in the order of the table's columns;
  // all are bool, and swapping two would still compile.
  StringView identifier;
  bool container, conditional, uuid, topLevel, draggable, disabling, note, externalLists, closer;
};

TEST(QV9Identifier, PredicatesClassifyTheIdentifiers) {
  // The columns are independent of one another: runtime.macrolist is a container that can't be
  // dragged yet isn't top level, and runtime.definelist carries a uuid without being a container.
  // A plain action is draggable and can be disabled, with all other flags false, as in the
  // find.regex row.
  const Classification table[] = {
      // id                          cont   cond   uuid   top    drag   dis    note   ext    end
      {u"cleaner.data",              true,  false, false, true,  false, true,  false, false, false},
      {u"cleaner.subroutines",       true,  false, false, true,  false, true,  false, false, false},
      {u"cleaner.actions",           true,  false, false, true,  false, true,  false, false, false},
      {u"runtime.macrolist",         true,  false, false, false, false, true,  false, false, false},
      {u"runtime.macro",             true,  false, true,  false, true,  true,  false, false, false},
      {u"runtime.group",             true,  false, true,  false, true,  true,  false, false, false},
      {u"runtime.repeat",            true,  false, false, false, true,  true,  false, false, false},
      {u"runtime.processlist",       true,  false, false, false, true,  true,  false, false, false},
      {u"if.match.text",             true,  true,  false, false, true,  true,  false, false, false},
      {u"if.match.text.processlines", true, true,  false, false, true,  true,  false, false, false},
      {u"runtime.definelist",        false, false, true,  false, true,  true,  false, false, false},
      {u"runtime.definevar",         false, false, true,  false, true,  true,  false, false, false},
      {u"runtime.usernote",          false, false, false, false, true,  false, true,  false, false},
      {u"find.batch",                false, false, false, false, true,  true,  false, true,  false},
      {u"find.assignlinks",          false, false, false, false, true,  true,  false, true,  false},
      {u"endlist",                   false, false, false, false, true,  true,  false, false, true},
      {u"find.regex",                false, false, false, false, true,  true,  false, false, false},
      {u"if.end",                    false, false, false, false, true,  true,  false, false, false},
      // Letter case counts; unknown and empty identifiers are plain.
      {u"Endlist",                   false, false, false, false, true,  true,  false, false, false},
      {u"Runtime.group",             false, false, false, false, true,  true,  false, false, false},
      {u"",                          false, false, false, false, true,  true,  false, false, false},
  };
  for (const Classification& row : table) {
    // Every row runs through the same lines, so the trace is what names the identifier in a
    // failure.
    SCOPED_TRACE(toUtf8(row.identifier));
    EXPECT_EQ(isContainer(row.identifier), row.container);
    EXPECT_EQ(isConditional(row.identifier), row.conditional);
    EXPECT_EQ(containsUUID(row.identifier), row.uuid);
    EXPECT_EQ(isTopLevelItem(row.identifier), row.topLevel);
    EXPECT_EQ(isSpecialContainer(row.identifier), row.topLevel);
    EXPECT_EQ(isDraggable(row.identifier), row.draggable);
    EXPECT_EQ(isSelectable(row.identifier), row.draggable);
    EXPECT_EQ(allowsDisabledState(row.identifier), row.disabling);
    EXPECT_EQ(allowsEmbeddedReturns(row.identifier), row.note);
    EXPECT_EQ(isUserNote(row.identifier), row.note);
    EXPECT_EQ(usesExternalLists(row.identifier), row.externalLists);
    EXPECT_EQ(marksContainerEnd(row.identifier), row.closer);
  }
}

TEST(QV9Identifier, SingleKindPredicates) {
  EXPECT_TRUE(isCleanerDataContainer(u"cleaner.data"));
  EXPECT_TRUE(isActionsListContainer(u"cleaner.actions"));
  EXPECT_TRUE(isSubroutineListContainer(u"runtime.macrolist"));
  // Both identifiers are containers in the table above, but of the two only runtime.macrolist
  // counts as the subroutine list.
  EXPECT_FALSE(isSubroutineListContainer(u"cleaner.subroutines"));
  EXPECT_TRUE(isDefineMacro(u"runtime.macro"));
  EXPECT_FALSE(isDefineMacro(u"runtime.applymacro"));
}

}  // namespace
}  // namespace qv
