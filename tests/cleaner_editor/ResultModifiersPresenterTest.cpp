/*
 * Checks how a condition's match modifiers travel between the atom, the button title and the
 * popover. They are stored as one dictionary parameter of the atom; the presenter reads it, using
 * defaults for what is missing or of the wrong type, and makes the title from it. showModifiers
 * hands the values to the popover, whose edits stay in its fields until it closes and are then
 * written back together. The plain tests call the presenter directly, while the OpenPopover tests
 * work the real widgets and must close the popover before they look at the atom.
 */
#include "cleaner_editor/ResultModifiersPresenter.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTest>

#include "cleaner_editor/ResultModiferOptionsController.h"
#include "support/Screenshot.h"

namespace qv::cleaner_editor {
namespace {

// The three counts share one type, so swapping them compiles without complaint. The order is
// invert, skip, limit, direction.
QVMatchModifierOptions options(bool invert, int64_t skip, int64_t limit, int64_t direction) {
  QVMatchModifierOptions result;
  result.invertMatch = invert;
  result.skipMatches = skip;
  result.limitMatches = limit;
  result.direction = direction;
  return result;
}

// Null stands both for no parameter and for one that is not a dictionary. The pointer is borrowed,
// so fetch it again after a change to the atom.
const Value::Dictionary* storedOptions(const QVActionAtom& atom) {
  const Value* value = atom.parameter(QV9ParamKey::resultModifierOptions);
  return value != nullptr ? value->dictionary() : nullptr;
}

TEST(ResultModifiersPresenter, TitlesTheButtonWithTheModifiersInUse) {
  // Parts appear in a fixed order and only when in use: skip 2 gives "Skip(2)", while 0 or -1
  // gives nothing. With no part left the colon goes too, so defaults and no options at all read
  // the same.
  const struct {
    std::optional<QVMatchModifierOptions> options;
    const char* title;
  } cases[] = {
      {options(true, 2, 3, 1), "Modify Results: Invert, Skip(2), Limit(3), From the End"},
      {options(false, 0, 0, 0), "Modify Results"},
      {std::nullopt, "Modify Results"},
      {options(false, 0, -4, 0), "Modify Results"},  // counts below 1 add nothing
      {options(false, -1, 12, 0), "Modify Results: Limit(12)"},
      {options(false, 0, 0, 2), "Modify Results"},  // only 1 means from the end
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ResultModifiersPresenter::modifiersTitleFor(c.options).toStdString(), c.title);
  }
}

TEST(ResultModifiersPresenter, OnlyConditionalActionsHaveModifiers) {
  const ActionAtomPtr replace = QVActionAtom::make(u"find");
  ResultModifiersPresenter plain(replace);
  EXPECT_EQ(plain.modifierOptionsController(), nullptr);
  EXPECT_FALSE(plain.resultModifierOptions());
  EXPECT_EQ(plain.modifiersTitle(), QStringLiteral("Modify Results"));
  // Without a popover both calls must do nothing, even with a null button, and above all must not
  // add the parameter to an action that has no use for it.
  plain.updateResultModifierOptions(options(true, 1, 1, 1));
  plain.showModifiers(nullptr);
  EXPECT_EQ(replace->parameter(QV9ParamKey::resultModifierOptions), nullptr);

  ResultModifiersPresenter conditional(QVActionAtom::make(u"if.match.text"));
  ASSERT_NE(conditional.modifierOptionsController(), nullptr);
  // An empty optional means the action cannot have modifiers, as for "find" above. A condition
  // with nothing stored gives default options instead, so callers can tell the two apart.
  EXPECT_EQ(conditional.resultModifierOptions(), QVMatchModifierOptions()) << "no stored options read as defaults";
}

TEST(ResultModifiersPresenter, ReadsStoredOptionsAndRemovesThemForNone) {
  const ActionAtomPtr atom = QVActionAtom::make(u"if.match.font");
  atom->setParameter(Value(options(true, 2, 0, 1).dictionary()), QV9ParamKey::resultModifierOptions);
  ResultModifiersPresenter presenter(atom);
  EXPECT_EQ(presenter.resultModifierOptions(), options(true, 2, 0, 1));
  EXPECT_EQ(presenter.modifiersTitle(), QStringLiteral("Modify Results: Invert, Skip(2), From the End"));

  // No options removes the parameter altogether and does not leave an empty or default dictionary
  // behind.
  presenter.updateResultModifierOptions(std::nullopt);
  EXPECT_EQ(atom->parameter(QV9ParamKey::resultModifierOptions), nullptr);

  // The atom is changed behind the presenter's back, and the next read must see it: the presenter
  // goes to the atom each time. A value that is no dictionary reads as defaults.
  atom->setParameter(Value(String(u"not a dictionary")), QV9ParamKey::resultModifierOptions);
  EXPECT_EQ(presenter.resultModifierOptions(), QVMatchModifierOptions());
}

// Members are built in the order declared: the presenter needs the atom, and the reference needs
// the presenter. The reference can be bound because "if.match.text" is a condition and so has a
// popover.
struct OpenPopover : ::testing::Test {
  ActionAtomPtr atom = QVActionAtom::make(u"if.match.text");
  QPushButton button{QStringLiteral("Modify Results")};
  ResultModifiersPresenter presenter{atom};
  ResultModiferOptionsController& popover = *presenter.modifierOptionsController();

