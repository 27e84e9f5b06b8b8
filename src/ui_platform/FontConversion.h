// Conversions between Font and QFont.
//
// toQFont: the family, the size in typographic points, and the bold and italic traits; a family the
// font database knows as fixed pitch also asks for fixed pitch, so that a substitute keeps the pitch.
// fromQFont: the family, point size and traits of the QFont, named as `fonts` names that family's
// face with those traits (its PostScript and face names); a family `fonts` does not know keeps empty
// names. A QFont sized in pixels takes its size as points. REQUIRES: a QGuiApplication.
#pragma once

#include <QFont>

#include "platform/Font.h"
#include "platform/FontManager.h"

namespace qv::ui {

QFont toQFont(const Font& font);
Font fromQFont(const QFont& font, const platform::FontManager& fonts);

}  // namespace qv::ui
