// The font popover of the font editors: its lists over a font manager of known faces (never the
// machine's fonts), its rows per editor, its bindings and its opening and closing.
#include "cleaner_editor/QVFontOptionsController.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>

#include "cleaner_editor/ParameterLayoutRegistry.h"
#include "cleaner_editor/QVMatchFontAction.h"
#include "cleaner_editor/QVSetFontAction.h"
#include "cleaner_editor/ResultModiferOptionsController.h"
#include "cleaner_editor/ResultModifiersPresenter.h"
#include "cleaner_editor/StyleEditorClasses.h"
#include "platform/FontManager.h"
#include "support/FakeActionRow.h"
#include "support/Screenshot.h"

namespace qv::cleaner_editor {
namespace {

// The last two fields are zero and empty for every face, so the tests can tell faces apart by
// their three names only.
Font face(String postScript, String family, String faceName) {
  return Font{std::move(postScript), std::move(family), std::move(faceName), 0, {}};
}

// Installs the style layouts and an in-memory font manager in shared state before each test. SetUp
// runs once per test in the same process, so registering the layouts has to bear repetition. Only
// the font manager is taken out again afterwards.
class FontOptions : public testing::Test {
 protected:
  void SetUp() override {
    addStyleParameterLayouts(ParameterLayoutRegistry::shared());
    // Seven faces in six families. Helvetica has two faces, so the family list must drop a repeat.
    // "courier" is in lower case to show where the sort puts it, and "Shelved Sans" holds "helv"
    // in the middle of a word for the filter test.
    platform::FontManager::setShared(platform::FontManager::inMemory(
        {face(u"Helvetica", u"Helvetica", u"Regular"), face(u"Helvetica-Bold", u"Helvetica", u"Bold"),
         face(u"HelveticaNeue", u"Helvetica Neue", u"Regular"), face(u"ArialMT", u"Arial", u"Regular"),
         face(u"ShelvedSans", u"Shelved Sans", u"Regular"), face(u"courier", u"courier", u"Regular"),
         face(u"DejaVuSans", u"DejaVu Sans", u"Book")},
        u"DejaVu Sans", u"courier"));
  }
  // Null takes the invented faces out of the shared slot, so a later test in the same program does
  // not list them.
  void TearDown() override { platform::FontManager::setShared(nullptr); }
};

// The popover an editor holds, after its deferred deletions ran.
template <class Editor>
QVFontOptionsController* openPopover(Editor& editor) {
  // The test body never returns to an event loop, so a popover released with deleteLater would
  // linger and the editor could still seem to hold it. This call runs the pending deletions of all
  // objects at once.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  return editor.fontOptionsController();
}

// Comparison is by code unit: "c" is 0x63 and "S" is 0x53, so "courier" comes after "Shelved
// Sans". Among the names "-" (0x2D) sorts before "N" (0x4E), which puts "Helvetica-Bold" ahead of
// "HelveticaNeue". The popover has no editor here; viewWillAppear alone fills the lists.
TEST_F(FontOptions, ListsAreSortedByCodeUnitsWithCapitalsFirst) {
  QVFontOptionsController popover;
  popover.viewWillAppear();
  EXPECT_EQ(popover.fontFamilies(), (std::vector<String>{u"Arial", u"DejaVu Sans", u"Helvetica", u"Helvetica Neue",
                                                         u"Shelved Sans", u"courier"}));
  EXPECT_EQ(popover.fontNames(), (std::vector<String>{u"ArialMT", u"DejaVuSans", u"Helvetica", u"Helvetica-Bold",
                                                      u"HelveticaNeue", u"ShelvedSans", u"courier"}));
  EXPECT_EQ(popover.familyMenu().count(), 6);
  EXPECT_EQ(popover.familyMenu().itemText(5), "courier");
}

TEST_F(FontOptions, FilterKeepsTheEntriesContainingItInAnyCase) {
  QVFontOptionsController popover;
  popover.viewWillAppear();
  for (const char* typed : {"HELV", "helv", "hElV"}) {
    SCOPED_TRACE(typed);
    // keyClicks adds to the text already there. Without clearing, the second round would filter by
    // "HELVhelv" and find nothing.
    popover.filterField().clear();
    QTest::keyClicks(&popover.filterField(), typed);
    // The filter keeps the case as typed; only the comparison with the entries ignores it.
    EXPECT_EQ(popover.nameFilter(), ui::fromQString(QString::fromLatin1(typed)));
    // "Shelved" contains the text too: the filter is not a prefix.
    EXPECT_EQ(popover.fontFamilies(), (std::vector<String>{u"Helvetica", u"Helvetica Neue", u"Shelved Sans"}));
    EXPECT_EQ(popover.fontNames(),
              (std::vector<String>{u"Helvetica", u"Helvetica-Bold", u"HelveticaNeue", u"ShelvedSans"}));
    EXPECT_EQ(popover.fontNameMenu().count(), 4);
  }
  // An empty filter lets everything through again, here set by the method and not by typing, so
  // the lists must follow both ways.
  popover.setNameFilter(u"");
  EXPECT_EQ(popover.fontFamilies().size(), 6u);
  EXPECT_EQ(popover.fontNames().size(), 7u);
}

TEST_F(FontOptions, EachEditorShowsItsRows) {
  struct Expected {
    bool family, exact, singleSize, multiSize;
  };
  EditedAtom<QVSetFontAction> setFont(u"style.text.font");
  EditedAtom<QVSetFontAction> exactFont(u"style.text.exactfont");
  EditedAtom<QVMatchFontAction> matchFont(u"if.match.font");
  // The first two editors are of one class and differ only in the action's key, so the key decides
  // between the family row and the exact font row. The match editor opens its popover with
  // editFontInfo, as it offers no Edit button.
  setFont.editor.editAction();
  exactFont.editor.editAction();
  matchFont.editor.editFontInfo(nullptr);
  const std::vector<std::pair<QVFontOptionsController*, Expected>> cases{
      {setFont.editor.fontOptionsController(), {true, false, true, false}},
      {exactFont.editor.fontOptionsController(), {false, true, true, false}},
      {matchFont.editor.fontOptionsController(), {true, false, false, true}},
  };
  for (const auto& [popover, shown] : cases) {
    ASSERT_NE(popover, nullptr);
    EXPECT_TRUE(popover->isVisible());
    // isHidden tells whether the row itself was hidden, whatever the state of its parents, so it
    // answers the question about this row alone.
    EXPECT_EQ(!popover->familyFontRow().isHidden(), shown.family);
    EXPECT_EQ(!popover->exactFontRow().isHidden(), shown.exact);
    EXPECT_EQ(!popover->singleSizeRow().isHidden(), shown.singleSize);
    EXPECT_EQ(!popover->multiSizeRow().isHidden(), shown.multiSize);
  }
}

TEST_F(FontOptions, EditOpensThePopoverAndTheNextEditOrAnOutsideCloseEndsIt) {
  EditedAtom<QVSetFontAction> setFont(u"style.text.font");
  EXPECT_TRUE(setFont.editor.shouldShowEdit());
  EXPECT_EQ(setFont.editor.updateHeight(), 1.0);

  setFont.editor.editAction();
  // A QPointer turns null when its object is destroyed, so the test can tell a deleted popover
  // from one that is merely hidden.
  QPointer<QVFontOptionsController> first = openPopover(setFont.editor);
  ASSERT_NE(first, nullptr);
  // The popover works on the row's own parameter object, not a copy. This is how its edits reach
  // the row and its title.
  EXPECT_EQ(first->params(), &setFont.row.parameters());
  setFont.editor.editAction();
  EXPECT_EQ(openPopover(setFont.editor), nullptr);
  EXPECT_TRUE(first.isNull());

  // The first popover is gone, so Edit has to open a new one. This one is closed from its own
  // side, and the editor must let go of it without a second Edit.
  setFont.editor.editAction();
  QPointer<QVFontOptionsController> second = openPopover(setFont.editor);
  ASSERT_NE(second, nullptr);
  second->close();  // what an outside click or Escape does
  EXPECT_EQ(openPopover(setFont.editor), nullptr);
  EXPECT_TRUE(second.isNull());
}

TEST_F(FontOptions, MatchEditorsButtonOpensAndClosesThePopover) {
  EditedAtom<QVMatchFontAction> matchFont(u"if.match.font");
  EXPECT_FALSE(matchFont.editor.shouldShowEdit());
  auto* button = matchFont.editor.findChild<QPushButton*>("fontOptionsButton");
  ASSERT_NE(button, nullptr);
  button->click();
  ASSERT_NE(openPopover(matchFont.editor), nullptr);
  button->click();
  EXPECT_EQ(openPopover(matchFont.editor), nullptr);

  // As a condition it has the result-modifier button, titled after the stored options.
  auto* modifiers = matchFont.editor.findChild<QPushButton*>("modifiersButton");
  ASSERT_NE(modifiers, nullptr);
  EXPECT_EQ(modifiers->text(), "Modify Results");
  modifiers->click();
  ResultModiferOptionsController* options = matchFont.editor.resultModifiers()->modifierOptionsController();
  // The null check comes first, so a missing controller fails the test here instead of crashing on
  // isVisible.
  ASSERT_TRUE(options != nullptr && options->isVisible());
  options->invertBox().click();
  // The options are stored when the popover closes, so the button can only show "Invert" after
  // this line.
  options->close();
  EXPECT_EQ(modifiers->text(), "Modify Results: Invert");
}

TEST_F(FontOptions, ChoicesWriteThroughTheProxySoTheTitleFollows) {
  EditedAtom<QVSetFontAction> setFont(u"style.text.font");
  setFont.editor.editAction();
  QVFontOptionsController* popover = openPopover(setFont.editor);
  ASSERT_NE(popover, nullptr);
  QComboBox& families = popover->familyMenu();
  EXPECT_EQ(families.currentText(), "Helvetica");

  const int arial = families.findData(QStringLiteral("Arial"));
  // setCurrentIndex does not send activated, which Qt keeps for a choice by the user. The test
  // therefore sets the index and then emits the signal, as a real choice would do.
  families.setCurrentIndex(arial);
  emit families.activated(arial);
  auto* typeface = popover->findChild<QComboBox*>("font_typeface");
  typeface->setCurrentIndex(2);
  emit typeface->activated(2);
  popover->findChild<QSpinBox*>("font_size")->setValue(14);
  popover->findChild<QCheckBox*>("use_family")->click();

  EXPECT_EQ(setFont.atom->stringParamWithKey(u"font_family"), u"Arial");
  // The typeface is stored as the integer index of the menu item, not as its text: item 2 is what
  // the title below calls "Bold".
  ASSERT_TRUE(setFont.stored(u"font_typeface")->isInteger());
  EXPECT_EQ(setFont.stored(u"font_typeface")->integerValue(), 2);
  EXPECT_EQ(setFont.stored(u"font_size")->integerValue(), 14);
  // The family is stored as Arial yet is absent from the title after the click on "use_family";
  // size and typeface remain.
  EXPECT_EQ(setFont.editor.calculateTitle(), u"Set Font: 14pt, Bold");
  // Four edits give exactly four changes in the order made, so no control writes twice or writes
  // back while it is refreshed.
  EXPECT_EQ(setFont.row.changed, (std::vector<String>{u"font_family", u"font_typeface", u"font_size", u"use_family"}));
}

TEST_F(FontOptions, AStoredFontMissingFromTheListStaysStoredAndShowsAsThePlaceholder) {
  EditedAtom<QVSetFontAction> exactFont(u"style.text.exactfont", {{u"font_name", u"Optima-Regular"}});
  exactFont.editor.editAction();
  QVFontOptionsController* popover = openPopover(exactFont.editor);
  ASSERT_NE(popover, nullptr);
  // Index -1 means no item is chosen, which is when a combo box shows its placeholder. The stored
  // name stays visible without being added to the list.
  EXPECT_EQ(popover->fontNameMenu().currentIndex(), -1);
  EXPECT_EQ(popover->fontNameMenu().placeholderText(), "Optima-Regular");
  // The new filter refills the menu with names that do not include the stored one. A combo box
  // selects its first item when filled from empty, so this checks that refilling never counts as a
  // choice and stores nothing.
  popover->setNameFilter(u"sans");
  EXPECT_EQ(exactFont.atom->stringParamWithKey(u"font_name"), u"Optima-Regular");
  EXPECT_TRUE(exactFont.row.changed.empty());
}

TEST_F(FontOptions, SizeListEditsTheRangeText) {
  EditedAtom<QVMatchFontAction> matchFont(u"if.match.font");
  matchFont.editor.editFontInfo(nullptr);
  QVFontOptionsController* popover = openPopover(matchFont.editor);
  ASSERT_NE(popover, nullptr);
  auto* range = popover->findChild<QLineEdit*>("font_size_range");
  ASSERT_NE(range, nullptr);
  EXPECT_FALSE(range->isEnabled());  // "use_size" is off
  // The value is set through the row's parameters and not on the atom, so that the open popover
  // hears of it and enables the field at once.
  matchFont.row.parameters().setValue(Value(true), u"use_size");
  EXPECT_TRUE(range->isEnabled());
  QTest::keyClicks(range, "10-14");
  EXPECT_EQ(matchFont.atom->stringParamWithKey(u"font_size_range"), u"10-14");
  // The range goes into the title as typed, with " pt" added. "Any" stands where a family would,
  // since this test sets none.
  EXPECT_EQ(matchFont.editor.calculateTitle(), u"If Font Matches: Any, 10-14 pt");
}

TEST_F(FontOptions, Screenshots) {
  EditedAtom<QVSetFontAction> setFont(u"style.text.font");
  EditedAtom<QVSetFontAction> exactFont(u"style.text.exactfont");
  // Both switches are on so that the picture shows the family and size controls in use. The range
  // text mixes a span and a single size.
  EditedAtom<QVMatchFontAction> matchFont(
      u"if.match.font", {{u"use_family", true}, {u"use_size", true}, {u"font_size_range", u"10-14, 18"}});
  // An editor has no popover until it is asked for one, so all three are opened before the list is
  // built. They stay open side by side: opening one does not end another editor's popover.
  setFont.editor.editAction();
  exactFont.editor.editAction();
  matchFont.editor.editFontInfo(nullptr);
  const std::vector<std::pair<QVFontOptionsController*, QString>> popovers{
      {setFont.editor.fontOptionsController(), "SetFont"},
      {exactFont.editor.fontOptionsController(), "ExactFont"},
      {matchFont.editor.fontOptionsController(), "MatchFont"}};
  for (const auto& [popover, name] : popovers) {
    ASSERT_NE(popover, nullptr);
    EXPECT_TRUE(saveScreenshot(*popover, "QVFontOptionsController-" + name, popover->sizeHint()));
  }
}

}  // namespace
}  // namespace qv::cleaner_editor
