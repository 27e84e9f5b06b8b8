// The colour and line editors: the well shows the stored "hexcolor" and writes the picked colour
// back as "#RRGGBB"; the line controls write their own parameters and nothing else.
#include "cleaner_editor/QVCleanerColorAction.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>

#include "cleaner_editor/ParameterLayoutRegistry.h"
#include "cleaner_editor/StyleEditorClasses.h"
#include "support/FakeActionRow.h"
#include "ui_platform/SPColorPicker.h"
#include "ui_platform/SPColorWell.h"

namespace qv::cleaner_editor {
namespace {

class ColorEditors : public testing::Test {
 protected:
  // Runs before each test on the one shared registry, so adding the same layouts again has to be
  // harmless.
  void SetUp() override { addStyleParameterLayouts(ParameterLayoutRegistry::shared()); }
};

void pickSwatch(ui::SPColorWell& well, const QColor& color) {
  // The colour has to be one of the picker's swatches. A failed ASSERT leaves only this helper,
  // and the calling test carries on.
  ASSERT_TRUE(well.colorPicker().updateSelectionIndexWithColor(color));
  well.colorPicker().sendAction();
}

TEST_F(ColorEditors, WellShowsTheStoredColour) {
  const std::vector<std::tuple<StringView, Value::Dictionary, QColor>> cases{
      {u"style.text.color", {}, Qt::black},
      {u"style.text.backcolor", {}, Qt::white},
      {u"style.text.color", {{u"hexcolor", u"#3366cc"}}, QColor(0x33, 0x66, 0xcc)},
      {u"style.text.strikethru", {{u"hexcolor", u"#FF3C26"}}, QColor(255, 60, 38)},
      {u"style.text.color", {{u"hexcolor", u"teal"}}, Qt::black},  // unreadable text
      {u"style.text.color", {{u"hexcolor", 12}}, Qt::black},       // not text at all
  };
  // The given parameters go on top of the action's defaults, so an empty dictionary shows the
  // default colour.
  for (const auto& [identifier, parameters, shown] : cases) {
    EditedAtom<QVCleanerColorAction> edited(identifier, parameters);
    ASSERT_NE(edited.editor.colorWell(), nullptr);
    // rgb() leaves out alpha, so only the three colour channels are compared.
    EXPECT_EQ(edited.editor.colorWell()->color().rgb(), shown.rgb()) << toUtf8(identifier);
    EXPECT_TRUE(edited.row.changed.empty());  // showing writes nothing
  }
}

TEST_F(ColorEditors, PickingASwatchOnAnUnderlineWritesOnlyTheHexColour) {
  EditedAtom<QVCleanerColorAction> underline(u"style.text.underline");
  const Value::Dictionary before = underline.row.parameters().dictionary();
  pickSwatch(*underline.editor.colorWell(), QColor(255, 60, 38));

  EXPECT_EQ(underline.atom->stringParamWithKey(u"hexcolor"), u"#FF3C26");
  EXPECT_EQ(underline.row.changed, std::vector<String>{u"hexcolor"});
  Value::Dictionary after = underline.row.parameters().dictionary();
  // With the old colour put back, the two dictionaries can be compared whole, which shows that no
  // other parameter changed. at() throws if the action had no colour to begin with.
  after[u"hexcolor"] = before.at(u"hexcolor");
  EXPECT_EQ(after, before);
}

TEST_F(ColorEditors, AColourStoredFromElsewhereShowsInTheWell) {
  EditedAtom<QVCleanerColorAction> color(u"style.text.color");
  // Written through the row's parameters without touching the well, which has to pick the change
  // up itself.
  color.row.parameters().setValue(Value(u"#00A4D3"), u"hexcolor");
  EXPECT_EQ(color.editor.colorWell()->color().rgb(), QColor(0x00, 0xa4, 0xd3).rgb());
}

TEST_F(ColorEditors, LineControlsStoreTheLineActionsNumbers) {
  EditedAtom<QVCleanerColorAction> strike(u"style.text.strikethru");
  auto choose = [&strike](StringView key, const QString& text) {
    QComboBox* menu = strike.control<QComboBox>(key);
    ASSERT_NE(menu, nullptr);
    const int index = menu->findText(text);
    ASSERT_GE(index, 0);
    menu->setCurrentIndex(index);
    // setCurrentIndex() does not emit activated, the signal Qt sends for a user's choice, so it is
    // emitted by hand.
    emit menu->activated(index);
  };
  EXPECT_EQ(strike.control<QComboBox>(u"line_style")->currentText(), "No Line");
  choose(u"line_style", "Double");
  choose(u"line_pattern", "Dashed");
  strike.control<QCheckBox>(u"line_byword")->click();

  // The stored number belongs to the menu entry and is not its position or text: "Double" is kept
  // as 9.
  EXPECT_EQ(strike.stored(u"line_style")->integerValue(), 9);
  EXPECT_EQ(strike.stored(u"line_pattern")->integerValue(), 2);
  ASSERT_TRUE(strike.stored(u"line_byword")->isBool());
  EXPECT_TRUE(strike.stored(u"line_byword")->boolValue());
  // Changing the line controls leaves the colour at its default.
  EXPECT_EQ(strike.atom->stringParamWithKey(u"hexcolor"), u"#000000");
}

}  // namespace
}  // namespace qv::cleaner_editor
