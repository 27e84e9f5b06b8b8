// Conversions between Color and QColor.
//
// A colour becomes an sRGB QColor: RGB spaces keep their components (there is no colour management),
// a grey becomes equal components. QColor keeps 16 bits a component, so a round trip is exact to
// 1/65535. A pattern colour has no QColor and gives an invalid one. A QColor of any colour model
// comes back as an sRGB Color; an invalid QColor gives nothing.
#pragma once

#include <QColor>
#include <optional>

#include "platform/Color.h"

namespace qv::ui {

QColor toQColor(const Color& color);
std::optional<Color> fromQColor(const QColor& color);

}  // namespace qv::ui
