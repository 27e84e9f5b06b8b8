/*
 * Reads colours from hexadecimal text and from plain numbers. Bad input gives an empty optional
 * instead of some default colour, so callers can tell "#000000" from text that is no colour.
 */
#include "ui_platform/HexColor.h"

#include <gtest/gtest.h>

namespace qv::ui {
namespace {

TEST(HexColor, ReadsLongAndShortFormsAndRefusesAnyOther) {
  struct Case {
    const char16_t* text;
    std::optional<QColor> expected;
  };
  // In the short form each digit is doubled, so "#abc" means aa, bb, cc. The leading # may be
  // missing and the case of the digits is free. "#+FF" has the right length, but its sign is no
  // digit, although many number parsers would take it.
  const Case cases[] = {
      {u"#FFF", QColor(255, 255, 255)},
      {u"#abc", QColor(0xaa, 0xbb, 0xcc)},
      {u"12a0fF", QColor(0x12, 0xa0, 0xff)},
      {u"#000000", QColor(0, 0, 0)},
      {u"#12345", std::nullopt},
      {u"#GG0000", std::nullopt},
      {u"#", std::nullopt},
      {u"##FFF", std::nullopt},
      {u"#+FF", std::nullopt},
      {u"#1234567", std::nullopt},
  };
  for (const Case& c : cases) {
    const std::optional<QColor> color = colorFromHex(QStringView(c.text));
    EXPECT_EQ(color.has_value(), c.expected.has_value()) << QString::fromUtf16(c.text).toStdString();
    if (color && c.expected) {
      EXPECT_EQ(color->rgba(), c.expected->rgba()) << QString::fromUtf16(c.text).toStdString();
    }
  }
}

TEST(HexColor, KeepsTheAlphaAndRefusesNumbersAboveThreeBytes) {
  EXPECT_NEAR(colorFromHex(u"#FF0000", 0.5)->alphaF(), 0.5, 1.0 / 65535);
  EXPECT_EQ(colorFromRgb(0xFFFFFF)->rgba(), QColor(Qt::white).rgba());
  EXPECT_EQ(colorFromRgb(0x123456)->rgb(), QColor(0x12, 0x34, 0x56).rgb());
  // One more than 0xFFFFFF, the largest number that fits three bytes.
  EXPECT_FALSE(colorFromRgb(0x1000000));
}

}  // namespace
}  // namespace qv::ui
