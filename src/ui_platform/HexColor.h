// Colours from hexadecimal text and from 0xRRGGBB numbers, for colours written in code and resources.
#pragma once

#include <QColor>
#include <QStringView>
#include <optional>

namespace qv::ui {

// "#rrggbb" or "#rgb" (the "#" is optional; each digit d of the short form is the byte d × 17).
// Nothing for any other count of digits or for a character that is not a hexadecimal digit.
std::optional<QColor> colorFromHex(QStringView text, double alpha = 1.0);

// The three low bytes of `rgb` as red, green and blue; nothing for a value of 0x1000000 or more.
std::optional<QColor> colorFromRgb(unsigned rgb, double alpha = 1.0);

}  // namespace qv::ui
