/*
 * Checks the text a row's header shows: the title made from calculated and custom parts, the
 * number of children and the tool tip. Each function reads an atom's state and returns a string,
 * so no window is needed.
 */
#include "cleaner_editor/ActionRowHeaderText.h"

#include <gtest/gtest.h>

namespace qv::cleaner_editor {
namespace {

TEST(ActionRowHeaderText, CombinesTheCalculatedAndTheCustomTitle) {
  const struct {
    const char16_t* custom;
    const char16_t* title;
  } cases[] = {
      {u"", u"Find"},
      {u"+ Emails", u"* Find : Emails"},
      {u"+Emails", u"* Find : Emails"},
      {u"+  Emails", u"* Find :  Emails"},  // only one space goes
      {u"+", u"* Find : "},
      {u"Step 2", u"* Step 2"},
      {u" +x", u"*  +x"},  // the "+" counts only at the start
  };
  // A custom title starting with "+" is appended after " : ", and any other replaces "Find"
  // entirely; "*" marks both, and an empty one changes nothing.
  for (const auto& c : cases) EXPECT_EQ(rowTitle(u"Find", c.custom), c.title) << toUtf8(c.custom);
}

TEST(ActionRowHeaderText, ACollapsedNoteShowsItsLinesInTheTitle) {
  const ActionAtomPtr note = QVActionAtom::make(u"runtime.usernote", {{u"text", Value(String(u"tidy\nquotes\n"))}});
  note->setShowDetails(false);
  // Each line break turns into an ellipsis, the trailing one included.
  EXPECT_EQ(headerTitle(*note, u"Note"), u"Note : tidy\u2026quotes\u2026");
  note->setShowDetails(true);
  EXPECT_EQ(headerTitle(*note, u"Note"), u"Note");

  // Collapsed and with a text of its own, but not a note: that text stays out of the title.
  const ActionAtomPtr find = QVActionAtom::make(u"find", {{u"text", Value(String(u"a\nb"))}});
  find->setShowDetails(false);
  find->setCustomTitle(u"+ Emails");
  EXPECT_EQ(headerTitle(*find, u"Find"), u"* Find : Emails");
}

TEST(ActionRowHeaderText, CountsChildrenAndLeavesNoneBlank) {
  const ActionAtomPtr group = QVActionAtom::make(u"if.match.text");
  EXPECT_EQ(childCountText(*group), u"");
  group->addChild(QVActionAtom::make(u"find"));
  group->addChild(QVActionAtom::make(u"text.wrap"));
  EXPECT_EQ(childCountText(*group), u"2");
}

TEST(ActionRowHeaderText, ToolTipJoinsCommentAndNoteText) {
  const ActionAtomPtr note = QVActionAtom::make(u"runtime.usernote", {{u"text", Value(String(u"body"))}});
  EXPECT_EQ(headerToolTip(*note), u"body");
  note->setComment(u"why");
  EXPECT_EQ(headerToolTip(*note), u"why\n\u2013\nbody");

  // Again only a note contributes its text.
  const ActionAtomPtr find = QVActionAtom::make(u"find", {{u"text", Value(String(u"body"))}});
  EXPECT_EQ(headerToolTip(*find), u"");
  find->setComment(u"why");
  EXPECT_EQ(headerToolTip(*find), u"why");
}

}  // namespace
}  // namespace qv::cleaner_editor
