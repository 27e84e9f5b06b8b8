/*
 * Fixes how an action gets its category and a row its title colour. category() sorts an atom's
 * identifier into an ActionType, color() turns a type into a system colour for the appearance, and
 * colorLookup() goes from the atom to the title colour, including the disabled look. Expected
 * colours are built with the same ui helpers, so they follow the palette; the last test checks the
 * blending helper with plain numbers.
 */
#include "cleaner_editor/ThemeValue.h"

#include <gtest/gtest.h>

#include "engine/QVActionAtom.h"

namespace qv::cleaner_editor {
namespace {

using ThemeValue::ActionType;
using ui::Appearance;
using ui::SystemColor;

TEST(ThemeValue, SortsIdentifiersByTheFirstRuleThatHolds) {
  // Several identifiers fit two rules, which makes the order matter: "runtime.usernote" also
  // starts with "runtime." and must still be a note. "line.sort" shows that a "line." prefix does
  // not lead to ActionType::line.
  const struct {
    const char16_t* identifier;
    ActionType type;
  } cases[] = {
      {u"runtime.usernote", ActionType::note},
      {u"find", ActionType::find},
      {u"find.assignlinks", ActionType::find},
      {u"find.applycleaner", ActionType::find},  // find is tested before applycleaner
      {u"if.match.find", ActionType::find},      // and before the if. prefix
      {u"style.text.font", ActionType::style},
      {u"runtime.processlist", ActionType::runtime},
      {u"if.match.text", ActionType::conditional},
      {u"applycleaner.static", ActionType::apply},
      {u"text.wrap", ActionType::default_},
      {u"line.sort", ActionType::default_},
      {u"xstyle.text", ActionType::default_},  // prefixes count only at the start
  };
  for (const auto& c : cases) {
    // The cases share this one check, so the identifier is added to tell which of them failed.
    EXPECT_EQ(ThemeValue::category(QVActionAtom::make(c.identifier).get()), c.type)
        << toUtf8(c.identifier);
  }
  // The cast gives nullptr a definite pointer type for the call. A null atom sorts as default_.
  EXPECT_EQ(ThemeValue::category(static_cast<const QVActionAtom*>(nullptr)), ActionType::default_);
}

TEST(ThemeValue, KnowsOnlyTheTenRawValues) {
  EXPECT_EQ(ThemeValue::actionType(0), ActionType::default_);
  EXPECT_EQ(ThemeValue::actionType(8), ActionType::line);
  EXPECT_EQ(ThemeValue::actionType(9), ActionType::end);
  // Numbers just outside 0 to 9 give a result that tests false. They cannot fall back to default_,
  // since that is itself the valid value 0.
  EXPECT_FALSE(ThemeValue::actionType(-1));
  EXPECT_FALSE(ThemeValue::actionType(10));
}

TEST(ThemeValue, GivesEachCategoryItsSystemColour) {
  for (Appearance appearance : {Appearance::Light, Appearance::Dark}) {
    EXPECT_EQ(ThemeValue::color(ActionType::apply, appearance), ui::systemColor(SystemColor::Green, appearance));
    EXPECT_EQ(ThemeValue::color(ActionType::find, appearance), ui::systemColor(SystemColor::Blue, appearance));
    EXPECT_EQ(ThemeValue::color(ActionType::runtime, appearance), ui::systemColor(SystemColor::Teal, appearance));
    EXPECT_EQ(ThemeValue::color(ActionType::line, appearance), ui::systemColor(SystemColor::Label, appearance));
    EXPECT_EQ(ThemeValue::color(ActionType::end, appearance), ui::systemColor(SystemColor::Label, appearance));
  }
  // Guards the loop above: if Label looked alike in both appearances, its checks could not notice
  // an ignored appearance.
  EXPECT_NE(ui::systemColor(SystemColor::Label, Appearance::Light), ui::systemColor(SystemColor::Label, Appearance::Dark));
}

TEST(ThemeValue, TitleColourOfARow) {
  const ActionAtomPtr apply = QVActionAtom::make(u"applycleaner.static");
  const ActionAtomPtr find = QVActionAtom::make(u"find");
  const ActionAtomPtr note = QVActionAtom::make(u"runtime.usernote");
  const QColor blue = ui::systemColor(SystemColor::Blue, Appearance::Light);

  EXPECT_EQ(ThemeValue::colorLookup(apply.get(), Appearance::Light, true), ui::systemColor(SystemColor::Green, Appearance::Light));
  EXPECT_EQ(ThemeValue::colorLookup(find.get(), Appearance::Light, true), blue);
  EXPECT_EQ(ThemeValue::colorLookup(nullptr, Appearance::Light, true), ui::systemColor(SystemColor::Label, Appearance::Light));

  // The fraction is the share of the second colour, so 0.85 leaves 15 percent yellow in white. In
  // the dark appearance a note mixes 60 percent brown into yellow instead.
  const QColor paleYellow = ui::blended(ui::systemColor(SystemColor::Yellow, Appearance::Light), 0.85, Qt::white);
  EXPECT_EQ(ThemeValue::colorLookup(note.get(), Appearance::Light, true), paleYellow);
  EXPECT_EQ(ThemeValue::colorLookup(note.get(), Appearance::Dark, true),
            ui::blended(ui::systemColor(SystemColor::Yellow, Appearance::Dark), 0.6,
                        ui::systemColor(SystemColor::Brown, Appearance::Dark)));

  // Disabled rows take the disabled variant of the colour they would have had.
  const QColor disabledFind = ThemeValue::colorLookup(find.get(), Appearance::Light, false);
  // Checked first, because the comparison below would also hold if the disabled effect changed
  // nothing.
  EXPECT_NE(disabledFind, blue);
  EXPECT_EQ(disabledFind, ui::withDisabledEffect(blue, Appearance::Light));
  // The effect is applied after the note's blend, not to the plain yellow.
  EXPECT_EQ(ThemeValue::colorLookup(note.get(), Appearance::Light, false),
            ui::withDisabledEffect(paleYellow, Appearance::Light));
}

TEST(SystemColors, BlendsByFractionAndClampsIt) {
  const QColor black(0, 0, 0);
  const QColor white(255, 255, 255);
  // A quarter of 255 is 63.75, which must round to 64; cutting off the fraction would give 63.
  EXPECT_EQ(ui::blended(black, 0.25, white).red(), 64);
  EXPECT_EQ(ui::blended(black, 0.0, white), black);
  // Fractions outside 0 to 1 act as the nearer end: 2.0 as 1, -1.0 as 0.
  EXPECT_EQ(ui::blended(black, 2.0, white), white);
  EXPECT_EQ(ui::blended(black, -1.0, white), black);
}

}  // namespace
}  // namespace qv::cleaner_editor
