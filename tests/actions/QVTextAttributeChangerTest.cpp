/*
 * Tests the object that holds a set of font, underline and colour changes and applies them to
 * attributed text or to one attribute dictionary. A test switches changes on by their flags, gives
 * the values in separate fields and then applies them to the whole text, one range or several.
 * Applying can also write to the changer itself, which matters when it is used again. The
 * InstalledFonts fixture and face supply the fonts that are compared.
 */
#include "actions/QVTextAttributeChanger.h"

#include <gtest/gtest.h>

#include "FontFixture.h"
#include "platform/AttributedString.h"

namespace qv {
namespace {

using testing::face;
using TextAttributeChanger = testing::InstalledFonts;

const Font& fontAt(const AttributedString& text, int64_t index) {
  // Precondition: the character has a font, since the pointer is dereferenced unchecked.
  return std::get<Font>(*text.attribute(AttributeName::Font, index));
}

TEST_F(TextAttributeChanger, ConvertsFamilySizeAndTraitsInOneGo) {
  AttributedString text(u"ab", {{AttributeName::Font, face(u"Times", 10)}});
  // The two characters differ in size and weight, so the change has to convert each run's own
  // font; the second is bold already and stays so.
  text.addAttribute(AttributeName::Font, face(u"Times", 11, {true, false}), {1, 1});
  QVTextAttributeChanger changer;
  changer.changeFontFamily = changer.changeFontSize = changer.addFontTraits = true;
  changer.fontFamily = u"Helvetica";
  changer.fontSize = 14;
  changer.fontTraits = QVTextAttributeChanger::kBoldTrait;
  changer.applyChangesToAttributedString(text);
  EXPECT_EQ(fontAt(text, 0), face(u"Helvetica", 14, {true, false}));
  EXPECT_EQ(fontAt(text, 1), face(u"Helvetica", 14, {true, false}));
}

TEST_F(TextAttributeChanger, SizeZeroKeepsSizesAndClearWinsOverAdd) {
  AttributedString text(u"a", {{AttributeName::Font, face(u"Helvetica", 10, {true, true})}});
  QVTextAttributeChanger changer;
  changer.changeFontSize = changer.clearFontTraits = changer.addFontTraits = true;
  // The size is left unset and the 10 points stay. With both trait flags on, bold and italic are
  // removed and the italic named here is not added back.
  changer.fontTraits = QVTextAttributeChanger::kItalicTrait;
  changer.applyChangesToAttributedString(text);
  EXPECT_EQ(fontAt(text, 0), face(u"Helvetica", 10));
}

TEST_F(TextAttributeChanger, UnderlineWithoutColourBecomesBlackAndStaysSo) {
  AttributedString text(u"abc");
  QVTextAttributeChanger changer;
  changer.changeUnderline = true;
  changer.underlineStyle = 1;
  // Style and pattern are combined into one attribute value: 1 | 0x200 = 0x201.
  changer.underlinePattern = 0x200;
  // The two ranges leave out the middle character, which must stay without an underline.
  changer.applyChangesToAttributedString(text, std::vector<Range>{{0, 1}, {2, 1}});
  EXPECT_EQ(*text.attribute(AttributeName::Underline, 2), AttributeValue(int64_t{0x201}));
  EXPECT_EQ(*text.attribute(AttributeName::UnderlineColor, 0), AttributeValue(Color::black()));
  EXPECT_EQ(text.attribute(AttributeName::Underline, 1), nullptr);
  // The black fallback is stored in the changer, so later uses of the same object find it set.
  EXPECT_EQ(changer.underlineColor, Color::black());

  // Style 0 removes the underline and its colour, even though the pattern and the black are still
  // set in the changer.
  changer.underlineStyle = 0;
  changer.applyChangesToAttributedString(text);
  EXPECT_EQ(text, AttributedString(u"abc"));
}

TEST_F(TextAttributeChanger, ColoursAreSetOrCleared) {
  AttributedString text(u"ab", {{AttributeName::BackgroundColor, Color::white()}});
  QVTextAttributeChanger changer;
  changer.changeTextColor = changer.clearBackColor = true;
  changer.textColor = Color::white();
  // Only the second character is in the range; the first keeps its background and gets no text
  // colour.
  changer.applyChangesToAttributedString(text, Range{1, 1});
  EXPECT_EQ(text.attribute(AttributeName::Color, 0), nullptr);
  EXPECT_EQ(*text.attribute(AttributeName::Color, 1), AttributeValue(Color::white()));
  EXPECT_NE(text.attribute(AttributeName::BackgroundColor, 0), nullptr);
  EXPECT_EQ(text.attribute(AttributeName::BackgroundColor, 1), nullptr);
}

TEST_F(TextAttributeChanger, DictionaryFormChangesFontAndColoursOnly) {
  QVTextAttributeChanger changer;
  // The underline flag is on as well, yet neither dictionary below gains an underline.
  changer.changeFontSize = changer.changeBackColor = changer.clearTextColor = changer.changeUnderline = true;
  changer.fontSize = 20;
  changer.backColor = Color::white();
  changer.underlineStyle = 1;

  // Without a font there is nothing to resize, and none is added; the text colour is cleared and
  // the background set.
  Attributes withoutFont{{AttributeName::Color, Color::black()}};
  changer.applyChangesToAttributeDictionary(withoutFont);
  EXPECT_EQ(withoutFont, (Attributes{{AttributeName::BackgroundColor, Color::white()}}));

  Attributes withFont{{AttributeName::Font, face(u"Times", 9)}};
  changer.applyChangesToAttributeDictionary(withFont);
  EXPECT_EQ(withFont, (Attributes{{AttributeName::Font, face(u"Times", 20)}, {AttributeName::BackgroundColor, Color::white()}}));
}

}  // namespace
}  // namespace qv
