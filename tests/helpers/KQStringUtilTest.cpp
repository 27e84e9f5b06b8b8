/*
 * Checks how colours are read from text, written as text and derived from one another, and the
 * value transformer built on the same forms. The kinds of failure differ: the general readers
 * answer with a fallback colour, while `colorWithCSSRGB` answers with no value. Expected colours
 * include their colour space, because the same text gives a calibrated or a device colour
 * depending on the function called.
 */
#include "helpers/KQStringUtil.h"

#include <gtest/gtest.h>

#include <cmath>

#include "helpers/QVHexColorTransformer.h"

namespace qv {
namespace {

constexpr ColorSpace kCalibrated = ColorSpace::CalibratedRGB;
constexpr ColorSpace kDevice = ColorSpace::DeviceRGB;

// Components may differ by rounding, since many come from divisions by 255 or from HSB conversion,
// but the space must match exactly.
void expectColor(const Color& actual, const Color& expected, const std::string& label) {
  EXPECT_NEAR(actual.red, expected.red, 1e-9) << label;
  EXPECT_NEAR(actual.green, expected.green, 1e-9) << label;
  EXPECT_NEAR(actual.blue, expected.blue, 1e-9) << label;
  EXPECT_NEAR(actual.alpha, expected.alpha, 1e-9) << label;
  EXPECT_EQ(actual.space, expected.space) << label;
}

TEST(KQStringUtil, ReadsEveryColourForm) {
  struct Case {
    String text;
    Color expected;
  };
  // "RGB:1  0 0" splits into "1", "", "0" and "0": the empty part reads as 0 and the fourth part
  // becomes alpha 0. In the HSB form a missing part counts as 1, and hue 1 is red again. CSS
  // components are read as integers and divided by 255, so 12.5 gives 12 / 255.
  const Case cases[] = {
      {u"#FFFFFF", Color::rgb(1, 1, 1, 1, kCalibrated)},
      {u"#ff8000", Color::rgb(1, 128 / 255.0, 0, 1, kCalibrated)},
      {u"#FFF", Color::rgb(0, 0, 0, 1, kCalibrated)},  // not six digits: black in the asked space
      {u"#GG0000", Color::rgb(0, 0, 0, 1, kCalibrated)},
      {u"RGB:1 0 0", Color::rgb(1, 0, 0, 1, kCalibrated)},
      {u"RGB:1 0 0 0.5", Color::rgb(1, 0, 0, 0.5, kCalibrated)},
      {u"RGB: 0.2 0.4 0.6 ", Color::rgb(0.2, 0.4, 0.6, 1, kCalibrated)},
      {u"RGB:1 0", Color::rgb(1, 1, 1, 1, kCalibrated)},       // two numbers: white
      {u"RGB:1  0 0", Color::rgb(1, 0, 0, 0, kCalibrated)},    // the empty part shifts the count
      {u"RGB:x 0 0", Color::rgb(0, 0, 0, 1, kCalibrated)},
      {u"RGB:7 -1 0.5", Color::rgb(1, 0, 0.5, 1, kCalibrated)},  // limited to 0...1
      {u"RGBA:1 0 0 0.5", Color::rgb(1, 0, 0, 0.5, kCalibrated)},
      {u"HSB:0 1 1", Color::rgb(1, 0, 0, 1, kCalibrated)},
      {u"HSB:1 1", Color::rgb(1, 0, 0, 1, kCalibrated)},        // 1, 1, 1: red
      {u"HSB:0.5 1 1", Color::rgb(0, 1, 1, 1, kCalibrated)},
      {u"sRGB:0 0 1 0.5", Color::rgb(0, 0, 1, 0.5, ColorSpace::SRGB)},
      {u"rgb(255, 128, 0)", Color::rgb(1, 128 / 255.0, 0, 1, kCalibrated)},
      {u"rgba(0,0,0,0.25)", Color::rgb(0, 0, 0, 0.25, kCalibrated)},
      {u"rgb(12.5, 0, 0)", Color::rgb(12 / 255.0, 0, 0, 1, kCalibrated)},
      {u"rgb(1,2)", Color::black()},
      {u"purple", Color::black()},
      {u"", Color::black()},
  };
  for (const auto& c : cases) expectColor(kq_calibratedColorFromString(c.text), c.expected, toUtf8(c.text));
  expectColor(kq_deviceColorFromString(u"RGB:1 0 0"), Color::rgb(1, 0, 0, 1, kDevice), "device");
  // The general reader would return red for this text.
  expectColor(import_colorFromString(u"rgb(255,0,0)"), Color::black(), "no CSS for imports");
}

TEST(KQStringUtil, CssSwatchesKeepFractions) {
  auto color = colorWithCSSRGB(u"rgb(12.5, 0, 255)");
  ASSERT_TRUE(color);
  // The fraction survives here, while the general reader above cuts the same 12.5 down to 12.
  expectColor(*color, Color::rgb(12.5 / 255, 0, 1, 1, kCalibrated), "css");
  // These rows cover too few parts, missing brackets, reversed brackets, an empty part, letters
  // and a number followed by a unit.
  for (StringView bad : {u"rgb(1,2)", u"rgb 1,2,3", u")1,2,3(", u"rgb(1,,3)", u"rgb(a,b,c)", u"rgb(12px,0,0)"}) {
    EXPECT_FALSE(colorWithCSSRGB(bad)) << toUtf8(bad);
  }
}

TEST(KQStringUtil, WritesHexAndRgbForms) {
  Color halfRed = Color::rgb(0.5, 0, 0);
  // 0.5 * 255 is 127.5, which becomes 128, or 0x80.
  EXPECT_EQ(kq_hexColor(halfRed), u"#800000");  // 127.5 rounds up
  EXPECT_EQ(kq_hexRepresentation(Color::rgb(1, 128 / 255.0, 0)), u"#FF8000");
  EXPECT_EQ(import_hexColor(Color::gray(1)), u"#FFFFFF");
  EXPECT_EQ(kq_rgbString(halfRed), u"RGB:0.5 0.0 0.0");
  // A pattern has no RGB form, so both writers give black even though the fields hold 0.3.
  Color pattern{0.3, 0.3, 0.3, 1, ColorSpace::Pattern};
  EXPECT_EQ(kq_hexColor(pattern), u"#000000");
  EXPECT_EQ(kq_rgbString(pattern), u"RGB:0.0 0.0 0.0");
  EXPECT_EQ(kq_colorName(halfRed), u"#800000");
}

TEST(KQStringUtil, ColourSurvivesRgbStringWithOneDecimal) {
  Color original = Color::rgb(0.23, 0.67, 0.94, 1, kCalibrated);
  Color read = kq_deviceColorFromString(kq_rgbString(original));
  // Writing rounds 0.23, 0.67 and 0.94 to 0.2, 0.7 and 0.9. The colour space is not part of the
  // text; it comes from the reader chosen.
  expectColor(read, Color::rgb(0.2, 0.7, 0.9, 1, kDevice), "round trip");
  // A second writing gives the same text, so the loss happens only once.
  EXPECT_EQ(kq_rgbString(read), kq_rgbString(original));
}

TEST(KQStringUtil, ContrastFollowsLuminosity) {
  EXPECT_EQ(kq_contrastingColor(Color::rgb(0.5, 0.5, 0.5, 1, ColorSpace::GenericRGB)), Color::black());
  // The change from white to black text lies between the greys 0.4 and 0.5.
  EXPECT_EQ(kq_contrastingColor(Color::rgb(0.4, 0.4, 0.4, 1, ColorSpace::GenericRGB)), Color::white());
  EXPECT_NEAR(kq_luminosity(Color::rgb(0, 1, 0)), 0.71516, 1e-12);
}

TEST(KQStringUtil, DerivesDarkerAndMoreSaturatedColours) {
  // The amount is subtracted from the brightness and not used as a factor: 1 - 0.2 is 0.8, and 0.1
  // - 0.5 stops at 0 in the next check.
  expectColor(kq_darkenBy(Color::rgb(1, 0, 0), 0.2), Color::rgb(0.8, 0, 0, 1, kCalibrated), "darken");
  expectColor(kq_darkenBy(Color::rgb(0.1, 0, 0), 0.5), Color::rgb(0, 0, 0, 1, kCalibrated), "floor");
  // A grey stays grey when its saturation would otherwise grow.
  expectColor(kq_darkenAndAdjustSaturationBy(Color::gray(0.6), 0.1), Color::rgb(0.5, 0.5, 0.5, 1, kCalibrated),
              "grey");
  // Brightness stays at 1, so at full saturation green and blue fall to 0.
  Color pinkish = kq_changeSaturationBy(Color::rgb(1, 0.5, 0.5), 0.5);  // saturation 0.5 -> 1
  expectColor(pinkish, Color::rgb(1, 0, 0, 1, kCalibrated), "saturate");
}

TEST(KQStringUtil, ComparesOnlyInTheCalibratedRgbSpaceName) {
  Color device = Color::rgb(0.2, 0.4, 0.6, 1, kDevice);
  Color calibrated = Color::rgb(0.2, 0.4, 0.6, 1, kCalibrated);
  // Colours from different spaces can be equal here, because only their calibrated components
  // count. Any difference there, as in blue below, is enough to make them unequal.
  EXPECT_TRUE(isEqualToColor(device, calibrated, kCalibratedRGBColorSpaceName));
  // The same pair is unequal under another space name, whatever its components.
  EXPECT_FALSE(isEqualToColor(device, calibrated, u"NSDeviceRGBColorSpace"));
  EXPECT_FALSE(isEqualToColor(device, Color::rgb(0.2, 0.4, 0.7, 1, kDevice), kCalibratedRGBColorSpaceName));
  // A pattern colour cannot be converted for the comparison, so it equals nothing here.
  EXPECT_FALSE(isEqualToColor(Color{0, 0, 0, 1, ColorSpace::Pattern}, device, kCalibratedRGBColorSpaceName));
}

TEST(KQStringUtil, FixedColours) {
  EXPECT_EQ(kq_hexColor(kq_actionTitlebarColor()), u"#E1E1E1");
  EXPECT_EQ(kq_hexColor(kq_listBackColor()), u"#F2F2F2");
  EXPECT_EQ(kq_actionBodyColor(), Color::white());
}

TEST(QVHexColorTransformer, TransformsBothWays) {
  QVHexColorTransformer transformer;
  EXPECT_EQ(kq_hexColor(transformer.transformedValue(Value(u"#336699"))), u"#336699");
  // A value that is not a string gives black, and a missing colour is written as "#000000" on the
  // way back.
  EXPECT_EQ(transformer.transformedValue(Value(int64_t{7})), Color::black());
  EXPECT_EQ(transformer.reverseTransformedValue(Color::rgb(1, 0, 0)), u"#FF0000");
  EXPECT_EQ(transformer.reverseTransformedValue(std::nullopt), u"#000000");
  EXPECT_TRUE(QVHexColorTransformer::allowsReverseTransformation());
  // This is checked at compile time, so a changed alias stops the build instead of failing a run.
  static_assert(std::is_same_v<QVHexColorTransformer::transformedValueClass, Color>);
}

}  // namespace
}  // namespace qv