  void open() {
    presenter.showModifiers(&button);
    // A failed ASSERT in a helper leaves only the helper; the test that called it goes on.
    ASSERT_TRUE(popover.isVisible());
  }
  void clickOutside() {
    // The point is relative to the popover, so -20, -20 lies above and to the left of it.
    QTest::mouseClick(&popover, Qt::LeftButton, {}, QPoint(-20, -20));
    ASSERT_FALSE(popover.isVisible());
  }
};

TEST_F(OpenPopover, ClosingWithoutAChangeStoresAllFourKeys) {
  button.show();
  open();
  clickOutside();
  const Value::Dictionary* stored = storedOptions(*atom);
  ASSERT_NE(stored, nullptr);
  // Closing counts as storing even when nothing was edited, so the atom then holds the defaults in
  // full instead of no parameter.
  EXPECT_EQ(*stored, QVMatchModifierOptions().dictionary());
  EXPECT_EQ(stored->size(), 4u);
}

TEST_F(OpenPopover, StoresTheEditsWhenClosedAndRetitlesTheButton) {
  QSignalSpy titles(&presenter, &ResultModifiersPresenter::modifiersTitleChanged);
  open();
  popover.invertBox().setChecked(true);
  popover.skipField().setValue(2);
  popover.limitField().setValue(3);
  // The menu index is the stored direction: item 1 is direction 1, which the title shows as "From
  // the End".
  popover.directionMenu().setCurrentIndex(1);
  EXPECT_EQ(storedOptions(*atom), nullptr) << "nothing is written while the popover is open";
  QTest::keyClick(&popover, Qt::Key_Escape);
  ASSERT_FALSE(popover.isVisible());

  EXPECT_EQ(QVMatchModifierOptions(*storedOptions(*atom)), options(true, 2, 3, 1));
  EXPECT_EQ(presenter.modifiersTitle(), QStringLiteral("Modify Results: Invert, Skip(2), Limit(3), From the End"));
  // Four edits lead to one signal, because the title changes once, when the popover closes.
  ASSERT_EQ(titles.count(), 1);

  // Reopening shows the stored values again.
  open();
  EXPECT_TRUE(popover.invertBox().isChecked());
  EXPECT_EQ(popover.skipField().value(), 2);
  EXPECT_EQ(popover.directionMenu().currentIndex(), 1);
  popover.close();
}

TEST_F(OpenPopover, RewritesWrongTypesAsDefaultsAndKeepsCountsTheFieldsCannotShow) {
  Value::Dictionary stored = QVMatchModifierOptions().dictionary();
  stored[String(QV9ParamKey::resultModifierInvert)] = Value(String(u"yes"));
  // The text "3" is not read as a number: the field shows 0, and closing stores the integer 0 in
  // its place.
  stored[String(QV9ParamKey::resultModifierSkip)] = Value(String(u"3"));
  // A QSpinBox holds an int, at most 2,147,483,647, so it cannot show five thousand million.
  // Closing must keep the stored count when the field was not touched, or it would be cut down
  // unnoticed.
  stored[String(QV9ParamKey::resultModifierLimit)] = Value(int64_t{5'000'000'000});
  atom->setParameter(Value(stored), QV9ParamKey::resultModifierOptions);
  open();
  EXPECT_FALSE(popover.invertBox().isChecked());
  EXPECT_EQ(popover.skipField().value(), 0);
  clickOutside();

  const Value::Dictionary* rewritten = storedOptions(*atom);
  ASSERT_NE(rewritten, nullptr);
  EXPECT_EQ(rewritten->at(String(QV9ParamKey::resultModifierInvert)), Value(false));
  EXPECT_EQ(rewritten->at(String(QV9ParamKey::resultModifierSkip)), Value(int64_t{0}));
  EXPECT_EQ(rewritten->at(String(QV9ParamKey::resultModifierLimit)), Value(int64_t{5'000'000'000}));
}

TEST_F(OpenPopover, Screenshot) {
  // The popover is filled by hand and never opened, so the test prepares it as opening would:
  // options first, then viewWillAppear, then the size.
  popover.setOptions(options(true, 2, 0, 0));
  popover.viewWillAppear();
  popover.adjustSize();
  EXPECT_TRUE(saveScreenshot(popover, QStringLiteral("ResultModiferOptionsController"), popover.sizeHint()));
}

}  // namespace
}  // namespace qv::cleaner_editor
