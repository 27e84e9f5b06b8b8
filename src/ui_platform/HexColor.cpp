/*
 * Parses hexadecimal digits into one 0xRRGGBB number, which colorFromRgb splits into components.
 */
#include "ui_platform/HexColor.h"

#include "platform/HexDigits.h"

namespace qv::ui {

std::optional<QColor> colorFromHex(QStringView text, double alpha) {
  if (text.startsWith(u'#')) text = text.mid(1);
  if (text.size() != 3 && text.size() != 6) return std::nullopt;
  unsigned value = 0;
  for (QChar unit : text) {
    const int digit = hexDigitValue(unit.unicode());
    if (digit < 0) return std::nullopt;
    // Each digit shifts the earlier ones up by four bits; six digits at most fill 24 bits, so
    // nothing overflows.
    value = value * 16 + static_cast<unsigned>(digit);
  }
  if (text.size() == 3) {
    // Doubles each digit: "f80" is 0xF80 here and becomes 0xFF8800.
    value = ((value >> 8) & 0xF) * 0x110000 + ((value >> 4) & 0xF) * 0x1100 + (value & 0xF) * 0x11;
  }
  return colorFromRgb(value, alpha);
}

std::optional<QColor> colorFromRgb(unsigned rgb, double alpha) {
  if (rgb >= 0x1000000) return std::nullopt;
  return QColor::fromRgbF(static_cast<float>(((rgb >> 16) & 0xFF) / 255.0), static_cast<float>(((rgb >> 8) & 0xFF) / 255.0),
                          static_cast<float>((rgb & 0xFF) / 255.0), static_cast<float>(alpha));
}

}  // namespace qv::ui
